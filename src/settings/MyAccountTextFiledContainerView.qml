pragma ComponentBehavior: Bound

import QtQuick
import Velmo

// A labelled text field on a translucent box, with a faint placeholder while empty.
Column {
    id: root

    property string title
    property string emptyTextFieldText
    property alias text: field.text
    readonly property alias isFocus: field.activeFocus
    readonly property alias field: field

    spacing: Scaling.scaledSize(8)

    Text {
        width: root.width
        height: Scaling.scaledSize(18)
        text: root.title
        font: TextStyles.captionRegular
        color: "white"
        verticalAlignment: Text.AlignVCenter
    }

    Item {
        width: root.width
        height: Scaling.scaledHeight(62)

        Rectangle {
            anchors.fill: parent
            radius: 10
            color: Qt.rgba(1, 1, 1, 0.1)
        }

        Rectangle {
            anchors.fill: parent
            radius: 12
            color: "transparent"
            border.width: 1
            border.color: Qt.rgba(1, 1, 1, 0.2)
        }

        Text {
            anchors.fill: field
            visible: field.text.length === 0
            text: root.emptyTextFieldText
            font: TextStyles.body
            color: "white"
            // 60 %: on the field's 10 % white box, 50 % white falls short of 4.5:1.
            opacity: 0.6
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
        }

        TextInput {
            id: field

            anchors.left: parent.left
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            anchors.leftMargin: Scaling.scaledSize(20)
            anchors.rightMargin: Scaling.scaledSize(20)
            height: Scaling.scaledSize(20)
            font: TextStyles.bodyRegular
            color: "white"
            selectionColor: ColorResource.appPurple
            verticalAlignment: TextInput.AlignVCenter
            clip: true
            Accessible.name: root.title
        }
    }
}
