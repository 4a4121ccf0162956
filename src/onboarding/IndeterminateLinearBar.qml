pragma ComponentBehavior: Bound

import QtQuick
import Velmo

// A segment sweeping over its capsule track from left to right, again and again,
// while the step it belongs to runs.
Item {
    id: root

    property bool isActive: false
    property real timeScale: 1
    readonly property real segmentLength: root.width * 0.35
    property real offset: -root.segmentLength

    clip: true

    function restart() {
        sweep.stop();
        root.offset = -root.segmentLength;
        if (root.isActive && root.width > 0)
            sweep.start();
    }

    onIsActiveChanged: root.restart()
    onWidthChanged: root.restart()
    Component.onCompleted: root.restart()

    NumberAnimation {
        id: sweep
        target: root
        property: "offset"
        from: -root.segmentLength
        to: root.width
        duration: Math.max(1, 1000 * root.timeScale)
        loops: Animation.Infinite
    }

    Rectangle {
        x: root.offset
        width: root.segmentLength
        height: root.height
        radius: height / 2
        color: ColorResource.appPurple
    }
}
