pragma ComponentBehavior: Bound

import QtQuick
import Velmo

// Two flexible columns of square item cards, as the library tabs show them.
Grid {
    id: root

    property AudioStoryFilterModel audioStory
    property bool isFromSubCategory: false

    signal tapSelectedSleepModel(AudioStory audioStory)

    columns: 2
    columnSpacing: Scaling.scaledSize(16)
    rowSpacing: Scaling.scaledSize(16)

    Repeater {
        model: root.audioStory

        Item {
            id: cell

            required property AudioStory modelData

            width: (root.width - root.columnSpacing) / 2
            height: card.height

            HomeInfoSquareContainerView {
                id: card

                anchors.horizontalCenter: parent.horizontalCenter
                audioStory: cell.modelData
                isFromCategory: true
                isFromSubCategory: root.isFromSubCategory
                onTapped: root.tapSelectedSleepModel(cell.modelData)
            }
        }
    }
}
