# Sources of streaks/, part of velmo_core (paths relative to src/).
target_sources(velmo_core PRIVATE
    streaks/StreakDay.h
    streaks/StreakTracker.h streaks/StreakTracker.cpp
)
target_include_directories(velmo_core PRIVATE streaks)
