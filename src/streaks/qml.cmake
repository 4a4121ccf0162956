qt_target_qml_sources(velmo_core
    QML_FILES
        streaks/StreckContainterView.qml
        streaks/StreakShareImageView.qml
        streaks/StreakBottomSheetView.qml
        streaks/StreakSheet.qml
        streaks/ShareSheetView.qml
)
