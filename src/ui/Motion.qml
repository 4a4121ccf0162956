pragma Singleton
pragma ComponentBehavior: Bound

import QtQml

// The clock of the ambient motion (the night sky's breath, twinkle and clouds).
// The motion is slow, so a few steps a second are enough to look smooth and each
// step costs one frame: one timer for all skies, so their steps share a frame, and
// it stops while no sky is moving or when the listener asked for less motion.
QtObject {
    id: root

    // Set by the window from the listener's "Reduce motion" and the desktop's wish
    // for less motion; the skies stand still while it holds.
    property bool reduced: false
    // Milliseconds of motion so far; advances only while the ticker runs.
    property real time: 0
    // Skies that show and move now; they count themselves in and out.
    property int movingSkies: 0
    // One step of the ambient motion.
    readonly property int stepInterval: 200
    readonly property bool running: ticker.running

    property Timer ticker: Timer {
        interval: root.stepInterval
        repeat: true
        running: root.movingSkies > 0
        onTriggered: root.time += root.stepInterval
    }
}
