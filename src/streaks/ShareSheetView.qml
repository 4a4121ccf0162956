pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Templates as T
import Velmo

// The desktop's share sheet over the whole window: a preview of the picture under
// its caption, and the two ways a desktop can pass a picture on (a file in the
// Pictures folder, the clipboard). Shown while the share sheet is presented.
T.Popup {
    id: root

    property ShareSheet shareSheet
    // What the last action did, shown under the buttons.
    property string status: ""

    readonly property var item: root.shareSheet.item

    parent: T.Overlay.overlay
    modal: true
    dim: true
    closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutside
    // A popup takes the focus while open and gives it back on closing.
    focus: true
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? parent.height - height : 0
    // A column's width at most, centred on a wide window.
    width: Scaling.columnWidth(parent ? parent.width : Scaling.screenWidth)
    implicitHeight: root.contentItem.implicitHeight + root.topPadding + root.bottomPadding
    // Grows with the status line, which would otherwise fall below the window's edge.
    height: root.implicitHeight
    padding: Scaling.scaledSize(16)
    bottomPadding: Scaling.scaledSize(24)

    onClosed: {
        root.status = ""
        root.shareSheet.dismiss()
    }

    T.Overlay.modal: Rectangle {
        color: Qt.rgba(0, 0, 0, 0.5)
    }

    background: Rectangle {
        color: "#1c1c1e"
        radius: 16
        // Square bottom corners: the sheet sits on the window's edge.
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: parent.radius
            color: parent.color
        }
    }

    // Opened and closed imperatively: the popup closes itself on a press outside,
    // which would break a binding of `visible`.
    function follow() {
        if (root.shareSheet.isPresented)
            root.open()
        else
            root.close()
    }

    Component.onCompleted: root.follow()
    onShareSheetChanged: root.follow()

    Connections {
        target: root.shareSheet
        function onIsPresentedChanged() { root.follow() }
        function onSaved(path) { root.status = qsTr("Saved to %1").arg(path) }
        function onSaveFailed(reason) { root.status = qsTr("Could not save the picture") }
        function onCopied() { root.status = qsTr("Copied to the clipboard") }
    }

    contentItem: Column {
        spacing: Scaling.scaledSize(16)
        // The popup itself is no item: its content speaks for it.
        Accessible.role: Accessible.Dialog
        Accessible.name: qsTr("Share your streak")

        // Tab goes round the popup's own controls, not the streak sheet's beneath,
        // and the focus is back on Share once it closes.
        ModalFocus {
            active: root.visible
        }

        // The preview: the caption beside a small copy of the picture.
        Row {
            objectName: "sharePreview"
            width: parent.width
            spacing: Scaling.scaledSize(12)

            RenderedImage {
                objectName: "previewImage"
                width: Scaling.scaledSize(48)
                height: Scaling.scaledSize(64)
                image: root.item ? root.item.image : undefined
            }
            Text {
                objectName: "previewCaption"
                anchors.verticalCenter: parent.verticalCenter
                // The preview's and the close button's widths: ids cannot live in the
                // popup's deferred content.
                width: parent.width - Scaling.scaledSize(48) - Scaling.scaledSize(24) - 2 * parent.spacing
                text: root.item ? root.item.caption : ""
                font: TextStyles.bodyMedium
                color: "white"
            }
            AssetImage {
                objectName: "shareCloseButton"
                anchors.verticalCenter: parent.verticalCenter
                width: Scaling.scaledSize(24)
                height: Scaling.scaledSize(24)
                name: "closeIcon"

                Pressable {
                    anchors.fill: parent
                    Accessible.name: qsTr("Close")
                    onActivated: root.close()
                }
            }
        }

        Rectangle {
            width: parent.width
            height: 1
            color: Qt.rgba(1, 1, 1, 0.1)
        }

        CustomButtonStyle {
            objectName: "saveButton"
            width: parent.width
            text: qsTr("Save to Pictures")
            onClicked: root.shareSheet.saveToPictures()
        }
        CustomButtonStyle {
            objectName: "copyButton"
            width: parent.width
            text: qsTr("Copy")
            onClicked: root.shareSheet.copyToClipboard()
        }
        Text {
            objectName: "shareStatus"
            width: parent.width
            visible: root.status !== ""
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: root.status
            font: TextStyles.footnote
            color: "white"
        }
    }
}
