target_sources(velmo_core PRIVATE
    platform/clients/AnalyticsClient.h platform/clients/AnalyticsClient.cpp
    platform/clients/RemoteConfigClient.h platform/clients/RemoteConfigClient.cpp
)
