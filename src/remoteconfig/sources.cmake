target_sources(velmo_core PRIVATE
    remoteconfig/RemoteConfigManager.h remoteconfig/RemoteConfigManager.cpp
)
target_include_directories(velmo_core PRIVATE remoteconfig)
