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
    }

    Row {
        width: parent.width
        spacing: Scaling.scaledSize(17)

        Repeater {
            model: ["Male", "Female"]

            VoiceButtonContainerView {
                required property string modelData

                width: (root.width - Scaling.scaledSize(17)) / 2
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
