pragma Singleton
pragma ComponentBehavior: Bound

import QtQml
import Velmo

// The layout scale of the screens (the C++ singleton ScreenScale): design values
// of a 375 x 812 frame scaled to the window. The helpers stay here, in JavaScript,
// because a binding follows the properties a function reads, never those a C++
// call reads: this way every binding that calls one follows every resize.
QtObject {
    id: root

    readonly property ScreenScale scale: ScreenScale
    readonly property real screenWidth: root.scale.screenWidth
    readonly property real screenHeight: root.scale.screenHeight
    readonly property bool isPadDevice: root.scale.isPadDevice
    readonly property bool isShortPhone: root.scale.isShortPhone
    readonly property real sizeFactor: root.scale.sizeFactor

    // Widths: screen width / 375 x v.
    function scaledWidth(v: real): real {
        return root.scale.widthFactor * v
    }

    // Heights: screen height / 812 x v.
    function scaledHeight(v: real): real {
        return root.scale.heightFactor * v
    }

    // Paddings, spacings and control sizes: screen width / (750 on a tablet, else 375) x v.
    function scaledSize(v: real): real {
        return root.scale.sizeFactor * v
    }

    // Font sizes: screen width / 375 x v, x 0.7 on a tablet.
    function scaledFontSize(v: real): real {
        return root.scale.fontFactor * v
    }
}
