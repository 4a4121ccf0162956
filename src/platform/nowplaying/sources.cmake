# Sources of platform/nowplaying/, part of the platform layer (paths relative to src/).
target_sources(velmo_platform PRIVATE
    platform/nowplaying/ArtworkFileCache.h platform/nowplaying/ArtworkFileCache.cpp
    platform/nowplaying/MprisPlayerAdaptor.h platform/nowplaying/MprisPlayerAdaptor.cpp
    platform/nowplaying/MprisRootAdaptor.h platform/nowplaying/MprisRootAdaptor.cpp
    platform/nowplaying/MprisService.h platform/nowplaying/MprisService.cpp
    platform/nowplaying/NowPlaying.h platform/nowplaying/NowPlaying.cpp
    platform/nowplaying/SleepInhibitor.h platform/nowplaying/SleepInhibitor.cpp
)
