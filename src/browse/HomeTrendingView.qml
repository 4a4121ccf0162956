pragma ComponentBehavior: Bound

import QtQuick
import Velmo

// The trending row: its heading, then every trending item with its rank. Only the
// entries in sight are made before the row is first drawn; the rest follow in
// the frames after, in their order, and stay (the whole row is within the cache).
ListView {
    id: root

    required property AudioStoryListModel audioStories

    signal onTapSelectedSleepModel(AudioStory audioStory)

    width: parent ? parent.width : Scaling.scaledWidth(375)
    // As tall as an entry, or as the heading where a larger text makes it taller.
    height: Math.max(Scaling.scaledHeight(Scaling.isPadDevice ? 200 : 170), heading.height)
    orientation: ListView.Horizontal
    // The heading stands in the left margin and scrolls with the entries.
    leftMargin: Scaling.scaledSize(16) + heading.width + Scaling.scaledSize(32)
    rightMargin: Scaling.scaledSize(16)
    spacing: Scaling.scaledSize(16)
    // Wide enough for the whole row (from the count, not the content width it changes).
    cacheBuffer: Math.ceil(count * (Scaling.scaledWidth(209) + spacing))
    boundsBehavior: contentWidth + leftMargin + rightMargin > width ? Flickable.DragAndOvershootBounds
                                                                    : Flickable.StopAtBounds
    clip: true
    model: root.audioStories

    // A heading that grows (a new scale, a larger text) widens the margin it stands
    // in; a row the listener has not moved keeps its start, heading included, in view.
    property bool movedByListener: false
    onMovementStarted: root.movedByListener = true
    onLeftMarginChanged: {
        if (!root.movedByListener)
            root.contentX = root.originX - root.leftMargin
    }

    // Sized from its texts rather than by its own layout, which runs only at the
    // next polish: the row is placed by the heading's width at once.
    Column {
        id: heading

        objectName: "trendingHeading"
        parent: root.contentItem
        x: -width - Scaling.scaledSize(32)
        y: (root.height - height) / 2
        width: Math.max(title.implicitWidth, note.implicitWidth)
        height: title.implicitHeight + spacing + note.implicitHeight
        spacing: Scaling.scaledSize(4)

        Text {
            id: title
            text: qsTr("Trending\nNow")
            color: "white"
            font: TextStyles.heading
        }
        Text {
            id: note
            text: qsTr("New stories, music\n& meditations\nevery week")
            color: "white"
            font: TextStyles.footnote
        }
    }

    delegate: Item {
        id: slot

        required property AudioStory modelData
        required property int index

        width: entry.width
        height: entry.height

        HomeTrendingDetailContainerView {
            id: entry
            audioStory: slot.modelData
            index: slot.index + 1
            onTapped: {
                App.logEvent("homeTrandingTopicTap")
                root.onTapSelectedSleepModel(slot.modelData)
            }
        }
    }
}
