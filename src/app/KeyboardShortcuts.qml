pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import Velmo

// The window's keyboard shortcuts, in one place, and the overlay that lists them
// (? or F1). Keys that only one screen can interpret (Space and the arrows on the
// player, Escape in a sheet, the search or the account screen) stay with that
// screen. Fill the window with it, above the content.
Item {
    id: root

    // The main screen while it shows; the tab shortcuts do nothing without it.
    property MainView mainView: null
    property bool helpShown: false

    // What the overlay lists: the keys and what they do.
    readonly property var shortcuts: [
        [qsTr("Tab, Shift+Tab"), qsTr("Move between the controls")],
        [qsTr("Return, Space"), qsTr("Use the control with the focus")],
        [qsTr("Arrow keys"), qsTr("Move within tabs, chips, options and the time wheel")],
        [qsTr("Space"), qsTr("Play or pause, in the player")],
        [qsTr("Left, Right"), qsTr("Back or forward 15 seconds, in the player")],
        [qsTr("Up, Down"), qsTr("Volume up or down, in the player")],
        [qsTr("Hold Return"), qsTr("Unlock the player's controls")],
        [qsTr("Escape, Alt+Left"), qsTr("Go back, close a sheet or the search")],
        [qsTr("Ctrl+F"), qsTr("Search the stories, music or meditation")],
        [qsTr("Ctrl+1 … Ctrl+5"), qsTr("Home, Stories, Music, Meditation, Settings")],
        [qsTr("?"), qsTr("Show these shortcuts")],
        [qsTr("Ctrl+Q"), qsTr("Quit Velmo")]
    ]

    // The tabs and the search are the main screen's, and only while nothing covers
    // it: no sheet or prompt of a screen either.
    readonly property bool mainReachable: root.mainView !== null && root.mainView.navigationStack.depth === 1
                                          && !root.helpShown && !root.mainView.overlayShown

    function showTab(tab: int) {
        if (!root.mainReachable || root.mainView.ratingShown || root.mainView.thanksShown)
            return
        root.mainView.selectedTab = tab
    }

    function openSearch() {
        if (!root.mainReachable || root.mainView.selectedTab < 1 || root.mainView.selectedTab > 3)
            return
        root.mainView.isShowSearchView = true
    }

    Shortcut {
        sequence: "Ctrl+1"
        onActivated: root.showTab(0)
    }

    Shortcut {
        sequence: "Ctrl+2"
        onActivated: root.showTab(1)
    }

    Shortcut {
        sequence: "Ctrl+3"
        onActivated: root.showTab(2)
    }

    Shortcut {
        sequence: "Ctrl+4"
        onActivated: root.showTab(3)
    }

    Shortcut {
        sequence: "Ctrl+5"
        onActivated: root.showTab(4)
    }

    Shortcut {
        sequence: "Ctrl+F"
        onActivated: root.openSearch()
    }

    Shortcut {
        sequence: "Ctrl+Q"
        onActivated: root.Window.window.close()
    }

    Shortcut {
        sequences: ["?", "F1"]
        onActivated: root.helpShown = !root.helpShown
    }

    // The list of shortcuts, over everything until Escape, ? or a click.
    Rectangle {
        id: help

        objectName: "shortcutHelp"
        anchors.fill: parent
        visible: root.helpShown
        color: "#cc000000"
        Accessible.role: Accessible.Dialog
        Accessible.name: qsTr("Keyboard shortcuts")
        Keys.onEscapePressed: root.helpShown = false
        // The screen behind takes no keys while the list covers it.
        Keys.onPressed: event => event.accepted = true

        ModalFocus {
            active: root.helpShown
        }

        MouseArea {
            anchors.fill: parent
            Accessible.ignored: true
            onClicked: root.helpShown = false
        }

        Rectangle {
            anchors.centerIn: parent
            width: Math.min(parent.width - Scaling.scaledSize(32), Scaling.scaledSize(480))
            height: Math.min(parent.height - Scaling.scaledSize(32), list.implicitHeight + Scaling.scaledSize(40))
            radius: Scaling.scaledSize(16)
            color: "#1d1a45"
            border.color: "#33ffffff"
            clip: true

            Flickable {
                anchors.fill: parent
                anchors.margins: Scaling.scaledSize(20)
                contentHeight: list.implicitHeight
                boundsBehavior: Flickable.StopAtBounds
                // A list longer than the window scrolls inside the card's margins.
                clip: true

                Column {
                    id: list

                    width: parent.width
                    spacing: Scaling.scaledSize(10)

                    Label {
                        width: parent.width
                        color: "white"
                        font: TextStyles.bodyMedium
                        wrapMode: Text.WordWrap
                        text: qsTr("Keyboard shortcuts")
                    }

                    Repeater {
                        model: root.shortcuts

                        Row {
                            id: line

                            required property var modelData

                            width: list.width
                            spacing: Scaling.scaledSize(12)

                            Label {
                                width: line.width * 0.35
                                color: "white"
                                font: TextStyles.captionSemiBold
                                // A key combination wider than its column breaks inside it.
                                wrapMode: Text.Wrap
                                text: line.modelData[0]
                            }
                            Label {
                                width: line.width * 0.65 - line.spacing
                                color: "white"
                                font: TextStyles.captionRegular
                                wrapMode: Text.WordWrap
                                text: line.modelData[1]
                            }
                        }
                    }
                }
            }
        }
    }
}
