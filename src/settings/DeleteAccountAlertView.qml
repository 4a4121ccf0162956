pragma ComponentBehavior: Bound

import QtQuick
import Velmo

// The confirmation before the account is deleted: "Cancel" only closes it,
// "Delete" (in red) confirms. "Clear downloads" asks in the same shape.
Item {
    id: root

    property string message: qsTr("Are you sure you want to delete account?")
    property string confirmTitle: qsTr("Delete")

    signal cancelAction
    signal deleteAction

    // A question that must be answered, for screen readers.
    Accessible.role: Accessible.Dialog
    Accessible.name: root.message

    // Everything behind is dimmed and takes no taps.
    Rectangle {
        anchors.fill: parent
        color: "black"
        opacity: 0.5
        Accessible.ignored: true

        TapHandler {}
    }

    Rectangle {
        id: card

        anchors.centerIn: parent
        width: Math.min(parent.width - Scaling.scaledSize(64), Scaling.scaledSize(300))
        height: content.implicitHeight
        radius: 14
        color: Qt.rgba(0.16, 0.16, 0.2, 0.97)

        Column {
            id: content

            width: parent.width

            Text {
                width: parent.width
                topPadding: Scaling.scaledSize(20)
                bottomPadding: Scaling.scaledSize(20)
                leftPadding: Scaling.scaledSize(16)
                rightPadding: Scaling.scaledSize(16)
                text: root.message
                font: TextStyles.bodyMedium
                color: "white"
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
            }

            Rectangle {
                width: parent.width
                height: 1
                color: Qt.rgba(1, 1, 1, 0.15)
            }

            // Taller when a larger desktop text wraps a button's title.
            Row {
                width: parent.width
                height: Math.max(Scaling.scaledSize(46), cancelButton.implicitHeight, confirmButton.implicitHeight)

                component AlertButton: Item {
                    id: button

                    property string title
                    property color textColor
                    property bool bold: false
                    signal clicked

                    width: parent.width / 2 - 0.5
                    height: parent.height
                    implicitHeight: label.implicitHeight + 2 * Scaling.scaledSize(8)
                    Accessible.role: Accessible.Button
                    Accessible.name: button.title
                    Accessible.focusable: true
                    Accessible.onPressAction: button.clicked()
                    activeFocusOnTab: true
                    Keys.onPressed: event => {
                        if (event.key !== Qt.Key_Return && event.key !== Qt.Key_Enter && event.key !== Qt.Key_Space)
                            return
                        event.accepted = true
                        if (!event.isAutoRepeat)
                            button.clicked()
                    }

                    FocusRing {}

                    Rectangle {
                        anchors.fill: parent
                        color: "white"
                        opacity: buttonTap.pressed ? 0.08 : 0
                    }

                    Text {
                        id: label

                        anchors.centerIn: parent
                        width: parent.width - 2 * Scaling.scaledSize(8)
                        text: button.title
                        font: button.bold ? TextStyles.bodySemiBold : TextStyles.bodyRegular
                        color: button.textColor
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                    }

                    TapHandler {
                        id: buttonTap
                        onTapped: button.clicked()
                    }
                }

                AlertButton {
                    id: cancelButton

                    objectName: "cancelButton"
                    title: qsTr("Cancel")
                    textColor: ColorResource.appPurple
                    bold: true
                    onClicked: root.cancelAction()
                }

                Rectangle {
                    width: 1
                    height: parent.height
                    color: Qt.rgba(1, 1, 1, 0.15)
                }

                AlertButton {
                    id: confirmButton

                    objectName: "deleteButton"
                    title: root.confirmTitle
                    textColor: "#FF453A"
                    onClicked: root.deleteAction()
                }
            }
        }
    }

    // The keys stay with the question, and the focus goes back to what asked it.
    Keys.onEscapePressed: root.cancelAction()
    Keys.onPressed: event => event.accepted = true

    ModalFocus {
        active: root.visible
    }
}
