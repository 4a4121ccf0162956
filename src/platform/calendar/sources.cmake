target_sources(velmo_core PRIVATE
    platform/calendar/Calendar.h platform/calendar/Calendar.cpp
    platform/calendar/Clock.h platform/calendar/Clock.cpp
)
