# Sources of platform/media/, part of the platform layer (paths relative to src/).
target_sources(velmo_platform PRIVATE
    platform/media/AudioSession.h platform/media/AudioSession.cpp
    platform/media/MediaPlayer.h
    platform/media/MediaTime.h platform/media/MediaTime.cpp
    platform/media/QtMediaPlayer.h platform/media/QtMediaPlayer.cpp
)
