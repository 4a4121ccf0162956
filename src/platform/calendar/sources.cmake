# Sources of platform/calendar/, part of the platform layer (paths relative to src/).
target_sources(velmo_platform PRIVATE
    platform/calendar/Calendar.h platform/calendar/Calendar.cpp
    platform/calendar/Clock.h platform/calendar/Clock.cpp
    platform/calendar/DayWatcher.h platform/calendar/DayWatcher.cpp
)
