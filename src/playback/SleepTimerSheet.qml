pragma ComponentBehavior: Bound

import QtQuick
import Velmo

// The sleep timer's choices as a sheet over the player: the durations, "End of
// this item", and "+15 min" and "Off" while a timer runs. The last choice is
// remembered and marked the next time the sheet opens.
//     SleepTimerSheet { anchors.fill: parent; timer: sleepTimer }
BottomSheet {
    id: root

    required property SleepTimer timer

    // The durations on offer, in minutes.
    readonly property var durations: [5, 15, 30, 45, 60, 90]
    // Minutes of the marked choice: the running one, else the remembered one (0 is
    // "End of this item", -1 none).
    readonly property int markedMinutes: !root.timer.isRunning ? App.settings.sleepTimerMinutes
        : root.timer.mode === SleepTimer.EndOfItem ? 0 : root.timer.minutes

    function choose(minutes) {
        App.settings.sleepTimerMinutes = minutes
        if (minutes === 0)
            root.timer.startEndOfItem()
        else
            root.timer.start(minutes)
        root.close()
    }

    panelName: "sleepTimerPanel"
    panelHeight: content.implicitHeight + 2 * Scaling.scaledSize(24)
    // Dims the player.
    scrimOpacity: 0.4
    Accessible.name: qsTr("Sleep timer")

    // Swallows taps between the choices.
    MouseArea { anchors.fill: parent; Accessible.ignored: true }

    Column {
        id: content

        x: Scaling.scaledSize(16)
        y: Scaling.scaledSize(24)
        width: parent.width - 2 * Scaling.scaledSize(16)
        spacing: Scaling.scaledSize(16)

        Item {
            width: parent.width
            height: Scaling.scaledHeight(24)

            Text {
                anchors.centerIn: parent
                color: "white"
                font: TextStyles.subheading
                text: qsTr("Sleep timer")
            }

            Item {
                objectName: "sleepTimerClose"
                anchors.right: parent.right
                width: Scaling.scaledWidth(24)
                height: Scaling.scaledHeight(24)

                AssetImage {
                    anchors.fill: parent
                    name: "closeIcon"
                }

                Pressable {
                    anchors.fill: parent
                    anchors.margins: -10
                    Accessible.name: qsTr("Close")
                    onActivated: root.close()
                }
            }
        }

        Grid {
            width: parent.width
            columns: 3
            spacing: Scaling.scaledSize(12)

            Repeater {
                model: root.durations

                Choice {
                    required property int modelData

                    objectName: "sleepTimer" + modelData
                    width: (content.width - 2 * Scaling.scaledSize(12)) / 3
                    label: qsTr("%1 min").arg(modelData)
                    marked: root.markedMinutes === modelData
                    onChosen: root.choose(modelData)
                }
            }
        }

        Choice {
            objectName: "sleepTimerEndOfItem"
            width: parent.width
            label: qsTr("End of this item")
            marked: root.markedMinutes === 0
            onChosen: root.choose(0)
        }

        Row {
            width: parent.width
            spacing: Scaling.scaledSize(12)
            visible: root.timer.isRunning

            Choice {
                objectName: "sleepTimerExtend"
                width: (parent.width - parent.spacing) / 2
                visible: root.timer.mode === SleepTimer.Countdown
                label: qsTr("+15 min")
                onChosen: {
                    root.timer.extend()
                    root.close()
                }
            }

            Choice {
                objectName: "sleepTimerOff"
                width: root.timer.mode === SleepTimer.Countdown ? (parent.width - parent.spacing) / 2 : parent.width
                label: qsTr("Off")
                onChosen: {
                    root.timer.cancel()
                    root.close()
                }
            }
        }
    }

    component Choice: Item {
        id: choice

        property string label
        property bool marked: false

        signal chosen

        height: Scaling.scaledHeight(48)

        Rectangle {
            anchors.fill: parent
            radius: Scaling.scaledSize(12)
            color: choice.marked ? ColorResource.appPurple : Qt.rgba(1, 1, 1, 0.08)
            border.width: 1
            border.color: Qt.rgba(1, 1, 1, choice.marked ? 0 : 0.15)
        }

        Text {
            anchors.centerIn: parent
            color: "white"
            font: TextStyles.bodyLight
            text: choice.label
        }

        Pressable {
            anchors.fill: parent
            // The marked choice reads as the one in force.
            Accessible.name: choice.label
            Accessible.checkable: true
            Accessible.checked: choice.marked
            onActivated: {
                Haptics.impactOccurred("medium")
                choice.chosen()
            }
        }
    }
}
