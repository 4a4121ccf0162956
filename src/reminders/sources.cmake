# Sources of reminders/, part of velmo_core (paths relative to src/).
target_sources(velmo_core PRIVATE
    reminders/BedtimeReminder.h reminders/BedtimeReminder.cpp
    reminders/NotificationManager.h reminders/NotificationManager.cpp
    reminders/ReminderScreenState.h reminders/ReminderScreenState.cpp
    reminders/TimeWheel.h reminders/TimeWheel.cpp
)
target_include_directories(velmo_core PRIVATE reminders)
