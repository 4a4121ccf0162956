target_sources(velmo_core PRIVATE
    platform/paths/DataDirectory.h platform/paths/DataDirectory.cpp
)
