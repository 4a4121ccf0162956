pragma ComponentBehavior: Bound

import QtQuick
import Velmo

// The thank-you screen after "5 Stars": full screen over the night-sky gradient,
// left with "Continue".
Item {
    id: root

    property RatingController controller: App.ratingController

    implicitWidth: Scaling.screenWidth
    implicitHeight: Scaling.screenHeight

    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0; color: "black" }
            GradientStop { position: 1; color: ColorResource.linearBackground }
        }
    }

    // Taps do not reach the screen underneath.
    MouseArea {
        anchors.fill: parent
        Accessible.ignored: true
    }

    Column {
        y: Scaling.scaledSize(74)
        width: parent.width
        spacing: Scaling.scaledSize(54)

        Column {
            x: Scaling.scaledSize(16)
            width: parent.width - 2 * Scaling.scaledSize(16)
            spacing: Scaling.scaledSize(4)

            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: qsTr("Thanks for your \n support")
                font: TextStyles.title
                wrapMode: Text.WordWrap
                color: "white"
            }
            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                text: qsTr("Your rating helps the world sleep better, \n one rating at a time")
                font: TextStyles.bodyLight
                color: "white"
            }
        }

        AssetImage {
            anchors.horizontalCenter: parent.horizontalCenter
            width: Scaling.scaledWidth(220)
            height: Scaling.scaledHeight(250)
            name: "supportIcon"
            fillMode: Image.Stretch
        }
    }

    ContinueButton {
        onClicked: root.controller.continueAction()
    }
}
