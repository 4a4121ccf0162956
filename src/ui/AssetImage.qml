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

    // A picture is decoration unless its user names it for screen readers; an
    // icon inside a control is said by the control's name.
    Accessible.ignored: Accessible.name === ""

    // Decodes the picture once its size has settled. Layout moves an item through
    // several sizes in one turn, and every decode of a large picture costs
    // milliseconds; every use gives the picture its size, and without one there
    // is nothing to show.
    function pixelSize(): size {
        return Qt.size(Math.ceil(root.width * Screen.devicePixelRatio),
                       Math.ceil(root.height * Screen.devicePixelRatio))
    }

    // Set once the bindings hold: before that, a picture of a closed sheet still
    // looks visible.
    property bool completed: false

    // A size known is a picture soon asked for: a large one starts decoding beside
    // the main thread now, and the turn that shows it finds it ready. Icons decode
    // in less time than handing them over takes.
    function preparePicture() {
        if (!root.completed || root.name === "" || !root.visible || root.tint.a > 0)
            return
        const size = root.pixelSize()
        if (size.width * size.height >= 256 * 256)
            ImageResource.preparePicture(root.name, size, root.fillMode)
    }

    function showPicture() {
        if (root.name === "" || root.width <= 0 || root.height <= 0) {
            root.source = ""
            return
        }
        // A hidden picture waits until it is shown: decoding those of every closed
        // sheet and prompt would hold up the window's first frame.
        if (!root.visible)
            return
        // The size first: a new source then decodes once, at this size.
        root.sourceSize = root.pixelSize()
        // A large painting comes from a smaller copy where one covers this size.
        root.source = root.tint.a > 0 ? ImageResource.tinted(root.name, root.tint)
                                      : ImageResource.pictureUrl(root.name, root.sourceSize, root.fillMode)
    }

    fillMode: Image.PreserveAspectFit
    smooth: true

    // At once, not a turn later: the first frame that shows the picture has it.
    onVisibleChanged: {
        if (root.visible)
            root.showPicture()
    }
    onWidthChanged: {
        root.preparePicture()
        settle.start()
    }
    onHeightChanged: {
        root.preparePicture()
        settle.start()
    }
    onNameChanged: settle.start()
    onTintChanged: settle.start()
    Screen.onDevicePixelRatioChanged: settle.start()
    Component.onCompleted: {
        root.completed = true
        root.preparePicture()
        settle.start()
    }

    // Once on the next turn of the event loop, however many changes came first.
    Timer {
        id: settle
        interval: 0
        onTriggered: root.showPicture()
    }

    // An off-screen render asks now.
    PictureSettling {
        onSettleNow: root.showPicture()
    }
}
