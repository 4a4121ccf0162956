pragma ComponentBehavior: Bound

import QtQuick
import Velmo

// One content page of the introduction: its picture, a heading whose second part is
// in the accent colour, and a body line; heading and body fade in one after the other
// each time the page comes on screen.
Item {
    id: root

    property string title: ""
    property string titleSubText: ""
    property string subTitle: ""
    property string image: ""
    // The page is the one on screen.
    property bool isCurrent: false
    property bool isShowTitle: false
    property bool isShowSubTitle: false

    onIsCurrentChanged: root.appear()
    Component.onCompleted: root.appear()

    function appear() {
        if (!root.isCurrent)
            return;
        root.isShowTitle = false;
        root.isShowSubTitle = false;
        timeline.restart();
    }

    RevealTimeline {
        id: timeline
        running: false
        RevealCue {
            at: 300
            onTriggered: root.isShowTitle = true
        }
        RevealCue {
            at: 900
            onTriggered: root.isShowSubTitle = true
        }
    }

    Column {
        anchors.fill: parent
        anchors.topMargin: Scaling.screenHeight < 812 ? 8 : Scaling.scaledSize(16)
        spacing: Scaling.scaledSize(16)

        AssetImage {
            width: parent.width
            height: width * 630 / 563
            name: root.image
            fillMode: Image.Stretch
        }

        Text {
            objectName: "pageTitle"
            x: Scaling.scaledSize(16)
            width: parent.width - 2 * x
            horizontalAlignment: Text.AlignHCenter
            textFormat: Text.StyledText
            text: root.escaped(root.title) + "<font color=\"" + ColorResource.appPurple + "\">"
                  + root.escaped(root.titleSubText) + "</font>"
            font: TextStyles.title
            color: "white"
            opacity: root.isShowTitle ? 1 : 0
            Behavior on opacity { NumberAnimation { duration: 1200; easing.type: Easing.InOutQuad } }
        }

        Text {
            objectName: "pageSubTitle"
            x: Scaling.scaledSize(16)
            width: parent.width - 2 * x
            horizontalAlignment: Text.AlignHCenter
            text: root.subTitle
            font: TextStyles.body
            color: "white"
            opacity: root.isShowSubTitle ? 1 : 0
            Behavior on opacity { NumberAnimation { duration: 1200; easing.type: Easing.InOutQuad } }
        }
    }

    function escaped(text) {
        return text.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;").replace(/\n/g, "<br>");
    }
}
