# Sources of playback/, part of velmo_core (paths relative to src/).
target_sources(velmo_core PRIVATE
    playback/AudioCache.h playback/AudioCache.cpp
    playback/AudioPlayerManager.h playback/AudioPlayerManager.cpp
)
target_include_directories(velmo_core PRIVATE playback)
