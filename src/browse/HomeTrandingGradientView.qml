pragma ComponentBehavior: Bound

import QtQuick
import Velmo

// The tilted shadow card behind a trending entry.
Rectangle {
    id: root

    width: Scaling.scaledWidth(150)
    height: Scaling.scaledHeight(120)
    radius: 10
    rotation: 163
    antialiasing: true
    gradient: Gradient {
        GradientStop { position: 0; color: "black" }
        GradientStop { position: 1; color: ColorResource.linearBackground }
    }
}
