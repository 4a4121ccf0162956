pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Velmo

// The account flow's reminder step: the bedtime wheel, "Enable Reminder" (which
// asks for the permission, and after a refusal opens the permission page) and
// "Skip". Granting or refusing moves the flow on by itself.
Item {
    id: root

    property NotificationManager notificationManager: App.notificationManager
    property date selectedDate: new Date()
    // For tools and tests.
    property alias localeId: picker.localeId
    property alias timeZoneId: picker.timeZoneId
    readonly property alias state_: reminder
    readonly property alias picker: picker
    readonly property string mainButtonText: reminder.isNotificationSetup ? qsTr("Continue") : qsTr("Enable Reminder")

    signal continueAction

    ReminderScreenState {
        id: reminder

        notificationManager: root.notificationManager
        onSelectedDateChanged: root.selectedDate = selectedDate
        onContinueAction: root.continueAction()
    }

    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0; color: "black" }
            GradientStop { position: 1; color: ColorResource.linearBackground }
        }
    }

    // One centred column on a window wider than a phone, all of the width on a
    // phone; the background behind fills the window. What a larger desktop text
    // makes taller than the screen scrolls.
    Flickable {
        id: column

        anchors.horizontalCenter: parent.horizontalCenter
        width: Scaling.columnWidth(root.width)
        height: root.height
        contentHeight: Math.max(height, layout.implicitHeight + layout.anchors.topMargin)
        boundsBehavior: Flickable.StopAtBounds
        interactive: contentHeight > height
        clip: interactive

        ColumnLayout {
            id: layout

            anchors.fill: parent
            anchors.leftMargin: Scaling.scaledSize(16)
            anchors.rightMargin: Scaling.scaledSize(16)
            anchors.topMargin: Scaling.scaledSize(32)
            spacing: Scaling.scaledSize(16)

            Text {
                Layout.alignment: Qt.AlignRight
                Layout.rightMargin: Scaling.scaledSize(8)
                text: qsTr("Skip")
                font: TextStyles.captionSemiBold
                color: ColorResource.appPurple

                Pressable {
                    objectName: "skipButton"
                    anchors.fill: parent
                    anchors.margins: -8
                    Accessible.name: qsTr("Skip")
                    onActivated: {
                        root.continueAction()
                        App.logEvent("skipNotification")
                    }
                }
            }

            Text {
                Layout.fillWidth: true
                text: qsTr("Let’s set up your \n bedtime target")
                font: TextStyles.title
                color: "white"
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
            }

            Text {
                Layout.fillWidth: true
                text: qsTr("We’ll suggest you the best time to \nwind down for sleep")
                font: TextStyles.body
                color: "white"
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
            }

            TimeWheelPickerView {
                id: picker

                Layout.fillWidth: true
                Layout.topMargin: Scaling.scaledSize(16)
                Layout.preferredHeight: implicitHeight
                designHeight: 343
                selectedTime: reminder.selectedDate
                onPicked: time => reminder.selectedDate = time
            }

            Text {
                Layout.fillWidth: true
                text: qsTr("You will be notified daily at %1").arg(reminder.selectedTimeText)
                font: TextStyles.body
                color: "white"
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
            }

            Item {
                Layout.fillHeight: true
            }

            CustomButtonStyle {
                Layout.fillWidth: true
                Layout.leftMargin: Scaling.scaledSize(16)
                Layout.rightMargin: Scaling.scaledSize(16)
                Layout.bottomMargin: Scaling.scaledSize(6)
                text: root.mainButtonText
                onClicked: reminder.mainButtonAction()
            }
        }
    }

    Component.onCompleted: {
        reminder.selectedDate = root.selectedDate
        reminder.load()
    }
}
