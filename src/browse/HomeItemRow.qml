pragma ComponentBehavior: Bound

import QtQuick
import Velmo

// One themed row of the home feed: its title over a horizontal strip of cards.
// A tap reports the row's event, then opens the item.
Column {
    id: root

    required property string title
    required property AudioStoryListModel audioStories
    // How many of the items the row shows; -1 for all of them. A window wider
    // than that many cards shows as many more as fill its width.
    property int limit: -1
    property bool wideCards: false
    property string event: ""
    // Whether the row makes its cards yet. A row below the first screenful waits
    // for the window's first frame: the window shows sooner, and the cards are
    // made long before a scroll reaches them.
    property bool makesCards: true

    readonly property real cardWidth: Scaling.scaledWidth(root.wideCards ? 180 : 150)
    readonly property int cardsAcross: Math.ceil((root.width - Scaling.scaledSize(16))
                                                 / (root.cardWidth + Scaling.scaledSize(16)))

    signal onTapSelectedSleepModel(AudioStory audioStory)

    AudioStoryFilterModel {
        id: shownStories

        source: root.makesCards ? root.audioStories : null
        limit: root.limit < 0 ? -1 : Math.max(root.limit, root.cardsAcross)
    }

    width: parent ? parent.width : Scaling.scaledWidth(375)
    spacing: Scaling.scaledSize(7)

    Text {
        x: Scaling.scaledSize(16)
        width: parent.width - 2 * Scaling.scaledSize(16)
        text: root.title
        color: "white"
        font: TextStyles.body
    }

    // Only the cards in sight are made before the row is first drawn; the rest
    // follow in the frames after, in their order, and stay (the whole row is
    // within the cache), so Tab and screen readers still find every card.
    ListView {
        id: cards

        objectName: "rowCards"
        width: parent.width
        height: root.wideCards ? Scaling.scaledHeight(Scaling.isPadDevice ? 130 : 120) : Scaling.scaledHeight(150)
        orientation: ListView.Horizontal
        leftMargin: Scaling.scaledSize(16)
        rightMargin: Scaling.scaledSize(16)
        spacing: Scaling.scaledSize(16)
        // Wide enough for the whole row (from the count, not the content width it changes).
        cacheBuffer: Math.ceil(count * (root.cardWidth + spacing))
        boundsBehavior: contentWidth + leftMargin + rightMargin > width ? Flickable.DragAndOvershootBounds
                                                                        : Flickable.StopAtBounds
        clip: true
        model: shownStories

        delegate: BoundLoader {
            id: card

            required property AudioStory modelData

            sourceComponent: root.wideCards ? wideCard : squareCard

            Component {
                id: squareCard
                HomeInfoSquareContainerView {
                    audioStory: card.modelData
                    onTapped: root.select(card.modelData)
                }
            }
            Component {
                id: wideCard
                HomeRectangleContinerInfoView {
                    audioStory: card.modelData
                    onTapped: root.select(card.modelData)
                }
            }
        }
    }

    function select(story: AudioStory) {
        if (root.event !== "")
            App.logEvent(root.event)
        root.onTapSelectedSleepModel(story)
    }
}
