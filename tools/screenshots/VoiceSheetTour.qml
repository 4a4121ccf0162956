pragma ComponentBehavior: Bound

import QtQuick
import Velmo

// The narrator-voice sheet as the settings open it: a gradient sheet with
// rounded corners along the bottom, over a dimmed stand-in for the settings list.
Item {
    id: root

    NightSky {
        anchors.fill: parent
    }

    Rectangle {
        anchors.fill: parent
        color: Qt.rgba(0, 0, 0, 0.4)
    }

    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.bottomMargin: -radius
        // As the settings size it: never shorter than its content.
        height: Math.max(root.height / 812 * 250, sheet.item ? sheet.item.implicitHeight : 0) + radius
        radius: 30
        gradient: Gradient {
            GradientStop { position: 0; color: "black" }
            GradientStop { position: 1; color: ColorResource.linearBackground }
        }

        Loader {
            id: sheet

            anchors.fill: parent
            source: "qrc:/Velmo/voice/NarratorVoiceSheetView.qml"
        }
    }
}
