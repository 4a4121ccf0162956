pragma ComponentBehavior: Bound

import QtQuick
import Velmo

// Flexible columns of square item cards, as the library tabs show them: two on a
// phone, as many more as a wider window has room for.
Grid {
    id: root

    property AudioStoryFilterModel audioStory
    property bool isFromSubCategory: false

    readonly property real cardWidth: Scaling.scaledWidth(163)

    signal tapSelectedSleepModel(AudioStory audioStory)

    columns: Math.max(2, Math.floor((root.width + root.columnSpacing) / (root.cardWidth + root.columnSpacing)))
    columnSpacing: Scaling.scaledSize(16)
    rowSpacing: Scaling.scaledSize(16)

    Repeater {
        model: root.audioStory

        Item {
            id: cell

            required property AudioStory modelData

            width: (root.width - root.columnSpacing * (root.columns - 1)) / root.columns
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
