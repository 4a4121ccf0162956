pragma ComponentBehavior: Bound

import QtQuick
import Velmo

// A settings row for how long the sleep timer fades the item out before pausing:
// Off, 10 s, 30 s, 1 min or 2 min, stored as seconds.
//     SleepTimerFadeRow { width: parent.width }
Item {
    id: root

    // [seconds, label] of each choice.
    readonly property var choices: [[0, qsTr("Off")], [10, qsTr("10 s")], [30, qsTr("30 s")], [60, qsTr("1 min")], [120, qsTr("2 min")]]
    readonly property int fadeSeconds: App.settings.sleepTimerFadeSeconds

    implicitWidth: Scaling.screenWidth
    implicitHeight: column.implicitHeight + 2 * Scaling.scaledSize(12)

    Column {
        id: column

        x: Scaling.scaledSize(16)
        y: Scaling.scaledSize(12)
        width: parent.width - 2 * Scaling.scaledSize(16)
        spacing: Scaling.scaledSize(10)

        Text {
            color: "white"
            font: TextStyles.bodyRegular
            text: qsTr("Sleep timer fade")
        }

        // Five equal chips across; a larger desktop text widens a chip to its
        // label, and the chips that no longer fit go on to the next line.
        Flow {
            width: parent.width
            spacing: Scaling.scaledSize(8)

            Repeater {
                model: root.choices

                Item {
                    id: choice

                    required property var modelData
                    readonly property bool marked: App.settings.sleepTimerFadeSeconds === modelData[0]

                    objectName: "fade" + modelData[0]
                    width: Math.max((column.width - 4 * Scaling.scaledSize(8)) / 5,
                                    label.implicitWidth + 2 * Scaling.scaledSize(8))
                    height: Math.max(Scaling.scaledHeight(36), label.implicitHeight + 2 * Scaling.scaledSize(6))

                    Rectangle {
                        anchors.fill: parent
                        radius: height / 2
                        color: choice.marked ? ColorResource.appPurple : Qt.rgba(1, 1, 1, 0.08)
                        border.width: 1
                        border.color: Qt.rgba(1, 1, 1, choice.marked ? 0 : 0.15)
                    }

                    Text {
                        id: label
                        anchors.centerIn: parent
                        color: "white"
                        font: TextStyles.captionLight
                        text: choice.modelData[1]
                    }

                    Pressable {
                        anchors.fill: parent
                        Accessible.name: qsTr("Fade %1").arg(choice.modelData[1])
                        Accessible.checkable: true
                        Accessible.checked: choice.marked
                        onActivated: {
                            Haptics.impactOccurred("medium")
                            App.settings.sleepTimerFadeSeconds = choice.modelData[0]
                        }
                    }
                }
            }
        }
    }
}
