pragma ComponentBehavior: Bound

import QtQuick
import Velmo

// A statistic of the sleep-science page: an emblem, a title, and a body whose figure
// is in the accent colour.
Row {
    id: root

    property string image: ""
    property string title: ""
    property string subTitleFirstLine: ""
    property string subTitleSecondLine: ""
    property string persentageText: ""
    property bool isSingleLine: false
    // A larger desktop text wraps the body as one paragraph instead of its two set lines.
    readonly property bool wrapsBody: TextStyles.textScale > 1

    spacing: Scaling.scaledSize(12)

    AssetImage {
        id: emblem
        name: root.image
        width: Scaling.scaledSize(48)
        height: Scaling.scaledSize(48)
    }

    Column {
        width: root.width - emblem.width - root.spacing
        spacing: Scaling.scaledSize(4)

        Text {
            width: parent.width
            text: root.title
            font: TextStyles.bodyRegular
            wrapMode: Text.WordWrap
            color: "white"
        }

        Text {
            visible: !root.isSingleLine && !root.wrapsBody
            text: root.subTitleFirstLine
            font: TextStyles.body
            color: "white"
        }

        // The figure follows the line's last words, in the regular weight and the accent colour.
        Row {
            visible: !root.wrapsBody

            Text {
                // A trailing space would not count in the width; a no-break space does.
                text: (root.isSingleLine ? root.subTitleFirstLine : root.subTitleSecondLine).replace(/ $/, "\u00a0")
                font: TextStyles.body
                color: "white"
            }
            Text {
                objectName: "figure"
                text: root.persentageText
                font: TextStyles.bodyRegular
                color: ColorResource.appPurple
            }
        }

        Text {
            visible: root.wrapsBody
            width: parent.width
            wrapMode: Text.WordWrap
            textFormat: Text.StyledText
            text: root.escaped((root.isSingleLine ? root.subTitleFirstLine
                                                  : root.subTitleFirstLine.trim() + " " + root.subTitleSecondLine).trim())
                  + " <font color=\"" + ColorResource.appPurple + "\">" + root.escaped(root.persentageText.trim())
                  + "</font>"
            font: TextStyles.body
            color: "white"
        }
    }

    function escaped(text: string): string {
        return text.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;")
    }
}
