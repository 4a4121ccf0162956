pragma ComponentBehavior: Bound

import QtQuick
import Velmo

// One search result: the item's artwork beside its title and its category's title.
// No duration, no narrator: the row only names the item.
Item {
    id: root

    required property AudioStory audioStory

    signal tapped

    implicitWidth: Scaling.screenWidth
    implicitHeight: row.height + 20

    Row {
        id: row

        x: 10
        y: 10
        width: root.width - 20
        spacing: Scaling.scaledSize(10)

        RemoteImage {
            id: artwork

            width: Scaling.scaledWidth(72)
            height: Scaling.scaledHeight(72)
            anchors.verticalCenter: parent.verticalCenter
            url: root.audioStory ? root.audioStory.image : ""
            radius: 8
        }

        Column {
            anchors.verticalCenter: parent.verticalCenter
            width: row.width - artwork.width - row.spacing
            spacing: Scaling.scaledSize(8)

            // Larger desktop text takes a second line for the title, and taller lines.
            Text {
                objectName: "searchRowTitle"
                width: parent.width
                height: Math.max(Scaling.scaledHeight(22), implicitHeight)
                verticalAlignment: Text.AlignVCenter
                text: root.audioStory ? root.audioStory.title : ""
                font: TextStyles.bodyRegular
                color: "white"
                wrapMode: Text.Wrap
                maximumLineCount: TextStyles.textScale > 1 ? 2 : 1
                elide: Text.ElideRight
            }

            Text {
                width: parent.width
                height: Math.max(Scaling.scaledHeight(19), implicitHeight)
                verticalAlignment: Text.AlignVCenter
                text: root.audioStory && root.audioStory.category ? root.audioStory.category.title : ""
                font: TextStyles.body
                color: "white"
                elide: Text.ElideRight
            }
        }
    }

    Pressable {
        anchors.fill: parent
        // The row shows no length, so its name has none either.
        Accessible.name: !root.audioStory ? ""
            : root.audioStory.category && root.audioStory.category.title !== ""
              ? qsTr("%1, %2").arg(root.audioStory.title).arg(root.audioStory.category.title)
              : root.audioStory.title
        onActivated: root.tapped()
    }
}
