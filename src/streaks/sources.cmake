# Sources of streaks/, part of velmo_core (paths relative to src/).
target_sources(velmo_core PRIVATE
    streaks/StreakDay.h
    streaks/StreakTracker.h streaks/StreakTracker.cpp
    streaks/ImageShareTransferable.h
    streaks/ImageManager.h streaks/ImageManager.cpp
    streaks/ScrollViewSnapshot.h streaks/ScrollViewSnapshot.cpp
    streaks/RenderedImage.h streaks/RenderedImage.cpp
    streaks/ShareSheet.h streaks/ShareSheet.cpp
)
target_include_directories(velmo_core PRIVATE streaks)
