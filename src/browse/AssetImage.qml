pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Window
import Velmo

// A picture of the catalogue by name, decoded at the size it is shown (vector
// icons stay sharp at every scale). With `tint` set it is drawn in that one colour.
Image {
    id: root

    required property string name
    // Transparent: the picture's own colours.
    property color tint: "transparent"

    source: root.name === "" ? "" : root.tint.a > 0 ? ImageResource.tinted(root.name, root.tint)
                                                   : ImageResource.url(root.name)
    sourceSize: root.width > 0 && root.height > 0
                ? Qt.size(Math.ceil(root.width * Screen.devicePixelRatio),
                          Math.ceil(root.height * Screen.devicePixelRatio))
                : undefined
    fillMode: Image.PreserveAspectFit
    smooth: true
}
