qt_target_qml_sources(velmo_core
    QML_FILES
        voice/NarrationVoiceView.qml
        voice/NarratorVoiceSheetView.qml
        voice/OnboardingVoiceSelectionView.qml
        voice/VoiceButtonContainerView.qml
)
