pragma ComponentBehavior: Bound

import QtQuick
import Velmo

// A framed banner with a big number, a caption and a tilted picture: the home
// screen's count of stories played.
Item {
    id: root

    property int totalStoryCount: 0
    required property string title
    required property string subTitle
    required property string image
    property real yOffset: 0
    property real rotationDegree: 0

    readonly property real pictureSide: Scaling.isShortPhone || Scaling.isPadDevice ? 80 : 100

    width: parent ? parent.width : Scaling.scaledWidth(375)
    // Taller when a larger desktop text wraps the caption.
    height: Math.max(Scaling.scaledHeight(95), lines.implicitHeight + 2 * Scaling.scaledSize(12))

    Rectangle {
        id: box
        anchors.fill: parent
        anchors.leftMargin: Scaling.scaledSize(16)
        anchors.rightMargin: Scaling.scaledSize(16)
        radius: 10
        color: Qt.rgba(1, 1, 1, 0.1)
        border.width: 1
        border.color: ColorResource.appPurple

        Row {
            anchors.fill: parent
            anchors.leftMargin: 2 * Scaling.scaledSize(16)
            anchors.rightMargin: Scaling.scaledSize(16)

            Column {
                id: lines
                width: parent.width - picture.width
                anchors.verticalCenter: parent.verticalCenter
                spacing: Scaling.scaledSize(4)

                Text {
                    objectName: "bannerTitle"
                    width: parent.width
                    text: root.title
                    color: "white"
                    font: TextStyles.title
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: 10
                }
                Text {
                    width: parent.width
                    text: root.subTitle
                    color: "white"
                    font: TextStyles.body
                    wrapMode: Text.WordWrap
                }
            }

            Item {
                id: picture
                anchors.verticalCenter: parent.verticalCenter
                width: Scaling.scaledWidth(root.pictureSide)
                height: Scaling.scaledHeight(root.pictureSide)
                clip: true
                transform: Translate { y: root.yOffset }
                rotation: root.rotationDegree

                AssetImage {
                    anchors.fill: parent
                    name: root.image
                }
            }
        }
    }
}
