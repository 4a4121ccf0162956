pragma ComponentBehavior: Bound

import QtQuick
import Velmo

// The sleep result: "Your sleep needs a boost." and two bars, without and with
// Velmo, that rise one after the other.
Item {
    id: root

    signal continueAction()

    property int withoutVelmoPercent: 36
    property real withoutVelmo: 0
    property real withVelmo: 0
    property bool isShowTitle: false
    property bool isShowSubTitle: false
    property bool showPercentText: false
    property alias timeScale: timeline.timeScale
    // False holds the timeline still until it is moved on by hand.
    property alias timelineRunning: timeline.running
    property alias timeline: timeline

    RevealTimeline {
        id: timeline
        RevealCue {
            at: 200
            onTriggered: root.isShowTitle = true
        }
        RevealCue {
            at: 400
            onTriggered: root.isShowSubTitle = true
        }
        RevealCue {
            at: 800
            onTriggered: root.withoutVelmo = root.withoutVelmoPercent / 100
        }
        RevealCue {
            at: 1000
            onTriggered: root.withVelmo = 0.92
        }
        RevealCue {
            at: 2000
            onTriggered: root.showPercentText = true
        }
    }

    OnboardingStepBackground {
        anchors.fill: parent
    }

    Column {
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.topMargin: Scaling.screenHeight < 812 ? Scaling.scaledSize(30) : Scaling.scaledSize(76)
        anchors.leftMargin: Scaling.scaledSize(16)
        anchors.rightMargin: Scaling.scaledSize(16)
        spacing: Scaling.scaledSize(16)

        Text {
            width: parent.width
            height: Scaling.scaledHeight(76)
            text: qsTr("Your sleep needs\na boost.")
            font: TextStyles.title
            color: "white"
            opacity: root.isShowTitle ? 1 : 0
            Behavior on opacity { NumberAnimation { duration: 1200 * root.timeScale; easing.type: Easing.InOutQuad } }
        }

        Text {
            width: parent.width
            height: Scaling.scaledHeight(50)
            text: qsTr(" Your body is running low on energy. Let's help \n you with smart, science-backed sleep tools.")
            font: TextStyles.body
            color: "white"
            opacity: root.isShowSubTitle ? 1 : 0
            Behavior on opacity { NumberAnimation { duration: 1200 * root.timeScale; easing.type: Easing.InOutQuad } }
        }

        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            topPadding: Scaling.scaledSize(70)
            spacing: Scaling.scaledSize(40)

            SleepBarView {
                objectName: "withoutVelmoBar"
                label: qsTr("Without Velmo")
                progress: root.withoutVelmo
                topColor: ColorResource.appRed
                showPercent: root.showPercentText
                timeScale: root.timeScale
            }

            SleepBarView {
                objectName: "withVelmoBar"
                label: qsTr("With Velmo")
                progress: root.withVelmo
                topColor: ColorResource.appGreen
                showPercent: root.showPercentText
                timeScale: root.timeScale
            }
        }
    }

    ContinueButton {
        onClicked: root.continueAction()
    }
}
