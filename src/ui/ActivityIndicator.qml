pragma ComponentBehavior: Bound

import QtQuick

// An indeterminate progress indicator: a ring of dots that turns while `running`.
Item {
    id: root

    property bool running: true
    property color color: "white"

    implicitWidth: 24
    implicitHeight: 24
    visible: root.running
    // Said once as it appears, not as it turns.
    Accessible.role: Accessible.ProgressBar
    Accessible.name: qsTr("Loading")

    Item {
        id: ring

        readonly property real dot: Math.max(2, Math.min(root.width, root.height) / 7)

        anchors.centerIn: parent
        width: Math.min(root.width, root.height)
        height: width

        Repeater {
            model: 8

            Rectangle {
                required property int index

                readonly property real angle: index / 8 * 2 * Math.PI

                x: ring.width / 2 + Math.sin(angle) * (ring.width - ring.dot) / 2 - width / 2
                y: ring.height / 2 - Math.cos(angle) * (ring.height - ring.dot) / 2 - height / 2
                width: ring.dot
                height: ring.dot
                radius: width / 2
                color: root.color
                opacity: 0.2 + 0.8 * index / 7
            }
        }

        RotationAnimator on rotation {
            from: 0
            to: 360
            duration: 900
            loops: Animation.Infinite
            running: root.running && root.visible
        }
    }
}
