pragma Singleton
pragma ComponentBehavior: Bound

import QtQml

// The clock of the ambient motion: the night sky's breath, twinkle and clouds, and
// the turn of the progress indicators. The motion is slow or stepped, so a few steps
// a second are enough and each step costs one frame: one timer for all skies and
// indicators, so their steps share a frame, and it stops while nothing moves or when
// the listener asked for less motion.
QtObject {
    id: root

    // Set by the window from the listener's "Reduce motion" and the desktop's wish
    // for less motion; the skies and indicators stand still while it holds.
    property bool reduced: false
    // Milliseconds of the skies' motion so far; advances only while a sky moves.
    property real time: 0
    // Skies that show and move now; they count themselves in and out.
    property int movingSkies: 0
    // One step of the skies' motion.
    readonly property int stepInterval: 200
    // Indicators that show and turn now; they count themselves in and out.
    property int turningIndicators: 0
    // Steps the indicators have turned so far; advances only while one turns.
    property int indicatorStep: 0
    // One step of the indicators' turn: a spoke at a time, half a sky step, so every
    // sky step falls on an indicator step's frame.
    readonly property int indicatorInterval: root.stepInterval / 2
    readonly property bool running: ticker.running

    // Milliseconds since the skies' last step.
    property int sinceSkyStep: 0

    property Timer ticker: Timer {
        interval: root.turningIndicators > 0 ? root.indicatorInterval : root.stepInterval
        repeat: true
        running: root.movingSkies > 0 || root.turningIndicators > 0
        onTriggered: {
            if (root.turningIndicators > 0)
                root.indicatorStep += 1
            root.sinceSkyStep += root.ticker.interval
            if (root.sinceSkyStep >= root.stepInterval) {
                root.sinceSkyStep = 0
                if (root.movingSkies > 0)
                    root.time += root.stepInterval
            }
        }
    }
}
