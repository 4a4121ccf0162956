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

    // Label, box and field grow with a larger desktop text, the label and the
    // placeholder wrapping.
    Text {
        width: root.width
        height: Math.max(Scaling.scaledSize(18), implicitHeight)
        wrapMode: Text.Wrap
        text: root.title
        font: TextStyles.captionRegular
        color: "white"
        verticalAlignment: Text.AlignVCenter
    }

    Item {
        width: root.width
        height: Math.max(Scaling.scaledHeight(62),
                         Math.max(field.height, placeholder.visible ? placeholder.implicitHeight : 0)
                         + 2 * Scaling.scaledSize(20))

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
            id: placeholder

            anchors.left: field.left
            anchors.right: field.right
            anchors.verticalCenter: field.verticalCenter
            visible: field.text.length === 0
            text: root.emptyTextFieldText
            font: TextStyles.body
            color: "white"
            // 60 %: on the field's 10 % white box, 50 % white falls short of 4.5:1.
            opacity: 0.6
            wrapMode: Text.Wrap
        }

        TextInput {
            id: field

            anchors.left: parent.left
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            anchors.leftMargin: Scaling.scaledSize(20)
            anchors.rightMargin: Scaling.scaledSize(20)
            height: Math.max(Scaling.scaledSize(20), contentHeight)
            font: TextStyles.bodyRegular
            color: "white"
            selectionColor: ColorResource.appPurple
            verticalAlignment: TextInput.AlignVCenter
            clip: true
            Accessible.name: root.title
        }
    }
}
