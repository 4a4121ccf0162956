pragma ComponentBehavior: Bound

import QtQuick
import Velmo

// One narrator-voice choice: its name and the voice mark, outlined in purple when
// chosen.
Item {
    id: root

    required property string title
    property bool isSelected: false

    // The width that keeps the name on one line beside the voice mark; a layout
    // may give the button a row of its own below it.
    readonly property real oneLineWidth: label.implicitWidth + 2 * Scaling.scaledSize(20)
                                         + mark.width + Scaling.scaledSize(8)

    signal action

    // Grows when a larger desktop text wraps the name.
    implicitHeight: Math.max(Scaling.scaledHeight(62), label.implicitHeight + 2 * Scaling.scaledSize(12))

    Rectangle {
        anchors.fill: parent
        radius: 12
        color: Qt.rgba(1, 1, 1, 0.1)
        border.width: 1
        border.color: root.isSelected ? ColorResource.appPurple : Qt.rgba(1, 1, 1, 0.1)
    }

    Text {
        id: label

        objectName: "voiceName"
        anchors.left: parent.left
        anchors.leftMargin: Scaling.scaledSize(20)
        anchors.right: mark.left
        anchors.rightMargin: Scaling.scaledSize(8)
        anchors.verticalCenter: parent.verticalCenter
        text: root.title
        font: TextStyles.bodyRegular
        color: "white"
        wrapMode: Text.Wrap
    }

    AssetImage {
        id: mark

        objectName: "voiceMark"
        anchors.right: parent.right
        anchors.rightMargin: Scaling.scaledSize(20)
        anchors.verticalCenter: parent.verticalCenter
        width: Scaling.scaledSize(24)
        height: Scaling.scaledSize(24)
        name: "voiceIcon"
        Accessible.ignored: true
        tint: "white"
        opacity: root.isSelected ? 1 : 0.5
    }

    Pressable {
        anchors.fill: parent
        // One of the voices: a choice among them, on while chosen.
        Accessible.role: Accessible.RadioButton
        Accessible.name: root.title
        Accessible.checkable: true
        Accessible.checked: root.isSelected
        onActivated: root.action()
    }
}
