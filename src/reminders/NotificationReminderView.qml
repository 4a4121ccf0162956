pragma ComponentBehavior: Bound

import QtQuick
import Velmo

// The account screen's reminder section: the "Bedtime Reminder" switch, which
// shows the permission and leads to the permission page, and while allowed the
// wheel of the reminder time. The host keeps the reminder in step (ReminderScreenState).
Column {
    id: root

    property date selectedTime: new Date()
    property NotificationManager notificationManager: App.notificationManager
    readonly property bool allowPermission: root.notificationManager.allowPermission
    // For tools and tests.
    property alias localeId: picker.localeId
    property alias timeZoneId: picker.timeZoneId
    readonly property alias picker: picker

    // The listener turned the wheel; see TimeWheelPickerView.picked.
    signal picked(date time)

    spacing: Scaling.scaledSize(8)

    CustomToggleStyle {
        id: toggle

        width: root.width
        text: qsTr("Bedtime Reminder")
        checked: root.allowPermission
        // The switch itself changes nothing: the permission page does, and the
        // return to Velmo brings the switch and the reminder in line.
        onToggled: {
            toggle.checked = Qt.binding(() => root.allowPermission)
            root.notificationManager.openSettings()
        }
    }

    TimeWheelPickerView {
        id: picker

        width: root.width
        visible: root.allowPermission
        designHeight: 200
        selectedTime: root.selectedTime
        onPicked: time => {
            root.picked(time)
            if (time.getTime() !== root.selectedTime.getTime())
                root.selectedTime = time
        }
    }
}
