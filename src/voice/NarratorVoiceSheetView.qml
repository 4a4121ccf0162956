pragma ComponentBehavior: Bound

import QtQuick
import Velmo

// The narrator-voice sheet of the settings: the stored voice highlighted, a tap
// on a voice previews it, Save keeps the highlighted one; closing keeps the old.
Item {
    id: root

    readonly property alias selection: selection

    signal closeAction

    implicitHeight: content.y + content.height + Scaling.scaledSize(16)

    VoiceSelection {
        id: selection

        settings: App.settings
        backend: App.samplePlayerBackend
        screen: VoiceSelection.NarratorVoiceSheet
    }

    Component.onCompleted: {
        selection.showStoredVoice()
        selection.setupPreviewSession()
        selection.loadVoiceSamples()
    }

    Column {
        id: content

        anchors.top: parent.top
        anchors.topMargin: Scaling.scaledSize(32)
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: Scaling.scaledSize(16)
        anchors.rightMargin: Scaling.scaledSize(16)
        spacing: Scaling.scaledSize(24)

        Item {
            width: parent.width
            height: Math.max(title.height, Scaling.scaledSize(24))

            Text {
                id: title

                anchors.left: parent.left
                anchors.right: closeButton.left
                anchors.rightMargin: Scaling.scaledSize(8)
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("Select Narration Voice")
                font: TextStyles.heading
                color: "white"
                // Onto a second line, clear of the close button, when it is too wide.
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
            }

            AssetImage {
                id: closeButton

                objectName: "closeButton"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                anchors.verticalCenterOffset: -Scaling.scaledSize(6)
                width: Scaling.scaledSize(24)
                height: Scaling.scaledSize(24)
                name: "closeIcon"

                Pressable {
                    anchors.fill: parent
                    Accessible.name: qsTr("Close")
                    onActivated: root.closeAction()
                }
            }
        }

        NarrationVoiceView {
            id: narration

            width: parent.width
            selectedGender: selection.selectedGender
            onAction: selection.selectVoice(narration.selectedGender)
        }

        CustomButtonStyle {
            objectName: "saveButton"
            width: parent.width
            text: qsTr("Save")
            onClicked: {
                selection.saveSelectedVoice()
                root.closeAction()
            }
        }
    }
}
