pragma ComponentBehavior: Bound

import QtQuick
import Velmo

// A panel that slides up from the bottom edge, black into the evening blue. A tap
// above the panel closes it, as a platform sheet does; with `dragCloseFraction`
// the panel follows a finger pulling it down and closes once pulled past that
// share of its height. Fill the screen with it; its children go on the panel,
// which a wide window shows centred at a column's width.
//     BottomSheet { anchors.fill: parent; panelHeight: 402; Column { … } }
Item {
    id: root

    property bool shown: false
    // The height showing above the bottom edge once open.
    property real panelHeight: 0
    // Rounded top corners; the rounding below the edge stays out of sight.
    property real cornerRadius: 0
    // How dark the screen above the panel gets while it is open (0: not at all).
    property real scrimOpacity: 0
    property bool showsClouds: true
    // 0: the panel does not follow a finger.
    property real dragCloseFraction: 0
    property int slideDuration: 250
    property string panelName
    // How far the panel follows a finger pulling it down.
    property real dragOffset: 0
    // Set while the panel slides away, so that it stays visible until it is gone.
    property bool closing: false

    readonly property alias panel: panel
    default property alias content: panel.data

    function open() { root.shown = true }
    function close() { root.shown = false }

    onShownChanged: {
        if (!root.shown)
            root.closing = panel.y < root.height
    }

    // A hidden sheet that moves because its parent was resized stays hidden.
    visible: root.shown || (root.closing && slide.running)

    // A modal panel for screen readers; the keys go into it while it is open, and
    // Escape or Alt+Left close it as a tap above it does. No key goes on to the
    // screen behind (Space or the arrows on the player beneath).
    Accessible.role: Accessible.Dialog
    Keys.onPressed: event => {
        event.accepted = true
        if (event.key === Qt.Key_Escape || event.key === Qt.Key_Back
                || (event.key === Qt.Key_Left && (event.modifiers & Qt.AltModifier)))
            root.close()
    }

    ModalFocus {
        active: root.shown
    }

    Rectangle {
        anchors.fill: parent
        color: "black"
        visible: root.scrimOpacity > 0
        opacity: root.shown ? root.scrimOpacity : 0
        Behavior on opacity { NumberAnimation { duration: 250 } }
    }

    MouseArea {
        anchors.fill: parent
        enabled: root.shown
        // Closing by a tap above the panel; keys and readers close it otherwise.
        Accessible.ignored: true
        onClicked: mouse => {
            if (mouse.y < panel.y)
                root.close()
        }
    }

    Rectangle {
        id: panel

        objectName: root.panelName
        // As wide as the screen up to a column's width, centred on a wider one.
        width: Scaling.columnWidth(parent.width)
        x: (parent.width - width) / 2
        height: root.panelHeight + root.cornerRadius
        y: root.shown ? root.height - root.panelHeight + root.dragOffset : root.height
        radius: root.cornerRadius
        clip: root.cornerRadius === 0
        gradient: Gradient {
            GradientStop { position: 0; color: "black" }
            GradientStop { position: 1; color: ColorResource.linearBackground }
        }

        Behavior on y {
            enabled: !drag.active
            NumberAnimation {
                id: slide
                duration: root.slideDuration
                easing.type: Easing.OutCubic
                onRunningChanged: {
                    if (!running)
                        root.closing = false
                }
            }
        }

        AssetImage {
            visible: root.showsClouds
            width: parent.width
            height: Scaling.scaledHeight(317)
            y: -Scaling.scaledSize(180)
            name: "cloudBackground"
            Accessible.ignored: true
            fillMode: Image.Stretch
            opacity: 0.5
        }

        DragHandler {
            id: drag

            enabled: root.dragCloseFraction > 0
            target: null
            xAxis.enabled: false
            onTranslationChanged: root.dragOffset = Math.max(0, drag.translation.y)
            onActiveChanged: {
                if (drag.active)
                    return
                if (root.dragOffset > root.panelHeight * root.dragCloseFraction)
                    root.close()
                root.dragOffset = 0
            }
        }
    }
}
