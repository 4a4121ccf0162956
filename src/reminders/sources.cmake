# Sources of reminders/, part of the domain layer (paths relative to src/).
target_sources(velmo_domain PRIVATE
    reminders/BedtimeReminder.h reminders/BedtimeReminder.cpp
    reminders/NotificationManager.h reminders/NotificationManager.cpp
    reminders/ReminderScreenState.h reminders/ReminderScreenState.cpp
    reminders/TimeWheel.h reminders/TimeWheel.cpp
)
