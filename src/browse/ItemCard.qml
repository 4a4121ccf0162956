pragma ComponentBehavior: Bound

import QtQuick
import Velmo

// What the square and the wide item cards share: the artwork, a gradient that
// darkens its lower part, the text overlay, all clipped to a rounded rectangle
// that is also where a tap counts.
Item {
    id: root

    required property AudioStory audioStory
    property bool isFromCategory: false
    property bool isFromSubCategory: false

    signal tapped

    // Reached by Tab like a button, named as a listener would say it.
    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: ItemDuration.cardName(root.audioStory, App.settings.selectedGenderVoice)
    Accessible.focusable: true
    Accessible.onPressAction: root.tapped()
    Keys.onPressed: event => {
        if (event.key !== Qt.Key_Return && event.key !== Qt.Key_Enter && event.key !== Qt.Key_Space)
            return
        event.accepted = true
        if (!event.isAutoRepeat)
            root.tapped()
    }

    RemoteImage {
        anchors.fill: parent
        radius: 10
        Accessible.ignored: true
        url: root.audioStory ? root.audioStory.image : ""
    }
    Rectangle {
        anchors.fill: parent
        radius: 10
        gradient: Gradient {
            GradientStop { position: 0; color: Qt.rgba(0, 0, 0, 0) }
            GradientStop { position: 1; color: "black" }
        }
    }
    CommonInformationContainerView {
        anchors.fill: parent
        audioStory: root.audioStory
        isFromCategory: root.isFromCategory
        isFromSubCategory: root.isFromSubCategory
    }
    TapHandler {
        onTapped: root.tapped()
    }
    FocusRing {}
}
