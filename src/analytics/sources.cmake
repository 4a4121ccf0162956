target_sources(velmo_core PRIVATE
    analytics/AnalyticsEvent.h analytics/AnalyticsEvent.cpp
    analytics/AnalyticsManager.h analytics/AnalyticsManager.cpp
)
target_include_directories(velmo_core PRIVATE analytics)
