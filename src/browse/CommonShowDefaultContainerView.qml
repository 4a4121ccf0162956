pragma ComponentBehavior: Bound

import QtQuick
import Velmo

// The default page of a library tab: today's pick of the type, then the featured
// items in two columns.
Column {
    id: root

    property AudioStory dailyPickStory: null
    property AudioStoryFilterModel audioStory
    property real columnSpacing: Scaling.scaledSize(16)

    signal tapSelectedSleepModel(AudioStory audioStory)

    spacing: Scaling.scaledSize(24)
    leftPadding: Scaling.scaledSize(16)
    rightPadding: Scaling.scaledSize(16)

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

    Column {
        width: root.width - root.leftPadding - root.rightPadding
        spacing: Scaling.scaledSize(8)

        Text {
            text: qsTr("Top Pick")
            font: TextStyles.body
            color: "white"
        }

        LibraryItemGrid {
            objectName: "defaultGrid"
            width: parent.width
            audioStory: root.audioStory
            columnSpacing: root.columnSpacing
            onTapSelectedSleepModel: item => root.tapSelectedSleepModel(item)
        }
    }
}
