# Sources of platform/random/, part of the platform layer (paths relative to src/).
target_sources(velmo_platform PRIVATE
    platform/random/SecureRandom.h platform/random/SecureRandom.cpp
    platform/random/SecureShuffle.h
)
