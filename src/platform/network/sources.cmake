target_sources(velmo_core PRIVATE
    platform/network/ReplyLimits.h platform/network/ReplyLimits.cpp
)
