qt_target_qml_sources(velmo_core
    QML_FILES
        rating/RatingPopupView.qml
        rating/ThanksForRatingView.qml
)
