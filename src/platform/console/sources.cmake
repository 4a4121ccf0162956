# Sources of platform/console/, part of the platform layer (paths relative to src/).
target_sources(velmo_platform PRIVATE
    platform/console/Console.h platform/console/Console.cpp
)
