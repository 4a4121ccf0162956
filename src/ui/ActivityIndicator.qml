pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Window
import Velmo

// An indeterminate progress indicator: a ring of dots that turns while `running`.
// It turns a dot at a time on the shared ambient clock (Motion), so all indicators
// and skies of a window step in the same few frames a second; it stands still while
// it does not show, its window is away, or the listener asked for less motion.
Item {
    id: root

    property bool running: true
    property color color: "white"
    // Whether the ring turns now (it still shows, standing, while `running` alone holds).
    readonly property bool turning: root.running && root.visible && !Motion.reduced
                                    && root.Window.window !== null
                                    && root.Window.visibility !== Window.Hidden
                                    && root.Window.visibility !== Window.Minimized
    property bool countedTurning: false

    implicitWidth: 24
    implicitHeight: 24
    visible: root.running
    // Said once as it appears, not as it turns.
    Accessible.role: Accessible.ProgressBar
    Accessible.name: qsTr("Loading")

    function countTurning() {
        if (root.turning === root.countedTurning)
            return
        Motion.turningIndicators += root.turning ? 1 : -1
        root.countedTurning = root.turning
    }

    onTurningChanged: root.countTurning()
    Component.onCompleted: root.countTurning()
    Component.onDestruction: {
        if (root.countedTurning)
            Motion.turningIndicators -= 1
    }

    Connections {
        target: Motion
        enabled: root.turning

        function onIndicatorStepChanged() {
            ring.step = (ring.step + 1) % ring.dots
        }
    }

    IndicatorRing {
        id: ring

        // The dot the brightest one stands on, clockwise from the top.
        property int step: 0

        anchors.centerIn: parent
        width: Math.min(root.width, root.height)
        height: width
        color: root.color
        rotation: ring.step * 360 / ring.dots
    }
}
