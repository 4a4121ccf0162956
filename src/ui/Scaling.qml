pragma Singleton

import QtQuick
import Velmo

// The layout scale of the screens: design values of a 375 x 812 frame scaled to
// the window. The window registers itself once (`Scaling.window = root`); reading the
// helpers in a binding makes it follow every resize.
ScreenScale {
    id: root

    // Widths: screen width / 375 x v.
    function scaledWidth(v: real): real {
        return root.widthFactor * v
    }

    // Heights: screen height / 812 x v.
    function scaledHeight(v: real): real {
        return root.heightFactor * v
    }

    // Paddings, spacings and control sizes: screen width / (750 on a tablet, else 375) x v.
    function scaledSize(v: real): real {
        return root.sizeFactor * v
    }

    // Font sizes: screen width / 375 x v, x 0.7 on a tablet.
    function scaledFontSize(v: real): real {
        return root.fontFactor * v
    }
}
