pragma ComponentBehavior: Bound

import QtQuick
import Velmo

// The trending row: its heading, then every trending item with its rank.
Flickable {
    id: root

    required property AudioStoryListModel audioStories

    signal onTapSelectedSleepModel(AudioStory audioStory)

    width: parent ? parent.width : Scaling.scaledWidth(375)
    height: row.height
    contentWidth: row.width
    contentHeight: row.height
    flickableDirection: Flickable.HorizontalFlick
    boundsBehavior: contentWidth > width ? Flickable.DragAndOvershootBounds : Flickable.StopAtBounds
    clip: true

    Row {
        id: row
        leftPadding: Scaling.scaledSize(16)
        rightPadding: Scaling.scaledSize(16)
        spacing: Scaling.scaledSize(32)

        Column {
            anchors.verticalCenter: parent.verticalCenter
            spacing: Scaling.scaledSize(4)

            Text {
                text: qsTr("Trending\nNow")
                color: "white"
                font: TextStyles.heading
            }
            Text {
                text: qsTr("New stories, music\n& meditations\nevery week")
                color: "white"
                font: TextStyles.footnote
            }
        }

        Row {
            spacing: Scaling.scaledSize(16)

            Repeater {
                model: root.audioStories

                delegate: Item {
                    id: slot

                    required property AudioStory modelData
                    required property int index

                    width: entry.width
                    height: entry.height

                    HomeTrendingDetailContainerView {
                        id: entry
                        audioStory: slot.modelData
                        index: slot.index + 1
                        onTapped: {
                            App.logEvent("homeTrandingTopicTap")
                            root.onTapSelectedSleepModel(slot.modelData)
                        }
                    }
                }
            }
        }
    }
}
