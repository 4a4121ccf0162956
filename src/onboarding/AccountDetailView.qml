pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import Velmo

// The name step: "What should we call you?" with a text field and Continue.
// A name needs an ASCII letter or digit; otherwise an inline message shows until
// the next keystroke.
Item {
    id: root

    signal continueAction()

    property string text: ""
    property bool isShowEmptyTextAlert: false
    property bool isAppears: false
    property bool isTextFieldAppear: false
    property alias isFocus: field.focus
    // Real milliseconds per millisecond of the screen's timeline.
    property alias timeScale: timeline.timeScale
    // False holds the timeline still until it is moved on by hand.
    property alias timelineRunning: timeline.running

    // Continue: report the name stored so far, then take the typed one or refuse it.
    function submit() {
        App.logAccountDetailUserName(App.settings.username);
        const accepted = AccountName.acceptedName(root.text);
        if (accepted === "") {
            root.isShowEmptyTextAlert = true;
            return;
        }
        App.settings.username = accepted;
        // Without focus on a text field the input method puts its keyboard away.
        field.focus = false;
        root.continueAction();
    }

    onTextChanged: {
        if (root.isShowEmptyTextAlert && root.text !== "")
            root.isShowEmptyTextAlert = false;
    }

    RevealTimeline {
        id: timeline
        RevealCue {
            at: 200
            onTriggered: root.isAppears = true
        }
        RevealCue {
            at: 400
            onTriggered: root.isTextFieldAppear = true
        }
    }

    OnboardingStepBackground {
        anchors.fill: parent
    }

    // A tap outside the field puts the keyboard away.
    MouseArea {
        anchors.fill: parent
        Accessible.ignored: true
        onClicked: field.focus = false
    }

    // One centred column on a window wider than a phone, all of the width on a
    // phone; the background behind fills the window.
    Item {
        id: column

        anchors.horizontalCenter: parent.horizontalCenter
        width: Scaling.columnWidth(root.width)
        height: root.height

        Column {
            id: content

            anchors.top: parent.top
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.topMargin: Scaling.screenHeight < 812 ? Scaling.scaledSize(30) : Scaling.scaledSize(76)
            anchors.leftMargin: Scaling.scaledSize(16)
            anchors.rightMargin: Scaling.scaledSize(16)
            spacing: Scaling.scaledSize(40)

            Text {
                objectName: "heading"
                width: parent.width
                text: qsTr("What should\nwe call you?")
                font: TextStyles.title
                wrapMode: Text.WordWrap
                color: "white"
                opacity: root.isAppears ? 1 : 0
                transform: Translate { y: root.isAppears ? 0 : Scaling.scaledSize(20) }
                Behavior on opacity { SpringAnimation { spring: 10; damping: 0.65; epsilon: 0.01 } }
            }

            Column {
                width: parent.width
                spacing: Scaling.scaledSize(8)
                opacity: root.isTextFieldAppear ? 1 : 0
                Behavior on opacity { SpringAnimation { spring: 10; damping: 0.65; epsilon: 0.01 } }

                TextField {
                    id: field

                    objectName: "nameField"
                    width: parent.width
                    text: root.text
                    onTextChanged: root.text = text
                    placeholderText: qsTr("Type name ...")
                    placeholderTextColor: Qt.rgba(1, 1, 1, 0.5)
                    font: text === "" ? TextStyles.headingLight
                                      : TextStyles.heading
                    color: "white"
                    inputMethodHints: Qt.ImhLatinOnly | Qt.ImhNoPredictiveText
                    Accessible.name: qsTr("Your name")
                    leftPadding: 0
                    rightPadding: 0
                    background: Item {}
                    onAccepted: root.submit()
                }

                Rectangle {
                    objectName: "underline"
                    width: parent.width
                    height: 1
                    color: root.text !== "" ? ColorResource.appPurple : Qt.rgba(1, 1, 1, 0.2)
                }

                Text {
                    objectName: "emptyNameMessage"
                    visible: root.isShowEmptyTextAlert
                    text: qsTr("Please enter your name")
                    color: "red"
                    font: TextStyles.captionRegular
                    horizontalAlignment: Text.AlignLeft
                }
            }
        }

        ContinueButton {
            anchors.bottomMargin: field.activeFocus ? Scaling.scaledSize(16) : Scaling.scaledSize(6)
            onClicked: root.submit()
        }
    }
}
