qt_target_qml_sources(velmo_core
    QML_FILES
        playback/SleepPlayerDetailView.qml
        playback/SleepTimerSheet.qml
        playback/SleepTimerFadeRow.qml
)
