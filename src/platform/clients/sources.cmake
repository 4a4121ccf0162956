# Sources of platform/clients/, part of the platform layer (paths relative to src/).
target_sources(velmo_platform PRIVATE
    platform/clients/AnalyticsClient.h platform/clients/AnalyticsClient.cpp
    platform/clients/AnalyticsSink.h
    platform/clients/AttributionClient.h platform/clients/AttributionClient.cpp
    platform/clients/RemoteConfigClient.h platform/clients/RemoteConfigClient.cpp
    platform/clients/SocialAppEventsClient.h platform/clients/SocialAppEventsClient.cpp
)
