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

    RemoteImage {
        anchors.fill: parent
        radius: 10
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
}
