# The media stand-ins, part of velmo_core (paths relative to src/).
target_sources(velmo_core PRIVATE
    platform/media/AudioSession.h platform/media/AudioSession.cpp
    platform/media/MediaPlayer.h
    platform/media/MediaTime.h platform/media/MediaTime.cpp
    platform/media/QtMediaPlayer.h platform/media/QtMediaPlayer.cpp
)
