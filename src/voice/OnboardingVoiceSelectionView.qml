pragma ComponentBehavior: Bound

import QtQuick
import Velmo

// The onboarding's voice step: both narrators to hear and choose from. Continue
// keeps the chosen voice; it stays dimmed and disabled until one is chosen.
Item {
    id: root

    readonly property alias selection: selection

    signal continueAction

    VoiceSelection {
        id: selection

        settings: App.settings
        backend: App.samplePlayerBackend
        screen: VoiceSelection.OnboardingVoiceSelection
    }

    Component.onCompleted: {
        selection.setupPreviewSession()
        selection.loadVoiceSamples()
    }

    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0; color: "black" }
            GradientStop { position: 1; color: ColorResource.linearBackground }
        }
    }

    // One centred column on a window wider than a phone, all of the width on a
    // phone; the background behind fills the window.
    Item {
        id: column

        anchors.horizontalCenter: parent.horizontalCenter
        width: Scaling.columnWidth(root.width)
        height: root.height

        // What a larger desktop text makes taller than the screen scrolls above the button.
        Flickable {
            anchors.top: parent.top
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: continueButton.top
            contentHeight: content.y + content.height + Scaling.scaledSize(16)
            boundsBehavior: Flickable.StopAtBounds
            interactive: contentHeight > height
            clip: interactive

            Column {
                id: content

                anchors.top: parent.top
                anchors.topMargin: Scaling.scaledSize(76)
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.leftMargin: Scaling.scaledSize(16)
                anchors.rightMargin: Scaling.scaledSize(16)
                spacing: Scaling.scaledSize(24)

                Column {
                    width: parent.width
                    spacing: Scaling.scaledSize(4)

                    Column {
                        width: parent.width
                        spacing: Scaling.scaledSize(-4)

                        Repeater {
                            model: [qsTr("Which voice helps "), qsTr("you unwind the most?")]

                            Text {
                                required property string modelData

                                width: parent.width
                                text: modelData
                                font: TextStyles.title
                                color: "white"
                                horizontalAlignment: Text.AlignHCenter
                                // A line wider than the screen shrinks rather than leave the margins;
                                // a larger desktop text keeps its size and wraps instead.
                                fontSizeMode: TextStyles.textScale > 1 ? Text.FixedSize : Text.HorizontalFit
                                minimumPixelSize: Math.floor(Scaling.scaledFontSize(32) * 0.7)
                                wrapMode: Text.WordWrap
                            }
                        }
                    }

                    Text {
                        width: parent.width
                        text: qsTr("You can change this anytime in Settings.")
                        font: TextStyles.body
                        color: "white"
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.WordWrap
                    }
                }

                Column {
                    width: parent.width
                    spacing: Scaling.scaledSize(16)

                    Repeater {
                        model: selection.genders

                        VoiceButtonContainerView {
                            required property string modelData

                            objectName: "voice" + modelData
                            width: parent.width
                            title: qsTranslate("Gender", modelData)
                            isSelected: selection.selectedGender === modelData
                            onAction: selection.selectVoice(modelData)
                        }
                    }
                }
            }
        }

        ContinueButton {
            id: continueButton

            enabled: selection.hasSelection
            onClicked: {
                selection.saveSelectedVoice()
                root.continueAction()
            }
        }
    }
}
