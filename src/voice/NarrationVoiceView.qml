pragma ComponentBehavior: Bound

import QtQuick
import Velmo

// "Narration Voice" with one button per voice, side by side. A tap makes that
// voice the selected one and then runs the owner's action (save, preview).
Column {
    id: root

    // The raw value of the chosen voice ("Male", "Female").
    property string selectedGender

    signal action

    spacing: Scaling.scaledSize(8)

    Text {
        width: parent.width
        text: qsTr("Narration Voice")
        font: TextStyles.body
        color: "white"
        wrapMode: Text.Wrap
    }

    // Side by side while both names fit on one line there; one above the other
    // when a larger desktop text makes a name too wide.
    Grid {
        id: buttons

        readonly property real halfWidth: (root.width - buttons.columnSpacing) / 2
        readonly property bool sideBySide: {
            for (let i = 0; i < voices.count; ++i) {
                const button = voices.itemAt(i) as VoiceButtonContainerView
                if (button && button.oneLineWidth > buttons.halfWidth)
                    return false
            }
            return true
        }

        width: parent.width
        columns: buttons.sideBySide ? 2 : 1
        columnSpacing: Scaling.scaledSize(17)
        rowSpacing: Scaling.scaledSize(8)

        Repeater {
            id: voices

            model: ["Male", "Female"]

            VoiceButtonContainerView {
                required property string modelData

                width: buttons.sideBySide ? buttons.halfWidth : root.width
                title: qsTranslate("Gender", modelData)
                isSelected: root.selectedGender === modelData
                onAction: {
                    root.selectedGender = modelData
                    root.action()
                }
            }
        }
    }
}
