pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Window
import Velmo

// Remote artwork, stretched to its frame. The picture comes through the engine's
// network manager (disk cache) and Qt's pixmap cache (memory); an indeterminate
// progress indicator stands in until it is there, and stays for an empty, invalid
// or non-http(s) URL or a picture that cannot be loaded.
Item {
    id: root

    // The URL text of the artwork, as the catalogue gives it.
    property string url
    // Corner radius in points: the picture is clipped to a rounded rectangle.
    property real radius: 0
    // With a radius: the flattest the picture is stretched (width over height; 0
    // for any frame). A wider frame cuts the picture's top and bottom instead.
    property real widestAspect: 0
    readonly property alias status: picture.status
    readonly property bool loaded: picture.status === Image.Ready

    Image {
        id: picture

        anchors.fill: parent
        // Artwork: the card or screen around it says what it shows.
        Accessible.ignored: true
        source: root.radius > 0
                ? ImageResource.roundedRemoteUrl(root.url, root.radius * Screen.devicePixelRatio, root.widestAspect)
                : ImageResource.remoteUrl(root.url)
        sourceSize: root.radius > 0 && root.width > 0 && root.height > 0
                    ? Qt.size(Math.ceil(root.width * Screen.devicePixelRatio),
                              Math.ceil(root.height * Screen.devicePixelRatio))
                    : undefined
        fillMode: Image.Stretch
        asynchronous: true
        cache: true
        smooth: true
        visible: root.loaded
    }

    ActivityIndicator {
        anchors.centerIn: parent
        width: Math.min(24, root.width, root.height)
        height: width
        running: !root.loaded
        // Every card's picture loads: said once for the screen, not per card.
        Accessible.ignored: true
    }
}
