pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts

// Stands in for a screen that is not built yet, clearly marked, while still
// offering the screen's way forward so the routing can be walked end to end.
Rectangle {
    id: root

    property string title
    property string note: qsTr("Placeholder: this screen is not built yet.")
    property string actionText

    signal action

    color: "#0b0a1f"

    ColumnLayout {
        anchors.centerIn: parent
        width: parent.width - 48
        spacing: 16

        Label {
            Layout.fillWidth: true
            text: root.title
            color: "white"
            font.pixelSize: 28
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
        }
        Label {
            Layout.fillWidth: true
            text: root.note
            color: "#b3ffffff"
            font.pixelSize: 15
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
        }
        Button {
            Layout.alignment: Qt.AlignHCenter
            visible: root.actionText.length > 0
            text: root.actionText
            onClicked: root.action()
        }
    }
}
