# Sources of onboarding/quiz/, part of the screens layer (paths relative to src/).
target_sources(velmo_screens PRIVATE
    onboarding/quiz/QuizItem.h onboarding/quiz/QuizItem.cpp
    onboarding/quiz/QuizOptions.h onboarding/quiz/QuizOptions.cpp
    onboarding/quiz/QuizResultData.h onboarding/quiz/QuizResultData.cpp
)
