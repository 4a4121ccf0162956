target_sources(velmo_core PRIVATE
    platform/nowplaying/NowPlaying.h platform/nowplaying/NowPlaying.cpp
    platform/nowplaying/ArtworkFileCache.h platform/nowplaying/ArtworkFileCache.cpp
    platform/nowplaying/MprisService.h platform/nowplaying/MprisService.cpp
    platform/nowplaying/MprisRootAdaptor.h platform/nowplaying/MprisRootAdaptor.cpp
    platform/nowplaying/MprisPlayerAdaptor.h platform/nowplaying/MprisPlayerAdaptor.cpp
    platform/nowplaying/SleepInhibitor.h platform/nowplaying/SleepInhibitor.cpp
)
