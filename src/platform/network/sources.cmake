# Sources of platform/network/, part of the platform layer (paths relative to src/).
target_sources(velmo_platform PRIVATE
    platform/network/ReplyLimits.h platform/network/ReplyLimits.cpp
)
