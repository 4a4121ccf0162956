qt_target_qml_sources(velmo_core
    QML_FILES
        voice/NarrationVoiceView.qml
        voice/VoiceButtonContainerView.qml
)
