pragma ComponentBehavior: Bound

import QtQuick
import Velmo

// The background of the account flow's steps: black at the top to the app's
// indigo at the bottom, over the whole screen.
Rectangle {
    id: root

    gradient: Gradient {
        GradientStop {
            position: 0
            color: "black"
        }
        GradientStop {
            position: 1
            color: ColorResource.linearBackground
        }
    }
}
