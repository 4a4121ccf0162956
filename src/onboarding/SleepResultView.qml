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

    // One centred column on a window wider than a phone, all of the width on a
    // phone; the background behind fills the window.
    Item {
        id: column

        anchors.horizontalCenter: parent.horizontalCenter
        width: Scaling.columnWidth(root.width)
        height: root.height

        // What a larger desktop text makes taller than the screen scrolls above the button.
        Flickable {
            anchors.top: parent.top
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: continueButton.top
            contentHeight: content.y + content.height + Scaling.scaledSize(16)
            boundsBehavior: Flickable.StopAtBounds
            interactive: contentHeight > height
            clip: interactive

            Column {
                id: content

                anchors.top: parent.top
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.topMargin: Scaling.screenHeight < 812 ? Scaling.scaledSize(30) : Scaling.scaledSize(76)
                anchors.leftMargin: Scaling.scaledSize(16)
                anchors.rightMargin: Scaling.scaledSize(16)
                spacing: Scaling.scaledSize(16)

                Text {
                    width: parent.width
                    // Two lines; a larger desktop text wraps them onto more.
                    height: TextStyles.textScale > 1 ? Math.max(Scaling.scaledHeight(76), implicitHeight)
                                                     : Scaling.scaledHeight(76)
                    text: qsTr("Your sleep needs\na boost.")
                    font: TextStyles.title
                    wrapMode: Text.WordWrap
                    color: "white"
                    opacity: root.isShowTitle ? 1 : 0
                    Behavior on opacity { NumberAnimation { duration: 1200 * root.timeScale; easing.type: Easing.InOutQuad } }
                }

                Text {
                    width: parent.width
                    height: TextStyles.textScale > 1 ? Math.max(Scaling.scaledHeight(50), implicitHeight)
                                                     : Scaling.scaledHeight(50)
                    wrapMode: Text.WordWrap
                    // Broken for the usual text size; a larger one wraps the sentence whole.
                    readonly property string lines: qsTr(" Your body is running low on energy. Let's help \n you with smart, science-backed sleep tools.")
                    text: TextStyles.textScale > 1 ? lines.replace(/ *\n */g, " ").trim() : lines
                    font: TextStyles.body
                    color: "white"
                    opacity: root.isShowSubTitle ? 1 : 0
                    Behavior on opacity { NumberAnimation { duration: 1200 * root.timeScale; easing.type: Easing.InOutQuad } }
                }

                Row {
                    id: bars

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
                        // A larger desktop text wraps the labels in half the column each.
                        labelWidth: TextStyles.textScale > 1 ? (content.width - bars.spacing) / 2 : 0
                    }

                    SleepBarView {
                        objectName: "withVelmoBar"
                        label: qsTr("With Velmo")
                        progress: root.withVelmo
                        topColor: ColorResource.appGreen
                        showPercent: root.showPercentText
                        timeScale: root.timeScale
                        // A larger desktop text wraps the labels in half the column each.
                        labelWidth: TextStyles.textScale > 1 ? (content.width - bars.spacing) / 2 : 0
                    }
                }
            }
        }

        ContinueButton {
            id: continueButton

            onClicked: root.continueAction()
        }
    }
}
