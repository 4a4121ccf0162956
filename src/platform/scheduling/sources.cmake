# Sources of platform/scheduling/, part of the platform layer (paths relative to src/).
target_sources(velmo_platform PRIVATE
    platform/scheduling/AutostartEntry.h platform/scheduling/AutostartEntry.cpp
    platform/scheduling/SystemdUserTimer.h platform/scheduling/SystemdUserTimer.cpp
)
