pragma ComponentBehavior: Bound

import QtQuick
import Velmo

// The introduction's sleep-science page: a heading, a picture and two statistics,
// springing in one after the other each time the page comes on screen.
Item {
    id: root

    property bool isCurrent: false
    property bool isShowText: false
    property bool isShowSubTitleText: false
    property bool isShowImage: false
    property bool isShowInfoFirst: false
    property bool isShowSecondInfo: false
    // The bottom part that the page dots and the next button cover.
    property real bottomInset: 0

    onIsCurrentChanged: root.appear()
    Component.onCompleted: root.appear()

    function appear() {
        if (!root.isCurrent)
            return;
        root.isShowText = false;
        root.isShowSubTitleText = false;
        root.isShowImage = false;
        root.isShowInfoFirst = false;
        root.isShowSecondInfo = false;
        timeline.restart();
    }

    RevealTimeline {
        id: timeline
        running: false
        RevealCue {
            at: 300
            onTriggered: root.isShowText = true
        }
        RevealCue {
            at: 500
            onTriggered: root.isShowSubTitleText = true
        }
        RevealCue {
            at: 700
            onTriggered: root.isShowImage = true
        }
        RevealCue {
            at: 900
            onTriggered: root.isShowInfoFirst = true
        }
        RevealCue {
            at: 1100
            onTriggered: root.isShowSecondInfo = true
        }
    }

    // A fade on a spring (mass 1, stiffness 100; `damping` as given).
    component SpringFade: SpringAnimation {
        spring: 10
        mass: 1
        epsilon: 0.005
    }

    // Larger desktop text may need more than the window's height: the page then
    // scrolls above the page dots.
    Flickable {
        id: scroller

        objectName: "sciencePage"
        width: parent.width
        height: TextStyles.textScale > 1 ? parent.height - root.bottomInset - Scaling.scaledSize(8) : parent.height
        clip: TextStyles.textScale > 1
        contentWidth: width
        contentHeight: page.topMargin + page.implicitHeight
        flickableDirection: Flickable.VerticalFlick
        interactive: TextStyles.textScale > 1 && contentHeight > height
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: page

            readonly property real topMargin: Scaling.screenHeight < 812 ? Scaling.scaledSize(30)
                                                                         : Scaling.scaledSize(76)

            y: page.topMargin
            width: scroller.width
            spacing: Scaling.scaledSize(40) / TextStyles.textScale

            Column {
                id: heading

                width: parent.width

                Text {
                    x: Scaling.scaledSize(16)
                    width: parent.width - 2 * x
                    // Two lines, at least; a low window or a larger desktop text may need more.
                    height: Math.max(Scaling.scaledHeight(76), implicitHeight)
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    text: qsTr("Sleep Better With\nProven Science")
                    font: TextStyles.title
                    color: "white"
                    opacity: root.isShowText ? 1 : 0
                    Behavior on opacity { SpringFade { damping: 13 / 20 } }
                }

                Text {
                    x: Scaling.scaledSize(16)
                    width: parent.width - 2 * x
                    height: Math.max(Scaling.scaledHeight(19), implicitHeight)
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    text: qsTr("great sleep = better days")
                    font: TextStyles.body
                    color: "white"
                    opacity: root.isShowSubTitleText ? 1 : 0
                    Behavior on opacity { SpringFade { damping: 15 / 20 } }
                }
            }

            Column {
                id: facts

                width: parent.width
                spacing: Scaling.scaledSize(47) / TextStyles.textScale

                AssetImage {
                    // The page's width, unless the statistics would then run under the
                    // controls: larger text gets a smaller picture instead.
                    readonly property real fullHeight: (parent.width - 2 * Scaling.scaledSize(16)) * 400 / 686
                    readonly property real roomLeft: scroller.height - page.topMargin - heading.height
                                                     - page.spacing - firstFact.height - secondFact.height
                                                     - 3 * facts.spacing

                    anchors.horizontalCenter: parent.horizontalCenter
                    height: TextStyles.textScale > 1 ? Math.max(fullHeight / 3, Math.min(fullHeight, roomLeft))
                                                     : fullHeight
                    width: height * 686 / 400
                    name: "sleepBetterIcon"
                    opacity: root.isShowImage ? 1 : 0
                    Behavior on opacity { SpringFade { damping: 13 / 20 } }
                }

                OnboardingSleepBetterComponetView {
                    id: firstFact
                    x: Scaling.scaledSize(16)
                    width: parent.width - 2 * x
                    image: "univerCityIcon"
                    title: qsTr("Sleep Restores Your Brain")
                    subTitleFirstLine: Scaling.isPadDevice ? qsTr("People who follow a steady bedtime improve focus")
                                                           : qsTr("People who follow a steady bedtime")
                    subTitleSecondLine: Scaling.isPadDevice ? qsTr("by up to ") : qsTr("improve focus by up to ")
                    persentageText: "65%"
                    isSingleLine: false
                    opacity: root.isShowInfoFirst ? 1 : 0
                    Behavior on opacity { SpringFade { damping: 15 / 20 } }
                }

                OnboardingSleepBetterComponetView {
                    id: secondFact
                    x: Scaling.scaledSize(16)
                    width: parent.width - 2 * x
                    image: "harvardUniversityIcon"
                    title: qsTr("Sleep Balances Your Mood")
                    subTitleFirstLine: Scaling.isPadDevice ? qsTr("Quality sleep reduces stress hormones by")
                                                           : qsTr("Quality sleep reduces stress ")
                    subTitleSecondLine: Scaling.isPadDevice ? "" : qsTr("hormones by ")
                    persentageText: "30% "
                    isSingleLine: Scaling.isPadDevice
                    opacity: root.isShowSecondInfo ? 1 : 0
                    Behavior on opacity { SpringFade { damping: 15 / 20 } }
                }
            }
        }
    }
}
