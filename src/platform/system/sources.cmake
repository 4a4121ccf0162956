target_sources(velmo_core PRIVATE
    platform/system/Haptics.h platform/system/Haptics.cpp
    platform/system/TrackingAuthorization.h platform/system/TrackingAuthorization.cpp
)
target_include_directories(velmo_core PRIVATE platform/system)
