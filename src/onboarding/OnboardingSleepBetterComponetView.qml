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

    spacing: Scaling.scaledSize(12)

    AssetImage {
        name: root.image
        width: Scaling.scaledSize(48)
        height: Scaling.scaledSize(48)
    }

    Column {
        spacing: Scaling.scaledSize(4)

        Text {
            text: root.title
            font: TextStyles.bodyRegular
            color: "white"
        }

        Text {
            visible: !root.isSingleLine
            text: root.subTitleFirstLine
            font: TextStyles.body
            color: "white"
        }

        // The figure follows the line's last words, in the regular weight and the accent colour.
        Row {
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
    }
}
