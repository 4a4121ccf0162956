pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Velmo

// The full-screen player of one item: artwork, title and category over an animated
// night sky, skip and play/pause buttons, the seek slider with elapsed time and
// length, and a lock over the controls. The opener pushes it on a StackView and
// pops it on `backButtonAction`. What happens on leaving lives in SleepPlayerSession.
Item {
    id: root

    required property AudioStory audioStory
    property AudioPlayerManager audioManager: App.audioPlayerManager
    // Whether a counted listen may lead to the rating prompt (opened from home).
    property bool asksForRating: false

    signal backButtonAction

    readonly property alias isLock: session.isLock
    readonly property alias isAudioLoading: session.isAudioLoading
    readonly property alias loadFailed: session.loadFailed
    readonly property alias displayedDuration: session.displayedDuration
    readonly property alias session: session
    readonly property alias sleepTimer: sleepTimer

    readonly property real progress: root.audioManager.progress
    readonly property bool isPlaying: root.audioManager.isPlaying

    function press(action) {
        Haptics.impactOccurred("medium")
        action()
    }

    function goBack() {
        if (!session.backEnabled)
            return
        session.leave(root.asksForRating)
        root.backButtonAction()
    }

    // The player's keys, wherever its focus is: Space plays or pauses, Left and
    // Right skip 15 seconds, Up and Down set the volume (the one the desktop's media
    // controls set too), Escape, Backspace and Alt+Left leave. The lock holds them
    // as it holds the buttons.
    function handleKey(event) {
        const alt = (event.modifiers & Qt.AltModifier) !== 0
        if (event.key === Qt.Key_Escape || event.key === Qt.Key_Back || event.key === Qt.Key_Backspace
                || (alt && event.key === Qt.Key_Left)) {
            event.accepted = true
            root.goBack()
            return
        }
        if (event.modifiers & (Qt.ControlModifier | Qt.AltModifier | Qt.MetaModifier))
            return
        switch (event.key) {
        case Qt.Key_Space:
            event.accepted = true
            if (session.controlsEnabled && !event.isAutoRepeat)
                root.press(() => root.audioManager.togglePlayPauseOrRestart())
            break
        case Qt.Key_Left:
        case Qt.Key_Right:
            event.accepted = true
            if (session.controlsEnabled)
                root.press(() => event.key === Qt.Key_Left ? root.audioManager.skipBackward()
                                                           : root.audioManager.skipForward())
            break
        case Qt.Key_Up:
        case Qt.Key_Down:
            event.accepted = true
            root.audioManager.volume = Math.round((root.audioManager.volume
                                                   + (event.key === Qt.Key_Up ? 0.1 : -0.1)) * 10) / 10
            break
        }
    }

    focus: true
    Keys.onPressed: event => root.handleKey(event)
    // Tab starts at the top bar and goes round the controls from there.
    KeyNavigation.tab: backArea
    KeyNavigation.backtab: lockArea
    Accessible.role: Accessible.Pane
    Accessible.name: qsTr("Player: %1").arg(root.audioStory ? root.audioStory.title : "")

    SleepPlayerSession {
        id: session

        audioManager: root.audioManager
        audioStory: root.audioStory
        bookkeeper: App.listenBookkeeper
        resumePositions: App.resumePositions
    }

    SleepTimer {
        id: sleepTimer

        objectName: "sleepTimer"
        audioManager: root.audioManager
        fadeSeconds: App.settings.sleepTimerFadeSeconds
        // The next night continues where the fade began.
        onExpired: session.rememberPosition(sleepTimer.fadeStartPosition)
    }

    // The sheet is the controls' too: locking closes it.
    Connections {
        target: session

        function onStateChanged() {
            if (!session.controlsEnabled && timerSheet.shown)
                timerSheet.close()
        }
    }

    Component.onCompleted: {
        session.selectedGenderVoice = App.settings.selectedGenderVoice
        session.appear()
    }
    // Covered or popped without the back button: the item pauses.
    StackView.onDeactivated: session.disappear()
    // Keys reach the player as soon as it shows.
    StackView.onActivated: root.forceActiveFocus()

    // 1. Background: the player's own, calmer sky, with the artwork between the
    // stars and the mountains.
    NightSky {
        anchors.fill: parent
        baseGradient: false
        breathDuration: 2000
        starSource: "musicStarBackground"
        starTopMargin: 0
        starWidth: root.width
        starHeight: Scaling.scaledHeight(519)
        starFillMode: Image.PreserveAspectCrop
        cloudSource: "clouds"
        cloudMotion: NightSky.CloudMotion.Drift
        mountainWidth: Math.max(root.width, Scaling.scaledWidth(375))
        mountainHeight: Scaling.scaledHeight(74)
        mountainOpacity: 1

        artworkLayer: Item {
            id: artwork

            objectName: "artwork"
            anchors.top: parent.top
            anchors.horizontalCenter: parent.horizontalCenter
            // A wide window keeps the picture's proportions: it stays a column wide.
            width: Scaling.columnWidth(parent.width)
            height: Scaling.isPadDevice ? Scaling.scaledHeight(600) : Scaling.scaledHeight(400)

            RemoteImage {
                anchors.fill: parent
                url: root.audioStory ? root.audioStory.image : ""
                Accessible.ignored: true
            }

            // Fades the picture into the background at the bottom.
            Rectangle {
                anchors.fill: parent
                gradient: Gradient {
                    GradientStop {
                        position: 0
                        color: Qt.rgba(ColorResource.linearBackground.r, ColorResource.linearBackground.g,
                                       ColorResource.linearBackground.b, 0)
                    }
                    GradientStop {
                        position: 1
                        color: ColorResource.linearBackground
                    }
                }
            }
        }
    }

    // 2. Lower content.
    Column {
        id: lowerContent

        objectName: "lowerContent"
        anchors.bottom: parent.bottom
        anchors.bottomMargin: Scaling.scaledSize(16)
        anchors.horizontalCenter: parent.horizontalCenter
        width: Scaling.columnWidth(parent.width)
        spacing: Scaling.scaledSize(40)
        enabled: session.lowerContentEnabled

        Column {
            x: Scaling.scaledSize(16)
            width: parent.width - 2 * Scaling.scaledSize(16)
            spacing: Scaling.scaledSize(8)

            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                color: "white"
                font: TextStyles.title
                text: root.audioStory ? root.audioStory.title : ""
            }

            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                color: "white"
                font: TextStyles.body
                text: root.audioStory && root.audioStory.category ? root.audioStory.category.title : ""
            }
        }

        Column {
            x: Scaling.scaledSize(16)
            width: parent.width - 2 * Scaling.scaledSize(16)
            spacing: Scaling.scaledSize(45)

            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: Scaling.scaledSize(45)

                ControlButton {
                    id: skipBackButton

                    objectName: "skipBackButton"
                    Accessible.name: qsTr("Back 15 seconds")
                    KeyNavigation.tab: playPauseButton
                    KeyNavigation.backtab: sleepTimerArea
                    enabled: session.controlsEnabled
                    anchors.verticalCenter: parent.verticalCenter
                    width: Scaling.scaledWidth(36)
                    height: Scaling.scaledHeight(36)
                    onActivated: root.press(() => root.audioManager.skipBackward())

                    AssetImage {
                        anchors.fill: parent
                        name: "backward15Icon"
                    }
                }

                ControlButton {
                    id: playPauseButton

                    objectName: "playPauseButton"
                    Accessible.name: root.isPlaying ? qsTr("Pause") : qsTr("Play")
                    KeyNavigation.tab: skipForwardButton
                    enabled: session.controlsEnabled
                    anchors.verticalCenter: parent.verticalCenter
                    width: Scaling.scaledWidth(80)
                    height: Scaling.scaledHeight(80)
                    onActivated: root.press(() => root.audioManager.togglePlayPauseOrRestart())

                    // The ring: a stroke of 10 centred on the circle's edge.
                    Rectangle {
                        anchors.centerIn: parent
                        width: parent.width + 10
                        height: parent.height + 10
                        radius: Math.min(width, height) / 2
                        color: "transparent"
                        border.width: 10
                        border.color: Qt.rgba(ColorResource.appE6E7F2.r, ColorResource.appE6E7F2.g,
                                              ColorResource.appE6E7F2.b, 0.3)
                    }

                    Rectangle {
                        anchors.fill: parent
                        radius: Math.min(width, height) / 2
                        color: ColorResource.appE6E7F2
                    }

                    AssetImage {
                        objectName: "playPauseIcon"
                        anchors.centerIn: parent
                        width: Scaling.scaledWidth(20)
                        height: Scaling.scaledHeight(20)
                        name: root.isPlaying ? "sleepPauseIcon" : "sleepPlayIcon"
                    }
                }

                ControlButton {
                    id: skipForwardButton

                    objectName: "skipForwardButton"
                    Accessible.name: qsTr("Forward 15 seconds")
                    KeyNavigation.tab: slider
                    enabled: session.controlsEnabled
                    anchors.verticalCenter: parent.verticalCenter
                    width: Scaling.scaledWidth(36)
                    height: Scaling.scaledHeight(36)
                    onActivated: root.press(() => root.audioManager.skipForward())

                    AssetImage {
                        anchors.fill: parent
                        name: "forward15Icon"
                    }
                }
            }

            Column {
                width: parent.width
                spacing: Scaling.scaledSize(5)

                CustomSliderView {
                    id: slider

                    objectName: "slider"
                    width: parent.width
                    enabled: session.controlsEnabled
                    opacity: enabled ? 1 : 0.5
                    value: root.progress
                    rangeLower: 0
                    // A length the platform cannot tell yet counts as 1.
                    rangeUpper: root.audioManager.duration > 1 ? root.audioManager.duration : 1
                    thumbSize: 10
                    Accessible.name: qsTr("Position")
                    // Said as time, and only to the minute while it plays: a reader
                    // that follows the focus would otherwise speak every second.
                    Accessible.description: qsTr("%1 of %2").arg(session.elapsedText(root.isPlaying
                        ? Math.floor(root.progress / 60) * 60 : root.progress)).arg(session.displayedDuration)
                    KeyNavigation.tab: lockArea
                    onDrag: root.press(() => {
                        root.audioManager.progress = slider.value
                        root.audioManager.beginScrub()
                    })
                    onEnd: root.press(() => root.audioManager.seek(root.audioManager.progress))
                }

                Item {
                    width: parent.width
                    height: Math.max(elapsed.implicitHeight, length.implicitHeight)
                    enabled: session.controlsEnabled

                    Text {
                        id: elapsed

                        objectName: "elapsedText"
                        // The slider says the time; this would be said every second.
                        Accessible.ignored: true
                        anchors.left: parent.left
                        color: "white"
                        font: TextStyles.caption
                        text: session.elapsedText(root.progress)
                    }

                    Text {
                        id: length

                        objectName: "durationText"
                        Accessible.ignored: true
                        anchors.right: parent.right
                        color: "white"
                        font: TextStyles.caption
                        text: session.displayedDuration
                    }
                }
            }
        }

        // The lock: a tap locks, a half-second hold unlocks.
        Column {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: Scaling.scaledSize(4)

            Item {
                id: lockButton

                objectName: "lockButton"
                anchors.horizontalCenter: parent.horizontalCenter
                width: Scaling.scaledWidth(48)
                height: Scaling.scaledHeight(48)
                opacity: enabled ? 1 : 0.5

                Rectangle {
                    anchors.fill: parent
                    radius: Math.min(width, height) / 2
                    color: "white"
                }

                AssetImage {
                    anchors.centerIn: parent
                    width: Scaling.scaledWidth(20)
                    height: Scaling.scaledHeight(20)
                    Accessible.ignored: true
                    name: root.isLock ? "lock" : "unlockIcon"
                    tint: ColorResource.appPurple
                }

                MouseArea {
                    id: lockArea

                    // How long and how still a press must be to unlock.
                    readonly property int holdMilliseconds: 500
                    readonly property real holdDistance: 10
                    property point pressPoint
                    property bool unlockedByThisPress: false

                    anchors.fill: parent
                    activeFocusOnTab: true
                    KeyNavigation.tab: startOverArea.visible && startOverArea.enabled ? startOverArea : backArea
                    // Return or Space held as long as a finger unlocks; a press locks.
                    Keys.onPressed: event => {
                        if (event.key !== Qt.Key_Return && event.key !== Qt.Key_Enter && event.key !== Qt.Key_Space)
                            return
                        event.accepted = true
                        if (event.isAutoRepeat)
                            return
                        if (root.isLock)
                            holdTimer.restart()
                        else
                            root.press(() => session.isLock = true)
                    }
                    Keys.onReleased: event => {
                        if (event.key !== Qt.Key_Return && event.key !== Qt.Key_Enter && event.key !== Qt.Key_Space)
                            return
                        event.accepted = true
                        if (!event.isAutoRepeat)
                            holdTimer.stop()
                    }
                    Accessible.role: Accessible.Button
                    Accessible.name: root.isLock ? qsTr("Unlock") : qsTr("Lock")
                    Accessible.description: root.isLock ? qsTr("The controls are locked. Hold to unlock.")
                                                        : qsTr("Locks the controls against stray touches.")
                    Accessible.focusable: true
                    // A screen reader's press is deliberate: it unlocks at once.
                    Accessible.onPressAction: root.press(() => session.isLock = !root.isLock)
                    onPressed: mouse => {
                        lockArea.pressPoint = Qt.point(mouse.x, mouse.y)
                        lockArea.unlockedByThisPress = false
                        if (root.isLock)
                            holdTimer.restart()
                    }
                    onPositionChanged: mouse => {
                        if (Math.hypot(mouse.x - lockArea.pressPoint.x,
                                       mouse.y - lockArea.pressPoint.y) > lockArea.holdDistance)
                            holdTimer.stop()
                    }
                    onReleased: holdTimer.stop()
                    onCanceled: holdTimer.stop()
                    onClicked: {
                        if (root.isLock || lockArea.unlockedByThisPress)
                            return
                        root.press(() => session.isLock = true)
                    }

                    FocusRing {}

                    Timer {
                        id: holdTimer

                        interval: lockArea.holdMilliseconds
                        onTriggered: {
                            lockArea.unlockedByThisPress = true
                            root.press(() => session.isLock = false)
                        }
                    }
                }
            }

            Text {
                objectName: "lockText"
                anchors.horizontalCenter: parent.horizontalCenter
                color: "white"
                font: TextStyles.caption
                text: root.isLock ? qsTr("Hold to Unlock") : qsTr("Lock")
            }
        }
    }

    // Offered for a few seconds after the item continued where the listener left it.
    Item {
        id: startOver

        objectName: "startOverButton"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: lowerContent.top
        anchors.bottomMargin: Scaling.scaledSize(16)
        width: startOverText.implicitWidth + 2 * Scaling.scaledSize(16)
        height: startOverText.implicitHeight + 2 * Scaling.scaledSize(8)
        visible: session.startOverShown
        enabled: session.controlsEnabled
        opacity: enabled ? 1 : 0.5

        Rectangle {
            anchors.fill: parent
            radius: height / 2
            color: Qt.rgba(1, 1, 1, 0.15)
        }

        Text {
            id: startOverText

            anchors.centerIn: parent
            color: "white"
            font: TextStyles.captionRegular
            text: qsTr("Start over")
        }

        Pressable {
            id: startOverArea

            anchors.fill: parent
            anchors.margins: -6
            Accessible.name: qsTr("Start over")
            KeyNavigation.tab: backArea
            KeyNavigation.backtab: lockArea
            onActivated: root.press(() => session.startOver())
        }
    }

    // 3. Top bar.
    Item {
        id: backButton

        objectName: "backButton"
        x: Scaling.scaledSize(16)
        y: Scaling.scaledSize(16)
        width: Scaling.scaledWidth(24)
        height: Scaling.scaledHeight(24)
        enabled: session.backEnabled
        opacity: enabled ? 1 : 0.5

        AssetImage {
            anchors.fill: parent
            name: "backButtonIcon"
        }

        Pressable {
            id: backArea

            // A finger-sized target around the small icon.
            anchors.fill: parent
            anchors.margins: -10
            Accessible.name: qsTr("Back")
            KeyNavigation.tab: sleepTimerArea
            KeyNavigation.backtab: startOverArea.visible && startOverArea.enabled ? startOverArea : lockArea
            onActivated: root.goBack()
        }
    }

    // The sleep timer, opposite the back button: the moon, and the countdown's
    // remaining time beside it while one runs.
    Item {
        id: sleepTimerButton

        objectName: "sleepTimerButton"
        anchors.right: parent.right
        anchors.rightMargin: Scaling.scaledSize(16)
        y: Scaling.scaledSize(16)
        width: timerRow.width
        height: Scaling.scaledHeight(24)
        enabled: session.controlsEnabled
        opacity: enabled ? 1 : 0.5

        Row {
            id: timerRow

            height: parent.height
            spacing: Scaling.scaledSize(6)

            Text {
                objectName: "sleepTimerText"
                // Counts down every second: the button's description says a timer runs.
                Accessible.ignored: true
                anchors.verticalCenter: parent.verticalCenter
                visible: text !== ""
                color: "white"
                font: TextStyles.captionRegular
                text: sleepTimer.remainingText
            }

            AssetImage {
                objectName: "sleepTimerIcon"
                Accessible.ignored: true
                anchors.verticalCenter: parent.verticalCenter
                width: Scaling.scaledWidth(24)
                height: Scaling.scaledHeight(24)
                name: "moonIcon"
            }
        }

        Pressable {
            id: sleepTimerArea

            anchors.fill: parent
            anchors.margins: -10
            Accessible.name: qsTr("Sleep timer")
            Accessible.description: sleepTimer.isRunning ? qsTr("A timer is running") : ""
            KeyNavigation.tab: skipBackButton
            onActivated: root.press(() => timerSheet.open())
        }
    }

    SleepTimerSheet {
        id: timerSheet

        objectName: "sleepTimerSheet"
        anchors.fill: parent
        timer: sleepTimer
    }

    component ControlButton: Pressable {
        opacity: enabled ? 1 : 0.5
    }
}
