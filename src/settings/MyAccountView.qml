pragma ComponentBehavior: Bound

import QtQuick
import Velmo

// The account screen: name, sleep goal, narrator voice, bedtime reminder and the
// account deletion. Only the back button saves the two texts; leaving otherwise
// keeps what was stored.
Item {
    id: root

    property NotificationManager notificationManager: App.notificationManager
    property string name
    property string sleepGoal
    property bool isShowDeleteAlert: false
    // For tools and tests.
    property alias localeId: reminderView.localeId
    property alias timeZoneId: reminderView.timeZoneId
    readonly property alias reminder: reminder
    readonly property alias voice: voice
    readonly property alias nameField: nameField
    readonly property alias goalField: goalField

    signal backButtonAction
    signal deleteAccountAction

    // The keys come here when it opens: Escape and Alt+Left go back as its back
    // button does (and save as it does).
    Keys.onPressed: event => {
        if (event.key === Qt.Key_Escape || event.key === Qt.Key_Back
                || (event.key === Qt.Key_Left && (event.modifiers & Qt.AltModifier))) {
            event.accepted = true
            root.goBack()
        }
    }

    ModalFocus {
        active: root.visible
    }

    ReminderScreenState {
        id: reminder

        accountScreen: true
        notificationManager: root.notificationManager
    }

    VoiceSelection {
        id: voice
        settings: App.settings
        backend: App.samplePlayerBackend
        screen: VoiceSelection.AccountScreen
    }

    function goBack() {
        if (root.name !== "" && root.name !== App.settings.username)
            App.settings.username = root.name
        if (root.sleepGoal !== "" && root.sleepGoal !== App.settings.mainReasonForSleep)
            App.settings.mainReasonForSleep = root.sleepGoal
        root.backButtonAction()
    }

    NightSky {
        anchors.fill: parent
        isShowMountainImage: true
        iPadCloudOffset: -5
        isSmallDeviceCloudOffser: -10
    }

    Column {
        id: page

        anchors.fill: parent
        anchors.leftMargin: Scaling.scaledSize(16)
        anchors.rightMargin: Scaling.scaledSize(16)
        anchors.topMargin: Scaling.scaledSize(16)
        spacing: Scaling.scaledSize(16)

        AssetImage {
            objectName: "backButton"
            width: Scaling.scaledWidth(24)
            height: Scaling.scaledHeight(24)
            name: "backButtonIcon"
            Accessible.role: Accessible.Button
            Accessible.name: qsTr("Back")
            Accessible.focusable: true
            Accessible.onPressAction: root.goBack()
            activeFocusOnTab: true
            Keys.onReturnPressed: root.goBack()
            Keys.onEnterPressed: root.goBack()
            Keys.onSpacePressed: root.goBack()

            FocusRing {}

            TapHandler {
                margin: Scaling.scaledSize(10)
                onTapped: root.goBack()
            }
        }

        // Larger desktop text keeps the heading clear of the sides, wrapping it.
        Text {
            width: parent.width
            leftPadding: Scaling.scaledSize(16) * (TextStyles.textScale - 1)
            rightPadding: leftPadding
            text: qsTr("My Account")
            font: TextStyles.title
            color: "white"
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }

        Flickable {
            id: scroll

            width: parent.width
            height: page.height - y
            contentHeight: form.implicitHeight + Scaling.scaledSize(24)
            clip: true
            boundsBehavior: contentHeight > height ? Flickable.DragAndOvershootBounds : Flickable.StopAtBounds

            Column {
                id: form

                width: scroll.width
                spacing: Scaling.scaledSize(24)

                MyAccountTextFiledContainerView {
                    id: nameField
                    width: form.width
                    title: qsTr("What do your friends call you?")
                    emptyTextFieldText: qsTr("Enter your name")
                    text: root.name
                    onTextChanged: root.name = text
                }

                MyAccountTextFiledContainerView {
                    id: goalField
                    width: form.width
                    title: qsTr("Goals for improving sleep")
                    emptyTextFieldText: qsTr("Enter your goal for improving sleep")
                    text: root.sleepGoal
                    onTextChanged: root.sleepGoal = text
                }

                NarrationVoiceView {
                    width: form.width
                    selectedGender: voice.selectedGender
                    onAction: {
                        voice.selectedGender = selectedGender
                        voice.saveSelectedVoice()
                        voice.selectVoice(selectedGender)
                    }
                }

                NotificationReminderView {
                    id: reminderView
                    width: form.width
                    notificationManager: root.notificationManager
                    selectedTime: reminder.selectedDate
                    onPicked: time => reminder.selectedDate = time
                }

                // How the reminder reaches the listener while the window is closed.
                Text {
                    objectName: "reminderDeliveryLine"
                    width: form.width
                    text: {
                        switch (App.deliveryWhileClosed ? App.deliveryWhileClosed.way : DeliveryWhileClosed.None) {
                        case DeliveryWhileClosed.SystemTimer:
                            return qsTr("Reminders arrive through the system timer, also while Velmo is closed")
                        case DeliveryWhileClosed.LoginAutostart:
                            return qsTr("Reminders arrive through Velmo started at login, also while its window is closed")
                        default:
                            return qsTr("Reminders need Velmo to be open on this system")
                        }
                    }
                    font: TextStyles.footnoteRegular
                    color: "white"
                    wrapMode: Text.WordWrap
                }

                Row {
                    width: form.width
                    spacing: Scaling.scaledSize(4)

                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width - deleteButton.width - parent.spacing
                        text: qsTr("Delete Account")
                        font: TextStyles.body
                        color: "white"
                        wrapMode: Text.Wrap
                    }

                    // Grows around its label with a larger desktop text.
                    Rectangle {
                        id: deleteButton

                        objectName: "deleteAccountButton"
                        width: Math.max(Scaling.scaledWidth(85), deleteLabel.width + Scaling.scaledSize(45))
                        height: Math.max(Scaling.scaledHeight(32), deleteLabel.height + Scaling.scaledSize(12))
                        radius: height / 2
                        color: ColorResource.appPurple
                        Accessible.role: Accessible.Button
                        Accessible.name: qsTr("Delete")
                        Accessible.focusable: true
                        Accessible.onPressAction: root.isShowDeleteAlert = true
                        activeFocusOnTab: true
                        Keys.onReturnPressed: root.isShowDeleteAlert = true
                        Keys.onEnterPressed: root.isShowDeleteAlert = true
                        Keys.onSpacePressed: root.isShowDeleteAlert = true

                        FocusRing {}

                        Row {
                            anchors.centerIn: parent
                            spacing: Scaling.scaledSize(5)

                            AssetImage {
                                anchors.verticalCenter: parent.verticalCenter
                                width: Scaling.scaledWidth(16)
                                height: Scaling.scaledHeight(16)
                                name: "deleteIcon"
                            }

                            Text {
                                id: deleteLabel

                                anchors.verticalCenter: parent.verticalCenter
                                text: qsTr("Delete")
                                font: TextStyles.footnoteRegular
                                color: "white"
                            }
                        }

                        TapHandler {
                            onTapped: root.isShowDeleteAlert = true
                        }
                    }
                }
            }
        }
    }

    BoundLoader {
        id: alert

        objectName: "deleteAlert"
        anchors.fill: parent
        active: root.isShowDeleteAlert
        sourceComponent: DeleteAccountAlertView {
            onCancelAction: root.isShowDeleteAlert = false
            onDeleteAction: {
                root.isShowDeleteAlert = false
                root.deleteAccountAction()
            }
        }
    }

    Component.onCompleted: {
        reminder.load()
        if (App.settings.username !== "")
            root.name = App.settings.username
        if (App.settings.mainReasonForSleep !== "")
            root.sleepGoal = App.settings.mainReasonForSleep
        voice.showStoredVoice()
        voice.setupPreviewSession()
        voice.loadVoiceSamples()
    }
}
