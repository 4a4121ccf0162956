# Sources of remoteconfig/, part of the domain layer (paths relative to src/).
target_sources(velmo_domain PRIVATE
    remoteconfig/RemoteConfigManager.h remoteconfig/RemoteConfigManager.cpp
)
