# Sources of platform/system/, part of the platform layer (paths relative to src/).
target_sources(velmo_platform PRIVATE
    platform/system/ApplicationActivation.h platform/system/ApplicationActivation.cpp
    platform/system/ApplicationId.h
    platform/system/DesktopMotionPreference.h platform/system/DesktopMotionPreference.cpp
    platform/system/Haptics.h platform/system/Haptics.cpp
    platform/system/TrackingAuthorization.h platform/system/TrackingAuthorization.cpp
)
