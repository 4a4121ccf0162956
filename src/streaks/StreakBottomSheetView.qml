pragma ComponentBehavior: Bound

import QtQuick
import Velmo

// The streak sheet's content: the count of days on the flame, the week strips of
// the current run, the next goal and the share button. It holds no state of its
// own: it binds to the tracker, which announces every change of the records.
Item {
    id: root

    property ImageManager imageManager
    property StreakTracker streakTracker: App.streakTracker
    property ShareSheet shareSheet: App.shareSheet

    // What the sheet shows.
    readonly property int totalDayStreak: root.streakTracker ? root.streakTracker.totalDayStreak : 0
    readonly property var weekStrips: root.streakTracker ? root.streakTracker.weekStrips : []
    // The next multiple of seven above the count.
    readonly property int goal: (Math.floor(root.totalDayStreak / 7) + 1) * 7
    readonly property bool hasShareItem: !!root.imageManager && !!root.imageManager.imageShareTransferable
    readonly property bool tall: Scaling.screenHeight > 1300

    signal backButtonAction

    function share() {
        if (root.hasShareItem)
            root.shareSheet.present(root.imageManager.imageShareTransferable)
    }

    implicitWidth: Scaling.screenWidth
    implicitHeight: column.implicitHeight

    Column {
        id: column

        width: parent.width
        anchors.verticalCenter: parent.verticalCenter
        spacing: Scaling.scaledSize(24)

        // Header: a spacer balancing the close button, the flame with the count, the close button.
        Item {
            width: parent.width
            height: Scaling.scaledHeight(150)

            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: Scaling.scaledSize(64)

                Item {
                    width: Scaling.isPadDevice ? Scaling.scaledWidth(34) : Scaling.scaledWidth(24)
                    height: 1
                }

                AssetImage {
                    width: root.tall ? Scaling.scaledWidth(130) : Scaling.scaledWidth(150)
                    height: root.tall ? Scaling.scaledHeight(130) : Scaling.scaledHeight(150)
                    name: "streackContainerIcon"
                    fillMode: Image.Stretch

                    Text {
                        objectName: "headerCount"
                        anchors.centerIn: parent
                        anchors.verticalCenterOffset: Scaling.scaledSize(32)
                        text: root.totalDayStreak
                        font: TextStyles.title
                        color: "white"
                    }
                }

                AssetImage {
                    objectName: "closeButton"
                    width: Scaling.scaledWidth(24)
                    height: Scaling.scaledHeight(24)
                    name: "closeIcon"

                    Pressable {
                        anchors.fill: parent
                        Accessible.name: qsTr("Close")
                        onActivated: root.backButtonAction()
                    }
                }
            }
        }

        Column {
            width: parent.width
            spacing: Scaling.scaledSize(16)

            Flickable {
                id: strips

                objectName: "weekStrips"
                width: parent.width
                height: stripRow.height
                contentWidth: stripRow.width
                contentHeight: stripRow.height
                flickableDirection: Flickable.HorizontalFlick
                // Bounces only when there is something to scroll.
                boundsBehavior: strips.contentWidth > strips.width ? Flickable.DragAndOvershootBounds
                                                                   : Flickable.StopAtBounds
                interactive: strips.contentWidth > strips.width
                clip: true

                Row {
                    id: stripRow

                    spacing: Scaling.scaledSize(24)

                    Item {
                        width: Scaling.scaledSize(4)
                        height: 1
                    }

                    Repeater {
                        model: root.weekStrips

                        Row {
                            id: strip

                            required property var modelData

                            objectName: "weekStrip"
                            spacing: Scaling.scaledSize(16)

                            Repeater {
                                model: strip.modelData

                                Item {
                                    id: cell

                                    required property var modelData

                                    readonly property bool isComplete: cell.modelData.isComplete
                                    readonly property string label: cell.modelData.dayLabel.slice(0, 2)

                                    objectName: "dayCell"
                                    width: Math.max(icon.width, dayLabel.implicitWidth)
                                    // The label below the icon, however large the desktop's text.
                                    height: Math.max(Scaling.scaledHeight(51), icon.height + dayLabel.implicitHeight)

                                    AssetImage {
                                        id: icon

                                        objectName: "dayIcon"
                                        anchors.horizontalCenter: parent.horizontalCenter
                                        width: Scaling.scaledWidth(32)
                                        height: Scaling.scaledHeight(32)
                                        name: cell.isComplete ? "streakFillIcon" : "streakEmptyIcon"
                                        opacity: cell.isComplete ? 0.5 : 1
                                    }
                                    Text {
                                        id: dayLabel

                                        anchors.horizontalCenter: parent.horizontalCenter
                                        anchors.bottom: parent.bottom
                                        text: cell.label
                                        font: TextStyles.caption
                                        color: "white"
                                    }
                                }
                            }
                        }
                    }
                }
            }

            Item {
                width: parent.width
                // Grows when a larger desktop text wraps the lines.
                height: TextStyles.textScale > 1 ? Math.max(Scaling.scaledHeight(65), countLines.implicitHeight)
                                                 : Scaling.scaledHeight(65)

                Column {
                    id: countLines
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.leftMargin: Scaling.scaledSize(18)
                    anchors.rightMargin: Scaling.scaledSize(18)
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: Scaling.scaledSize(8)

                    Text {
                        objectName: "countText"
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.WordWrap
                        text: qsTr("%n day streak", "", root.totalDayStreak)
                        font: TextStyles.title
                        color: "white"
                    }
                    Text {
                        objectName: "goalText"
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.WordWrap
                        text: qsTr("Keep it up! Let’s try get you to a %n day streak!", "", root.goal)
                        font: TextStyles.body
                        color: "white"
                    }
                }
            }
        }

        // The share button: a spinner until the picture has been rendered.
        Item {
            width: parent.width
            height: root.tall ? Scaling.scaledHeight(40) : Scaling.scaledHeight(60)

            Rectangle {
                id: capsule

                objectName: "shareButton"
                anchors.fill: parent
                anchors.leftMargin: Scaling.scaledSize(24)
                anchors.rightMargin: Scaling.scaledSize(24)
                radius: height / 2
                color: ColorResource.appPurple

                ActivityIndicator {
                    objectName: "shareSpinner"
                    anchors.centerIn: parent
                    running: !root.hasShareItem
                }
                Text {
                    objectName: "shareLabel"
                    anchors.centerIn: parent
                    visible: root.hasShareItem
                    text: qsTr("Share")
                    font: TextStyles.bodyMedium
                    color: "white"
                }
                Pressable {
                    anchors.fill: parent
                    enabled: root.hasShareItem
                    Accessible.name: qsTr("Share")
                    onActivated: root.share()
                }
            }
        }
    }

    ShareSheetView {
        shareSheet: root.shareSheet
    }
}
