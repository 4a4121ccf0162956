pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Velmo

// The one way a screen shows the player: pushed onto the main screen's navigation
// stack with the item, popped again by its back button. Only listens begun on the
// home screen may lead to the rating prompt (`asksForRating`).
QtObject {
    id: root

    property StackView navigationStack: null
    // The player screen, pushed with the item.
    property url playerSource: "qrc:/Velmo/playback/SleepPlayerDetailView.qml"

    // The player's back button took it away (null: it could not be shown).
    signal closed(Item player)

    // The pushed player, or null when there is no stack or the screen failed.
    function open(story: AudioStory, asksForRating: bool): Item {
        if (!root.navigationStack)
            return null
        const player = root.navigationStack.push(root.playerSource,
                                                 { audioStory: story, asksForRating: asksForRating })
        if (!player) {
            console.warn("The player screen could not be opened:", root.playerSource)
            root.closed(null)
            return null
        }
        player.backButtonAction.connect(() => root.close(player))
        return player
    }

    function close(player: Item) {
        if (player && root.navigationStack && root.navigationStack.currentItem === player)
            root.navigationStack.pop()
        root.closed(player)
    }
}
