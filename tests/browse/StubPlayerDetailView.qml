pragma ComponentBehavior: Bound

import QtQuick
import Velmo

// Stands in for the player screen: the library tabs push it with the item and
// listen for its back button.
Item {
    id: root

    required property AudioStory audioStory
    property bool asksForRating

    signal backButtonAction
}
