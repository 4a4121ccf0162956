# Sources of onboarding/, part of the screens layer (paths relative to src/).
target_sources(velmo_screens PRIVATE
    onboarding/AccountOnboardingSteps.h onboarding/AccountOnboardingSteps.cpp
    onboarding/AccountName.h onboarding/AccountName.cpp
    onboarding/RevealTimeline.h onboarding/RevealTimeline.cpp
)
include(${CMAKE_CURRENT_LIST_DIR}/quiz/sources.cmake)
