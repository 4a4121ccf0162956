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

    Column {
        anchors.fill: parent
        anchors.topMargin: Scaling.screenHeight < 812 ? Scaling.scaledSize(30) : Scaling.scaledSize(76)
        spacing: Scaling.scaledSize(40)

        Column {
            width: parent.width

            Text {
                width: parent.width
                height: Scaling.scaledHeight(76)
                horizontalAlignment: Text.AlignHCenter
                text: qsTr("Sleep Better With\nProven Science")
                font: TextStyles.title
                color: "white"
                opacity: root.isShowText ? 1 : 0
                Behavior on opacity { SpringFade { damping: 13 / 20 } }
            }

            Text {
                width: parent.width
                height: Scaling.scaledHeight(19)
                horizontalAlignment: Text.AlignHCenter
                text: qsTr("great sleep = better days")
                font: TextStyles.body
                color: "white"
                opacity: root.isShowSubTitleText ? 1 : 0
                Behavior on opacity { SpringFade { damping: 15 / 20 } }
            }
        }

        Column {
            width: parent.width
            spacing: Scaling.scaledSize(47)

            AssetImage {
                anchors.horizontalCenter: parent.horizontalCenter
                width: parent.width - 2 * Scaling.scaledSize(16)
                height: width * 400 / 686
                name: "sleepBetterIcon"
                opacity: root.isShowImage ? 1 : 0
                Behavior on opacity { SpringFade { damping: 13 / 20 } }
            }

            OnboardingSleepBetterComponetView {
                x: Scaling.scaledSize(16)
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
                x: Scaling.scaledSize(16)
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
