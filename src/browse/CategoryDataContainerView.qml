pragma ComponentBehavior: Bound

import QtQuick
import Velmo

// The items of one category in two columns; the cards leave out the category's
// title, which the selected chip already shows.
Item {
    id: root

    property AudioStoryFilterModel audioStory
    property real columnSpacing: Scaling.scaledSize(16)

    signal tapSelectedSleepModel(AudioStory audioStory)

    implicitHeight: grid.height

    LibraryItemGrid {
        id: grid

        objectName: "categoryGrid"
        x: Scaling.scaledSize(16)
        width: root.width - 2 * Scaling.scaledSize(16)
        audioStory: root.audioStory
        isFromSubCategory: true
        columnSpacing: root.columnSpacing
        onTapSelectedSleepModel: item => root.tapSelectedSleepModel(item)
    }
}
