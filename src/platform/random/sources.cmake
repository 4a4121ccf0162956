target_sources(velmo_core PRIVATE
    platform/random/SecureRandom.cpp
    platform/random/SecureRandom.h
    platform/random/SecureShuffle.h
)
