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
    // The bottom part that the page dots and the next button cover.
    property real bottomInset: 0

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
        id: page

        anchors.fill: parent
        anchors.topMargin: Scaling.screenHeight < 812 ? 8 : Scaling.scaledSize(16)
        spacing: Scaling.scaledSize(16)

        AssetImage {
            // The page's width, unless the texts would then run under the controls:
            // a low window (a landscape desktop) gets a smaller picture instead.
            readonly property real fullHeight: page.width * 630 / 563
            readonly property real roomLeft: root.height - page.anchors.topMargin - root.bottomInset
                                             - title.implicitHeight - subTitle.implicitHeight - 3 * page.spacing

            anchors.horizontalCenter: parent.horizontalCenter
            height: Math.max(0, Math.min(fullHeight, roomLeft))
            width: height * 563 / 630
            name: root.image
            fillMode: Image.Stretch
        }

        Text {
            id: title

            objectName: "pageTitle"
            x: Scaling.scaledSize(16)
            width: parent.width - 2 * x
            horizontalAlignment: Text.AlignHCenter
            textFormat: Text.StyledText
            text: root.escaped(root.title) + "<font color=\"" + ColorResource.appPurple + "\">"
                  + root.escaped(root.titleSubText) + "</font>"
            font: TextStyles.title
            // A larger desktop text wraps; the picture above gives up the room.
            wrapMode: Text.WordWrap
            color: "white"
            opacity: root.isShowTitle ? 1 : 0
            Behavior on opacity { NumberAnimation { duration: 1200; easing.type: Easing.InOutQuad } }
        }

        Text {
            id: subTitle

            objectName: "pageSubTitle"
            x: Scaling.scaledSize(16)
            width: parent.width - 2 * x
            horizontalAlignment: Text.AlignHCenter
            text: root.subTitle
            font: TextStyles.body
            wrapMode: Text.WordWrap
            color: "white"
            opacity: root.isShowSubTitle ? 1 : 0
            Behavior on opacity { NumberAnimation { duration: 1200; easing.type: Easing.InOutQuad } }
        }
    }

    function escaped(text) {
        return text.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;").replace(/\n/g, "<br>");
    }
}
