qt_target_qml_sources(velmo_core
    QML_FILES
        reminders/TimeWheelPickerView.qml
        reminders/TimeWheelColumn.qml
        reminders/NotificationReminderView.qml
        reminders/OnboardingReminderView.qml
)
