pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Window
import Velmo

// Flexible columns of square item cards, as the library tabs show them: two on a
// phone, as many more as a wider window has room for. Only the cards in and near
// the view exist, and a card scrolled away is reused for the one scrolled in, so a
// category of thousands builds a screenful of cards and asks for a screenful of
// artwork. Items put into it as children scroll with the cards.
//
// For the keyboard the grid is one Tab stop, its current card; the arrows move
// the current card along a row and between rows, in the same column.
GridView {
    id: root

    // The cards leave out the category's title, which the selected chip shows.
    property bool isFromSubCategory: false
    // Padding at the sides, and the space between columns and between rows.
    readonly property real sideMargin: Scaling.scaledSize(16)
    readonly property real gap: Scaling.scaledSize(16)
    readonly property real cardWidth: Scaling.scaledWidth(163)
    readonly property real cardHeight: Scaling.scaledHeight(163)
    readonly property int columns: Math.max(2, Math.floor((root.width - 2 * root.sideMargin + root.gap)
                                                          / (root.cardWidth + root.gap)))

    signal tapSelectedSleepModel(AudioStory audioStory)

    // A cell is a card's share of the row and the gap after it; the cells span all
    // but the leading padding, which each card adds to its place.
    cellWidth: (root.width - 2 * root.sideMargin + root.gap) / root.columns
    cellHeight: root.cardHeight + root.gap
    reuseItems: true
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    keyNavigationEnabled: false

    // What lies above the first row (see topMargin) can grow once the grid has
    // settled at its top, as a header's text is laid out: the grid stays at its top.
    property real settledTopMargin: 0
    onTopMarginChanged: {
        if (root.contentY <= root.originY - root.settledTopMargin + 0.5)
            root.contentY = root.originY - root.topMargin
        root.settledTopMargin = root.topMargin
    }

    // Brings the card at `index` into view and gives it the focus, which makes it
    // the current card (in this order: a card holding the focus stays a Tab stop).
    function focusCard(index: int): bool {
        if (index < 0 || index >= root.count)
            return false
        root.positionViewAtIndex(index, GridView.Contain)
        const cell = root.itemAtIndex(index)
        // The cell passes the focus on to its card.
        cell?.forceActiveFocus(Qt.TabFocusReason)
        return cell !== null
    }

    // Whether the keyboard is on one of the cards, not on a control above them.
    function cardHasFocus(): bool {
        return root.currentItem !== null && root.currentItem.activeFocus
    }

    // The control before the cards in the grid's content (a page's head above the
    // first row, see LibraryContainerView), where Up from the first row goes.
    function controlAbove(): Item {
        const card = root.Window.activeFocusItem
        const previous = card ? card.nextItemInFocusChain(false) : null
        for (let at = previous; at; at = at.parent) {
            if (at === root.contentItem)
                return previous
        }
        return null
    }

    Keys.onLeftPressed: event => {
        event.accepted = root.cardHasFocus() && root.currentIndex % root.columns > 0
                         && root.focusCard(root.currentIndex - 1)
    }
    Keys.onRightPressed: event => {
        event.accepted = root.cardHasFocus() && root.currentIndex % root.columns < root.columns - 1
                         && root.focusCard(root.currentIndex + 1)
    }
    Keys.onUpPressed: event => {
        if (!root.cardHasFocus()) {
            event.accepted = false
            return
        }
        if (root.currentIndex >= root.columns) {
            event.accepted = root.focusCard(root.currentIndex - root.columns)
            return
        }
        const above = root.controlAbove()
        event.accepted = above !== null
        above?.forceActiveFocus(Qt.TabFocusReason)
    }
    Keys.onDownPressed: event => {
        // From a control above the cards, Down enters the grid at its current card.
        event.accepted = root.cardHasFocus() ? root.focusCard(root.currentIndex + root.columns)
                                             : root.focusCard(Math.max(0, root.currentIndex))
    }

    delegate: FocusScope {
        id: cell

        required property AudioStory modelData
        required property int index

        width: root.cellWidth
        height: root.cellHeight

        HomeInfoSquareContainerView {
            id: card

            objectName: "gridCard"
            x: root.sideMargin + (root.cellWidth - root.gap - width) / 2
            audioStory: cell.modelData
            isFromCategory: true
            isFromSubCategory: root.isFromSubCategory
            // Tab stops at the current card only.
            activeFocusOnTab: cell.GridView.isCurrentItem
            focus: true
            onActiveFocusChanged: {
                if (card.activeFocus)
                    root.currentIndex = cell.index
            }
            onTapped: root.tapSelectedSleepModel(cell.modelData)
        }
    }
}
