pragma ComponentBehavior: Bound

import QtQuick
import Velmo

// The rating prompt: a card in the middle of the (dimmed) home screen asking for
// five stars, with a close button at its corner. Its buttons go to the rating
// controller, which owns the delays and the remembered answer.
Item {
    id: root

    property RatingController controller: App.ratingController

    implicitWidth: Scaling.screenWidth
    implicitHeight: Scaling.screenHeight

    // A question over the home screen: the keys go to it while it shows, and
    // Escape closes it as its close button does.
    Accessible.role: Accessible.Dialog
    Accessible.name: qsTr("Rate Velmo")
    Keys.onEscapePressed: root.controller.backButtonAction()
    // Nothing behind it takes a key meanwhile.
    Keys.onPressed: event => event.accepted = true

    ModalFocus {
        active: root.visible
    }

    Rectangle {
        id: card

        objectName: "ratingCard"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: 22
        anchors.rightMargin: 22
        anchors.verticalCenter: parent.verticalCenter
        height: content.implicitHeight + 2 * Scaling.scaledSize(16)
        radius: 16
        color: "black"

        // The soft shadow: black at 10 %, six points around the card.
        Rectangle {
            z: -1
            anchors.fill: parent
            anchors.margins: -6
            radius: parent.radius + 6
            color: Qt.rgba(0, 0, 0, 0.1)
        }

        Column {
            id: content

            anchors.fill: parent
            anchors.margins: Scaling.scaledSize(16)
            spacing: Scaling.scaledSize(8)

            Column {
                width: parent.width
                spacing: Scaling.scaledSize(4)

                AssetImage {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: Scaling.scaledSize(75)
                    height: Scaling.scaledSize(75)
                    name: "ratingPopupIcon"
                    fillMode: Image.Stretch
                }
                Text {
                    x: Scaling.scaledSize(16)
                    width: parent.width - 2 * Scaling.scaledSize(16)
                    horizontalAlignment: Text.AlignHCenter
                    text: qsTr("Got a minute?")
                    font: TextStyles.heading
                    color: "white"
                }
                Repeater {
                    model: [qsTr("We’ve worked hard to help you rest."), qsTr("If Velmo is helping, your 5-star support"),
                        qsTr("would mean the world to us.")]

                    Text {
                        required property string modelData

                        x: Scaling.scaledSize(16)
                        width: parent.width - 2 * Scaling.scaledSize(16)
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.WordWrap
                        text: modelData
                        font: TextStyles.caption
                        color: "white"
                    }
                }
            }

            CustomButtonStyle {
                objectName: "fiveStarsButton"
                x: Scaling.scaledSize(40)
                width: parent.width - 2 * Scaling.scaledSize(40)
                text: qsTr("5 Stars")
                onClicked: root.controller.rateFiveStars()
            }
        }

        AssetImage {
            objectName: "ratingCloseButton"
            anchors.top: parent.top
            anchors.right: parent.right
            anchors.topMargin: Scaling.scaledSize(8)
            anchors.rightMargin: Scaling.scaledSize(8)
            width: Scaling.scaledSize(30)
            height: Scaling.scaledSize(30)
            name: "roundeCloseIcon"
            fillMode: Image.Stretch

            Pressable {
                anchors.fill: parent
                Accessible.name: qsTr("Close")
                onActivated: root.controller.backButtonAction()
            }
        }
    }
}
