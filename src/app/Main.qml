pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import Velmo

// The one window: phone-sized by default, resizable, always dark.
ApplicationWindow {
    id: root

    width: 390
    height: 844
    // Where it opens and the smallest it may get on a small screen: WindowPlacement.
    minimumWidth: 360
    minimumHeight: 640
    visible: true
    title: qsTr("Velmo")
    color: "#0b0a1f"

    palette {
        window: "#0b0a1f"
        windowText: "white"
        base: "#17153a"
        text: "white"
        button: "#2a2560"
        buttonText: "white"
        highlight: "#7b6cf6"
        highlightedText: "white"
        placeholderText: "#80ffffff"
    }
    font.family: "Lexend"
    // This window is "the screen" the layout scales to.
    Component.onCompleted: ScreenScale.window = root

    // The ambient sky stands still when the listener, or the desktop, asks for less motion.
    Binding {
        target: Motion
        property: "reduced"
        value: App.settings.reduceMotion || App.desktopMotionPreference.reduced
    }

    ContentView {
        id: content

        anchors.fill: parent
    }

    KeyboardShortcuts {
        anchors.fill: parent
        mainView: content.mainView
    }
}
