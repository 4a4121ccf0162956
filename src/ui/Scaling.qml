pragma Singleton
pragma ComponentBehavior: Bound

import QtQml
import Velmo

// The layout scale of the screens (the C++ singleton ScreenScale): design values
// of a 375 x 812 frame scaled to the window by one factor, the same for widths,
// heights, spacings and fonts. The helpers keep the names of what they size; they
// stay here, in JavaScript, because a binding follows the properties a function
// reads, never those a C++ call reads: this way every binding that calls one
// follows every resize.
QtObject {
    id: root

    readonly property ScreenScale scale: ScreenScale
    readonly property real screenWidth: root.scale.screenWidth
    readonly property real screenHeight: root.scale.screenHeight
    readonly property bool isPadDevice: root.scale.isPadDevice
    readonly property bool isShortPhone: root.scale.isShortPhone
    readonly property real factor: root.scale.factor

    function scaledWidth(v: real): real {
        return root.scale.factor * v
    }

    function scaledHeight(v: real): real {
        return root.scale.factor * v
    }

    // Paddings, spacings and control sizes.
    function scaledSize(v: real): real {
        return root.scale.factor * v
    }

    // Fonts also follow the desktop's text size (TextStyles.textScale).
    function scaledFontSize(v: real): real {
        return root.scale.factor * TextStyles.textScale * v
    }

    // The width of a single column (the player, a sheet) in `available` points:
    // all of it up to 500 design points (ScreenScale.maximumColumnWidth), to be
    // centred beyond.
    function columnWidth(available: real): real {
        return Math.min(available, root.scale.factor * 500)
    }
}
