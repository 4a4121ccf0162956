target_sources(velmo_core PRIVATE
    platform/random/SecureShuffle.h
)
