pragma ComponentBehavior: Bound

import QtQuick
import Velmo

// The end of the account flow: four steps run one after the other, two seconds
// each, while listeners' reviews show below; Continue opens once all are done.
Item {
    id: root

    signal continueAction()

    property bool isShowTitle: false
    property bool isShowPersonlizeView: false
    property bool isShowRateView: false
    readonly property var stepTitles: [qsTr("Analyzing Your Answers"), qsTr("Understanding Concerns"),
        qsTr("Setting Up Preferences"), qsTr("Creating Customized Content")]
    property var states: [StepRowView.Active, StepRowView.Pending, StepRowView.Pending, StepRowView.Pending]
    property bool isFinishPersinalizong: false
    property alias timeScale: timeline.timeScale
    // False holds the timeline still until it is moved on by hand.
    property alias timelineRunning: timeline.running
    property alias timeline: timeline

    // Step i becomes active and the one before it done.
    function activate(index) {
        const next = root.states.slice();
        if (index > 0)
            next[index - 1] = StepRowView.Done;
        next[index] = StepRowView.Active;
        root.states = next;
    }

    function finishSteps() {
        const next = root.states.slice();
        next[next.length - 1] = StepRowView.Done;
        root.states = next;
        root.isFinishPersinalizong = true;
    }

    // The run starts at 0.5 s with the list and gives each step 2 s.
    RevealTimeline {
        id: timeline
        RevealCue {
            at: 300
            onTriggered: root.isShowTitle = true
        }
        RevealCue {
            at: 500
            onTriggered: {
                root.isShowPersonlizeView = true;
                root.activate(0);
            }
        }
        RevealCue {
            at: 700
            onTriggered: root.isShowRateView = true
        }
        RevealCue {
            at: 2500
            onTriggered: root.activate(1)
        }
        RevealCue {
            at: 4500
            onTriggered: root.activate(2)
        }
        RevealCue {
            at: 6500
            onTriggered: root.activate(3)
        }
        RevealCue {
            at: 8500
            onTriggered: root.finishSteps()
        }
    }

    component Spring: NumberAnimation {
        duration: 500 * root.timeScale
        easing.type: Easing.OutCubic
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
                spacing: Scaling.scaledSize(32)

                Text {
                    x: Scaling.scaledSize(16)
                    width: parent.width - 2 * x
                    text: qsTr("Personalizing \nyour sleep...")
                    font: TextStyles.title
                    wrapMode: Text.WordWrap
                    // A larger desktop text wraps the heading; a word wider than the
                    // screen shrinks just enough to fit.
                    fontSizeMode: TextStyles.textScale > 1 ? Text.HorizontalFit : Text.FixedSize
                    minimumPixelSize: Math.floor(Scaling.scaledFontSize(32) * 0.5)
                    color: "white"
                    opacity: root.isShowTitle ? 1 : 0
                    Behavior on opacity { Spring {} }
                }

                Column {
                    x: Scaling.scaledSize(16)
                    width: parent.width - 2 * x
                    spacing: Scaling.scaledSize(20)
                    opacity: root.isShowPersonlizeView ? 1 : 0
                    Behavior on opacity { Spring {} }

                    Repeater {
                        model: root.stepTitles
                        StepRowView {
                            required property int index
                            required property string modelData
                            objectName: "stepRow" + index
                            width: parent.width
                            title: modelData
                            stepState: root.states[index]
                            timeScale: root.timeScale
                        }
                    }
                }

                Column {
                    width: parent.width
                    spacing: Scaling.scaledSize(16)
                    opacity: root.isShowRateView ? 1 : 0
                    Behavior on opacity { Spring {} }

                    Text {
                        x: Scaling.scaledSize(16)
                        width: parent.width - 2 * x
                        text: qsTr("Trusted by 598,432 users")
                        wrapMode: Text.WordWrap
                        font: TextStyles.bodyRegular
                        color: "white"
                    }

                    ListView {
                        width: parent.width
                        height: Scaling.screenHeight < 812 ? Scaling.scaledSize(180) : Scaling.scaledSize(202)
                        orientation: ListView.Horizontal
                        spacing: Scaling.scaledSize(16)
                        leftMargin: Scaling.scaledSize(16)
                        rightMargin: Scaling.scaledSize(16)
                        boundsBehavior: Flickable.StopAtBounds
                        // The reviews pass under the column's edges, not beyond them.
                        clip: true
                        model: ["loaderUserReview1", "loaderUserReview2", "loaderUserReview3"]
                        delegate: AssetImage {
                            required property string modelData
                            name: modelData
                            height: ListView.view.height
                            width: height * 840 / 606
                            fillMode: Image.Stretch
                        }
                    }
                }
            }
        }

        ContinueButton {
            id: continueButton

            enabled: root.isFinishPersinalizong
            onClicked: root.continueAction()
        }
    }
}
