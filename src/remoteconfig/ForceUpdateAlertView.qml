pragma ComponentBehavior: Bound

import QtQuick
import Velmo

// Fills the window when an update is required; its only way out is the store.
Item {
    id: root

    signal updateNow

    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0; color: "black" }
            GradientStop { position: 1; color: ColorResource.linearBackground }
        }
    }

    // Nothing else can be done: the keys start on "Update Now" and stay here.
    ModalFocus {
        active: root.visible
        initial: updateButton
    }

    // Keeps taps off whatever is below.
    MouseArea {
        anchors.fill: parent
        Accessible.ignored: true
    }

    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: 30
        anchors.rightMargin: 30
        anchors.verticalCenter: parent.verticalCenter
        height: card.implicitHeight
        radius: 16
        color: "transparent"
        border.color: Qt.rgba(1, 1, 1, 0.1)

        Column {
            id: card
            width: parent.width - 20
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: Scaling.scaledSize(20)
            topPadding: Scaling.scaledSize(30)

            AssetImage {
                anchors.horizontalCenter: parent.horizontalCenter
                width: Scaling.scaledSize(50)
                height: Scaling.scaledSize(50)
                name: "updateIcon"
                tint: "white"
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: qsTr("Update Required")
                font: TextStyles.alertTitle
                color: "white"
            }
            Text {
                width: parent.width - 40
                anchors.horizontalCenter: parent.horizontalCenter
                text: qsTr("A new version of the app is available. Please update to continue using the app.")
                font: TextStyles.bodyRegular
                color: "white"
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: Math.round(Scaling.scaledFontSize(16) * 0.8)
            }
            Item {
                width: parent.width
                height: Scaling.scaledSize(40) + 10 + 30

                CustomButtonStyle {
                    id: updateButton

                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.leftMargin: 20
                    anchors.rightMargin: 20
                    y: 10
                    height: Scaling.scaledSize(40)
                    text: qsTr("Update Now")
                    onClicked: root.updateNow()
                }
            }
        }
    }
}
