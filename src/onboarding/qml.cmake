# The introduction and the account flow's own screens, added to the QML module
# "Velmo" (paths relative to src/).
qt_target_qml_sources(velmo_core
    QML_FILES
        onboarding/AccountDetailView.qml
        onboarding/AccountOnboardingFlow.qml
        onboarding/IndeterminateLinearBar.qml
        onboarding/OnboardingContainerView.qml
        onboarding/OnboardingFourView.qml
        onboarding/OnboardingPersonalizingView.qml
        onboarding/OnboardingSleepBetterComponetView.qml
        onboarding/OnboardingStepBackground.qml
        onboarding/OnboardingView.qml
        onboarding/PagingTabView.qml
        onboarding/SleepBarView.qml
        onboarding/SleepResultView.qml
        onboarding/StepRowView.qml
        onboarding/TestimonialView.qml
)
include(${CMAKE_CURRENT_LIST_DIR}/quiz/qml.cmake OPTIONAL)
