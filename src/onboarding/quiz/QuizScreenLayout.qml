pragma ComponentBehavior: Bound

import QtQuick
import Velmo

// What every quiz step shows: the black-to-indigo background, the two-line
// heading, the option list, and "Continue", which appears once an option is
// chosen. The steps fill in the heading and the options and handle Continue.
Item {
    id: root

    property string headingFirstLine
    property string headingSecondLine
    property alias items: list.items
    property alias selected: list.selected
    property alias isShowImage: list.isShowImage
    property alias isFromURL: list.isFromURL
    readonly property alias list: list

    signal continueClicked

    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0; color: "black" }
            GradientStop { position: 1; color: ColorResource.linearBackground }
        }
    }

    // One centred column on a window wider than a phone, all of the width on a
    // phone; the background behind fills the window.
    Item {
        id: column

        anchors.horizontalCenter: parent.horizontalCenter
        width: Scaling.columnWidth(root.width)
        height: root.height

        Item {
            id: heading

            anchors.top: parent.top
            anchors.topMargin: Scaling.scaledSize(76)
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.leftMargin: Scaling.scaledSize(16)
            anchors.rightMargin: Scaling.scaledSize(16)
            // Two lines of the title; a larger desktop text may wrap them onto more.
            height: TextStyles.textScale > 1 ? Math.max(Scaling.scaledHeight(76), headingLines.implicitHeight)
                                             : Scaling.scaledHeight(76)

            Column {
                id: headingLines
                anchors.centerIn: parent
                width: parent.width
                spacing: Scaling.scaledSize(-4)

                Repeater {
                    model: [root.headingFirstLine, root.headingSecondLine]

                    Text {
                        required property string modelData

                        width: parent.width
                        text: modelData
                        font: TextStyles.title
                        color: "white"
                        horizontalAlignment: Text.AlignHCenter
                        // A line wider than the screen shrinks rather than leave the margins;
                        // a larger desktop text keeps its size and wraps instead.
                        fontSizeMode: TextStyles.textScale > 1 ? Text.FixedSize : Text.HorizontalFit
                        minimumPixelSize: Math.floor(Scaling.scaledFontSize(32) * 0.7)
                        wrapMode: Text.WordWrap
                    }
                }
            }
        }

        // Long category lists scroll above the button instead of running under it.
        Flickable {
            anchors.top: heading.bottom
            anchors.topMargin: Scaling.scaledSize(24)
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.leftMargin: Scaling.scaledSize(16)
            anchors.rightMargin: Scaling.scaledSize(16)
            anchors.bottom: continueButton.top
            anchors.bottomMargin: Scaling.scaledSize(16)
            contentHeight: list.height
            boundsBehavior: Flickable.StopAtBounds
            interactive: contentHeight > height
            clip: true

            EnumQuizListView {
                id: list

                width: parent.width
            }
        }

        ContinueButton {
            id: continueButton

            enabled: root.selected !== null && root.selected !== undefined
            opacity: enabled ? 1 : 0
            onClicked: root.continueClicked()

            Behavior on opacity {
                NumberAnimation { duration: 1000; easing.type: Easing.OutQuad }
            }
        }
    }
}
