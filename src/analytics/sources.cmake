# Sources of analytics/, part of the domain layer (paths relative to src/).
target_sources(velmo_domain PRIVATE
    analytics/AnalyticsEvent.h analytics/AnalyticsEvent.cpp
    analytics/AnalyticsManager.h analytics/AnalyticsManager.cpp
)
