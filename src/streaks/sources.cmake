# Sources of streaks/, part of the domain layer (paths relative to src/).
target_sources(velmo_domain PRIVATE
    streaks/ImageManager.h streaks/ImageManager.cpp
    streaks/ImageShareTransferable.h
    streaks/RenderedImage.h streaks/RenderedImage.cpp
    streaks/ScrollViewSnapshot.h streaks/ScrollViewSnapshot.cpp
    streaks/ShareSheet.h streaks/ShareSheet.cpp
    streaks/Streak.h streaks/Streak.cpp
    streaks/StreakDay.h
    streaks/StreakTracker.h streaks/StreakTracker.cpp
)
