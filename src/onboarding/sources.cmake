# Sources of onboarding/, part of velmo_core (paths relative to src/).
target_sources(velmo_core PRIVATE
    onboarding/AccountName.h onboarding/AccountName.cpp
    onboarding/RevealTimeline.h onboarding/RevealTimeline.cpp
)
target_include_directories(velmo_core PRIVATE onboarding)
include(${CMAKE_CURRENT_LIST_DIR}/quiz/sources.cmake OPTIONAL)
