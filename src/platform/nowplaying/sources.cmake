target_sources(velmo_core PRIVATE
    platform/nowplaying/NowPlaying.h platform/nowplaying/NowPlaying.cpp
)
