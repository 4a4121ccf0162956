pragma ComponentBehavior: Bound

import QtQuick
import Velmo

// The text over an item card: the length pill at the top, then at the bottom the
// content-type mark, the title and (outside a category) the category's title.
Item {
    id: root

    required property AudioStory audioStory
    property bool isFromCategory: false
    property bool isFromSubCategory: false

    readonly property string typeName: root.audioStory && root.audioStory.category
                                       && root.audioStory.category.type ? root.audioStory.category.type.name : ""
    readonly property string durationText: ItemDuration.text(root.audioStory, App.settings.selectedGenderVoice)

    Item {
        id: pill
        x: Scaling.scaledSize(8)
        y: Scaling.scaledSize(8)
        width: pillRow.width + Scaling.scaledSize(8)
        // Grows with the desktop's text size, like the lines below.
        height: Scaling.scaledHeight(root.isFromCategory ? 20 : 16) * TextStyles.textScale

        // The platform's ultra-thin material under a white wash.
        Rectangle {
            anchors.fill: parent
            radius: Math.min(40, height / 2)
            color: Qt.rgba(0.55, 0.55, 0.6, 0.35)
        }
        Rectangle {
            anchors.fill: parent
            radius: Math.min(40, height / 2)
            color: Qt.rgba(1, 1, 1, 0.1)
        }
        Row {
            id: pillRow
            anchors.centerIn: parent
            height: Scaling.scaledHeight(12) * TextStyles.textScale
            spacing: Scaling.scaledSize(2)

            AssetImage {
                anchors.verticalCenter: parent.verticalCenter
                width: Scaling.scaledSize(6)
                height: Scaling.scaledSize(6)
                name: "smallPauseIcon"
            }
            Text {
                objectName: "durationText"
                anchors.verticalCenter: parent.verticalCenter
                text: root.durationText
                color: "white"
                font: TextStyles.micro
            }
        }
    }

    Column {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: Scaling.scaledSize(8)
        spacing: Scaling.isPadDevice ? 4 : 0

        AssetImage {
            width: Scaling.scaledSize(14)
            height: Scaling.scaledSize(14)
            opacity: root.isFromCategory ? 0 : 0.5
            name: root.typeName === "Stories" ? "bookIcon"
                                              : root.typeName === "Music" ? "detailMusicIcon" : "detailMeditationIcon"
        }
        Text {
            objectName: "titleText"
            width: parent.width
            height: Scaling.scaledHeight(14) * TextStyles.textScale
            text: root.audioStory ? root.audioStory.title : ""
            color: "white"
            elide: Text.ElideRight
            verticalAlignment: Text.AlignVCenter
            font: TextStyles.footnoteRegular
        }
        Text {
            objectName: "categoryText"
            visible: !root.isFromSubCategory
            width: parent.width
            height: Scaling.scaledHeight(14) * TextStyles.textScale
            text: root.audioStory && root.audioStory.category ? root.audioStory.category.title : ""
            color: "white"
            elide: Text.ElideRight
            verticalAlignment: Text.AlignVCenter
            font: TextStyles.footnote
        }
    }
}
