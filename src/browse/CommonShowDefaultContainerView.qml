pragma ComponentBehavior: Bound

import QtQuick
import Velmo

// The head of a library tab's default page, scrolling with the grid below it:
// today's pick of the type, then the heading of the featured items.
Column {
    id: root

    property AudioStory dailyPickStory: null

    signal tapSelectedSleepModel(AudioStory audioStory)

    spacing: Scaling.scaledSize(24)
    leftPadding: Scaling.scaledSize(16)
    rightPadding: Scaling.scaledSize(16)
    // The space between the heading and the first row of cards.
    bottomPadding: Scaling.scaledSize(8)

    Column {
        width: root.width - root.leftPadding - root.rightPadding
        spacing: Scaling.scaledSize(8)

        Text {
            text: qsTr("Daily Pick for you")
            font: TextStyles.body
            color: "white"
        }

        BoundLoader {
            objectName: "dailyPickCard"
            width: parent.width
            active: root.dailyPickStory !== null
            visible: active
            sourceComponent: CategoryDailyPickContainerView {
                audiStory: root.dailyPickStory
                onTapped: root.tapSelectedSleepModel(root.dailyPickStory)
            }
        }
    }

    Text {
        text: qsTr("Top Pick")
        font: TextStyles.body
        color: "white"
    }
}
