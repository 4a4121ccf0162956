pragma ComponentBehavior: Bound

import QtQuick
import Velmo

// The picture of the streak that the share button sends: the count of days over
// the night sky, the product name and the scan code. It is rendered off screen at
// the screen's width and its own implicit height (ImageManager).
Item {
    id: root

    required property int totalDayStreak

    readonly property bool tall: Scaling.screenHeight > 1300
    readonly property bool shortScreen: Scaling.screenHeight < 812
    readonly property real topPadding: root.tall ? Scaling.scaledSize(50) : Scaling.scaledSize(70)

    implicitWidth: Scaling.screenWidth
    implicitHeight: Math.max(root.topPadding + content.implicitHeight, bottomLayer.height)
    clip: true

    AssetImage {
        anchors.fill: parent
        name: "streackBackground"
        fillMode: Image.PreserveAspectCrop
    }

    // Under the text and the scan code, so that they stay readable.
    AssetImage {
        id: bottomLayer

        readonly property real yOffset: root.shortScreen ? 20
                                        : Scaling.isPadDevice ? Scaling.scaledSize(root.tall ? -230 : -200)
                                                              : Scaling.scaledSize(130)

        x: (root.width - width) / 2 + Scaling.scaledSize(12)
        y: root.height - height + bottomLayer.yOffset
        width: Scaling.scaledWidth(481)
        height: Scaling.isPadDevice ? Scaling.scaledHeight(400) : Scaling.scaledHeight(525)
        name: "streackStoryBottomIcon"
        fillMode: Image.Stretch
        opacity: 0.9
    }
    Column {
        id: content

        objectName: "shareContent"
        y: root.topPadding
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: Scaling.scaledSize(62)

        Column {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: Scaling.scaledSize(16)

            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                height: Scaling.scaledHeight(38)
                text: qsTr("My Velmo Streak")
                font: TextStyles.title
                color: "white"
                verticalAlignment: Text.AlignVCenter
            }

            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                width: Scaling.scaledWidth(290)
                height: Scaling.scaledHeight(162)
                radius: 20
                color: Qt.rgba(1, 1, 1, 0.05)

                Column {
                    anchors.centerIn: parent
                    spacing: Scaling.scaledSize(6)

                    Text {
                        objectName: "shareCount"
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: root.totalDayStreak
                        font: Fonts.named("Lexend-Regular",
                                          (root.shortScreen ? Scaling.scaledWidth(60) : Scaling.scaledWidth(96))
                                          * (Scaling.isPadDevice ? 0.7 : 1))
                        color: "white"
                    }
                    Text {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: qsTr("stories")
                        font: TextStyles.body
                        color: "white"
                    }
                }
            }
        }

        Item {
            anchors.horizontalCenter: parent.horizontalCenter
            implicitWidth: promotion.implicitWidth
            implicitHeight: Scaling.scaledHeight(316)

            Column {
                id: promotion

                anchors.centerIn: parent
                spacing: 8

                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: qsTr("Listen to sleep stories on")
                    font: TextStyles.body
                    color: "white"
                }
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    topPadding: Scaling.scaledSize(4)
                    text: qsTr("Velmo")
                    font: TextStyles.display
                    color: "white"
                }
                AssetImage {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: Scaling.scaledWidth(86)
                    height: Scaling.scaledHeight(86)
                    name: "appScanIcon"
                    fillMode: Image.Stretch
                }
            }
        }
    }

}
