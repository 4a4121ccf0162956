pragma ComponentBehavior: Bound

import QtQuick
import Velmo

// A category chip: the title on a translucent rounded box (ringed in the accent
// colour when selected), the category's artwork overlapping its trailing end.
Item {
    id: root

    required property string title
    // The artwork's URL text.
    property string image
    // Design values: the artwork scales with the screen's width and height, the
    // chip's width with the screen's width.
    property real imageWidth: 40
    property real imageHeight: 40
    property real contentWidth: 130
    // Points.
    property real xOffset: 0
    property real yOffset: 0
    property bool isSelected: false
    // Where the artwork sits: trailing, top trailing or bottom trailing.
    property int alignment: Qt.AlignRight | Qt.AlignVCenter
    // The room kept between the title and the artwork.
    readonly property real titleGap: Scaling.scaledSize(4)

    // The design's width, widened where the title would run under the artwork: the
    // whole title stays readable beside the picture.
    implicitWidth: Math.max(Scaling.scaledWidth(root.contentWidth),
                            Math.ceil(label.x + label.implicitWidth + root.titleGap + artwork.width - root.xOffset))
    implicitHeight: Scaling.scaledHeight(54)

    Rectangle {
        anchors.fill: parent
        radius: 10
        color: Qt.rgba(1, 1, 1, 0.1)
        border.width: 2
        border.color: root.isSelected ? ColorResource.appPurple : Qt.rgba(1, 1, 1, 0.1)
    }

    Text {
        id: label

        objectName: "chipTitle"
        x: Scaling.scaledSize(16)
        width: Math.max(0, Math.min(root.width, artwork.x - root.titleGap) - x)
        height: root.height
        verticalAlignment: Text.AlignVCenter
        text: root.title
        font: TextStyles.bodyRegular
        color: "white"
        maximumLineCount: 1
        elide: Text.ElideRight
    }

    // The artwork is padded above by yOffset and then placed at `alignment`: at the
    // top it moves down by yOffset, centred by half of it, at the bottom not at all.
    Item {
        id: artwork

        objectName: "chipArtwork"
        width: Scaling.scaledWidth(root.imageWidth)
        height: Scaling.scaledHeight(root.imageHeight)
        x: (root.alignment & Qt.AlignLeft ? 0
           : root.alignment & Qt.AlignHCenter ? (root.width - width) / 2
           : root.width - width) + root.xOffset
        y: root.alignment & Qt.AlignTop ? root.yOffset
           : root.alignment & Qt.AlignBottom ? root.height - height
           : (root.height - height + root.yOffset) / 2
        clip: true

        Image {
            id: picture

            anchors.fill: parent
            source: ImageResource.remoteUrl(root.image)
            fillMode: Image.PreserveAspectFit
            asynchronous: true
            smooth: true
            visible: picture.status === Image.Ready
        }

        ActivityIndicator {
            anchors.centerIn: parent
            width: Math.min(24, parent.width, parent.height)
            height: width
            running: picture.status !== Image.Ready
        }
    }
}
