pragma ComponentBehavior: Bound

import QtQuick
import Velmo

// Today's pick of a library tab: a wide card with the artwork, a dark gradient,
// the duration pill, the title over the category's title and a play mark.
Item {
    id: root

    required property AudioStory audiStory
    signal tapped

    implicitWidth: Scaling.screenWidth
    implicitHeight: Scaling.scaledHeight(150)

    Item {
        id: frame

        anchors.fill: parent

        RemoteImage {
            anchors.fill: parent
            radius: 10
            // As flat as a phone's card shows it: a wide window's card cuts the
            // picture rather than squashing it.
            widestAspect: (375 - 2 * 16) / 150
            url: root.audiStory ? root.audiStory.image : ""
            Accessible.ignored: true
        }

        Rectangle {
            anchors.fill: parent
            radius: 10
            gradient: Gradient {
                GradientStop { position: 0; color: Qt.rgba(0, 0, 0, 0) }
                GradientStop { position: 1; color: "black" }
            }
        }

        Item {
            anchors.fill: parent
            anchors.margins: Scaling.scaledSize(8)

            // The duration pill.
            Item {
                objectName: "dailyPickDuration"
                height: Scaling.scaledHeight(20)
                width: pill.width + 2 * Scaling.scaledSize(4)

                // The platform's ultra-thin material under a white wash, as on the cards.
                Rectangle {
                    anchors.fill: parent
                    radius: height / 2
                    color: Qt.rgba(0.55, 0.55, 0.6, 0.35)
                }
                Rectangle {
                    anchors.fill: parent
                    radius: height / 2
                    color: Qt.rgba(1, 1, 1, 0.1)
                }

                Row {
                    id: pill

                    anchors.centerIn: parent
                    spacing: Scaling.scaledSize(2)

                    AssetImage {
                        anchors.verticalCenter: parent.verticalCenter
                        name: "smallPauseIcon"
                        width: Scaling.scaledSize(6)
                        height: Scaling.scaledSize(6)
                    }

                    Text {
                        objectName: "dailyPickDurationText"
                        anchors.verticalCenter: parent.verticalCenter
                        text: ItemDuration.text(root.audiStory, App.settings.selectedGenderVoice)
                        font: TextStyles.footnote
                        color: "white"
                    }
                }
            }

            Row {
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom

                Column {
                    anchors.bottom: parent.bottom
                    width: parent.width - play.width

                    Text {
                        width: parent.width
                        text: root.audiStory ? root.audiStory.title : ""
                        font: TextStyles.footnoteRegular
                        color: "white"
                        elide: Text.ElideRight
                    }

                    Text {
                        width: parent.width
                        text: root.audiStory && root.audiStory.category ? root.audiStory.category.title : ""
                        font: TextStyles.footnote
                        color: "white"
                        elide: Text.ElideRight
                    }
                }

                AssetImage {
                    id: play

                    anchors.bottom: parent.bottom
                    name: "pauseIcon"
                    width: Scaling.scaledWidth(48)
                    height: Scaling.scaledHeight(48)
                    opacity: 0.5
                }
            }
        }
    }

    Pressable {
        anchors.fill: parent
        Accessible.name: ItemDuration.cardName(root.audiStory, App.settings.selectedGenderVoice)
        Accessible.description: qsTr("Today's pick")
        onActivated: root.tapped()
    }
}
