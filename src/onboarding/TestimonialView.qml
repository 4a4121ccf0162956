pragma ComponentBehavior: Bound

import QtQuick
import Velmo

// What other listeners say, revealed line by line; a moment after the last line the
// store is asked for its review prompt.
Item {
    id: root

    signal continueAction()

    property bool isAppears: false
    property bool isShowUserChoice: false
    property bool isShowUserTestimonial: false
    property bool isShowHelpPeopleText: false
    property bool isShowRatingText: false
    property alias timeScale: timeline.timeScale
    // False holds the timeline still until it is moved on by hand.
    property alias timelineRunning: timeline.running
    property alias timeline: timeline

    // The review request outlives this screen: leaving early does not cancel it.
    Component.onCompleted: App.requestStoreReview(timeline.scaled(3300))

    RevealTimeline {
        id: timeline
        RevealCue {
            at: 300
            onTriggered: root.isAppears = true
        }
        RevealCue {
            at: 900
            onTriggered: root.isShowUserChoice = true
        }
        RevealCue {
            at: 1500
            onTriggered: root.isShowUserTestimonial = true
        }
        RevealCue {
            at: 2100
            onTriggered: root.isShowHelpPeopleText = true
        }
        RevealCue {
            at: 2700
            onTriggered: root.isShowRatingText = true
        }
    }

    component FadeIn: NumberAnimation {
        duration: 1200 * root.timeScale
        easing.type: Easing.OutQuad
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
                spacing: Scaling.scaledSize(24)

                Text {
                    width: parent.width
                    // One line; a larger desktop text wraps it onto more.
                    height: TextStyles.textScale > 1 ? Math.max(Scaling.scaledHeight(38), implicitHeight)
                                                     : Scaling.scaledHeight(38)
                    text: qsTr("What our users say")
                    font: TextStyles.title
                    wrapMode: Text.WordWrap
                    color: "white"
                    horizontalAlignment: Text.AlignHCenter
                    opacity: root.isAppears ? 1 : 0
                    Behavior on opacity { FadeIn {} }
                }

                Column {
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: Scaling.scaledSize(8)
                    opacity: root.isShowUserChoice ? 1 : 0
                    Behavior on opacity { FadeIn {} }

                    AssetImage {
                        anchors.horizontalCenter: parent.horizontalCenter
                        name: "testimonialIcon"
                        width: Scaling.scaledSize(56)
                        height: Scaling.scaledSize(56)
                    }
                    Text {
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: Math.min(implicitWidth, content.width)
                        text: qsTr("Users Choice")
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.WordWrap
                        font: TextStyles.bodyRegular
                        color: "white"
                    }
                }

                Column {
                    width: parent.width
                    spacing: Scaling.scaledSize(12)
                    opacity: root.isShowUserTestimonial ? 1 : 0
                    Behavior on opacity { FadeIn {} }

                    AssetImage {
                        name: "testimonialsUserCard"
                        width: parent.width
                        height: width * 108 / 372
                    }
                    Text {
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: Math.min(implicitWidth, content.width)
                        text: qsTr("+276,000 others")
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.WordWrap
                        font: TextStyles.body
                        color: "white"
                    }
                }

                Text {
                    width: parent.width
                    topPadding: Scaling.scaledSize(16)
                    text: qsTr("Help us reach people like you")
                    wrapMode: Text.WordWrap
                    font: TextStyles.bodyRegular
                    color: "white"
                    horizontalAlignment: Text.AlignHCenter
                    opacity: root.isShowHelpPeopleText ? 1 : 0
                    Behavior on opacity { FadeIn {} }
                }

                Text {
                    width: parent.width
                    // Broken for the usual text size; a larger one wraps the sentence whole.
                    readonly property string lines: qsTr("Your rating helps the world sleep, \n one rating at a time")
                    text: TextStyles.textScale > 1 ? lines.replace(/ *\n */g, " ").trim() : lines
                    wrapMode: Text.WordWrap
                    font: TextStyles.body
                    color: "white"
                    horizontalAlignment: Text.AlignHCenter
                    opacity: root.isShowRatingText ? 1 : 0
                    Behavior on opacity { FadeIn {} }
                }
            }
        }

        ContinueButton {
            id: continueButton

            onClicked: root.continueAction()
        }
    }
}
