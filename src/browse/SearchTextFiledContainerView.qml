pragma ComponentBehavior: Bound

import QtQuick
import Velmo

// The search field with its clear button, and Cancel beside it.
Item {
    id: root

    // The query, shared with the search screen.
    property string searchText: ""
    // Whether the input has the keyboard; a fresh field does not.
    property bool isFocus: false
    required property string name

    signal cancelButtonAction

    // Cancel: the keyboard closes, the query empties, the host closes the search.
    function cancel() {
        root.isFocus = false
        root.searchText = ""
        root.cancelButtonAction()
    }

    implicitWidth: Scaling.screenWidth
    implicitHeight: box.height

    onIsFocusChanged: {
        if (root.isFocus)
            input.forceActiveFocus()
        else
            input.focus = false
    }

    Rectangle {
        id: box

        objectName: "searchFieldBox"
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        width: root.width - cancel.width - Scaling.scaledSize(11)
        height: fieldRow.height + 2 * Scaling.scaledSize(12)
        radius: 12
        color: Qt.rgba(1, 1, 1, 0.1)
        border.width: 1
        border.color: ColorResource.appPurple

        // A tap on the box, outside the input and the clear button, opens the keyboard.
        MouseArea {
            anchors.fill: parent
            // The input itself is what the keyboard and a screen reader reach.
            Accessible.ignored: true
            onClicked: root.isFocus = true
        }

        Row {
            id: fieldRow

            x: Scaling.scaledSize(16)
            anchors.verticalCenter: parent.verticalCenter
            width: box.width - 2 * Scaling.scaledSize(16)
            spacing: Scaling.scaledSize(12)

            AssetImage {
                Accessible.ignored: true
                name: "searchIcon"
                width: Scaling.scaledWidth(20)
                height: Scaling.scaledHeight(20)
                anchors.verticalCenter: parent.verticalCenter
            }

            // Grows with a larger desktop text: the query's line, and the placeholder
            // on as many lines as it takes.
            Item {
                width: fieldRow.width - Scaling.scaledWidth(20) - clear.width - 2 * fieldRow.spacing
                height: Math.max(Scaling.scaledSize(22), input.contentHeight,
                                 placeholder.visible ? placeholder.contentHeight : 0)
                anchors.verticalCenter: parent.verticalCenter

                Text {
                    id: placeholder

                    objectName: "searchPlaceholder"
                    anchors.fill: parent
                    verticalAlignment: Text.AlignVCenter
                    visible: root.searchText.length === 0
                    text: qsTr("Search %1").arg(root.name)
                    font: TextStyles.body
                    // 60 %: on the box's 10 % white, 50 % white falls short of 4.5:1.
                    color: Qt.rgba(1, 1, 1, 0.6)
                    wrapMode: Text.Wrap
                }

                TextInput {
                    id: input

                    objectName: "searchInput"
                    anchors.fill: parent
                    verticalAlignment: TextInput.AlignVCenter
                    text: root.searchText
                    font: TextStyles.bodyRegular
                    color: "white"
                    selectionColor: ColorResource.appPurple
                    clip: true
                    inputMethodHints: Qt.ImhLatinOnly | Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
                    onTextEdited: root.searchText = input.text
                    activeFocusOnTab: true
                    Accessible.role: Accessible.EditableText
                    Accessible.name: qsTr("Search %1").arg(root.name)
                    onActiveFocusChanged: root.isFocus = input.activeFocus
                    // On a desktop, Escape leaves the search as Cancel does.
                    Keys.onEscapePressed: root.cancel()
                }
            }

            AssetImage {
                id: clear

                objectName: "searchClearButton"
                name: "clearIcon"
                width: Scaling.scaledSize(24)
                height: Scaling.scaledSize(24)
                anchors.verticalCenter: parent.verticalCenter
                opacity: root.searchText.length > 0 ? 1 : 0

                // Clears the query; the keyboard stays as it is.
                Pressable {
                    anchors.fill: parent
                    enabled: root.searchText.length > 0
                    Accessible.name: qsTr("Clear the search")
                    onActivated: root.searchText = ""
                }
            }
        }
    }

    Text {
        id: cancel

        objectName: "searchCancelButton"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        height: Scaling.scaledSize(22)
        verticalAlignment: Text.AlignVCenter
        text: qsTr("Cancel")
        font: TextStyles.body
        color: "white"

        Pressable {
            anchors.fill: parent
            anchors.margins: -8
            Accessible.name: qsTr("Cancel")
            onActivated: root.cancel()
        }
    }
}
