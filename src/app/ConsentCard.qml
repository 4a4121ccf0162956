pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import Velmo

// Velmo's own permission prompt: a card over the dimmed window that must be
// answered; taps never reach the screen below.
Rectangle {
    id: root

    property string title
    property string message
    property string allowText: qsTr("Allow")
    property string denyText: qsTr("Don’t Allow")

    signal answered(bool allowed)

    anchors.fill: parent
    color: "#99000000"

    // A question that must be answered: the keys go to it and no further, and
    // Escape declines.
    Accessible.role: Accessible.Dialog
    Accessible.name: root.title
    Accessible.description: root.message
    Keys.onEscapePressed: root.answered(false)
    Keys.onPressed: event => event.accepted = true

    ModalFocus {
        active: root.visible
        initial: allowButton
    }

    // Keeps taps off the window below.
    MouseArea {
        anchors.fill: parent
        Accessible.ignored: true
    }

    Rectangle {
        anchors.centerIn: parent
        width: Math.min(parent.width - Scaling.scaledSize(48), Scaling.scaledSize(340))
        height: column.implicitHeight + Scaling.scaledSize(40)
        radius: Scaling.scaledSize(16)
        color: "#1d1a45"
        border.color: "#33ffffff"

        Column {
            id: column
            anchors.centerIn: parent
            width: parent.width - Scaling.scaledSize(40)
            spacing: Scaling.scaledSize(14)

            Label {
                width: parent.width
                text: root.title
                color: "white"
                font: Fonts.named("Lexend-Medium", Scaling.scaledFontSize(18))
                wrapMode: Text.WordWrap
                horizontalAlignment: Text.AlignHCenter
            }
            Label {
                width: parent.width
                text: root.message
                color: "#ccffffff"
                font: TextStyles.captionRegular
                wrapMode: Text.WordWrap
                horizontalAlignment: Text.AlignHCenter
            }
            Button {
                id: allowButton

                width: parent.width
                implicitHeight: Scaling.scaledSize(40)
                font: TextStyles.captionRegular
                text: root.allowText
                onClicked: root.answered(true)

                FocusRing {}
            }
            Button {
                width: parent.width
                implicitHeight: Scaling.scaledSize(40)
                font: TextStyles.captionRegular
                text: root.denyText
                onClicked: root.answered(false)

                FocusRing {}
            }
        }
    }
}
