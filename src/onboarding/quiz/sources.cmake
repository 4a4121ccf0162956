# Sources of onboarding/quiz/, part of velmo_core (paths relative to src/).
target_sources(velmo_core PRIVATE
    onboarding/quiz/QuizItem.h onboarding/quiz/QuizItem.cpp
    onboarding/quiz/QuizOptions.h onboarding/quiz/QuizOptions.cpp
    onboarding/quiz/QuizResultData.h onboarding/quiz/QuizResultData.cpp
)
target_include_directories(velmo_core PRIVATE onboarding/quiz)
