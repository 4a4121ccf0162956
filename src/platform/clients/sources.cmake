target_sources(velmo_core PRIVATE
    platform/clients/AnalyticsClient.h platform/clients/AnalyticsClient.cpp
    platform/clients/AttributionClient.h platform/clients/AttributionClient.cpp
    platform/clients/RemoteConfigClient.h platform/clients/RemoteConfigClient.cpp
    platform/clients/SocialAppEventsClient.h platform/clients/SocialAppEventsClient.cpp
)
