# Sources of platform/paths/, part of the platform layer (paths relative to src/).
target_sources(velmo_platform PRIVATE
    platform/paths/DataDirectory.h platform/paths/DataDirectory.cpp
)
