# The shared visual kit's components, added to the QML module "Velmo" (paths
# relative to src/).
set_source_files_properties(ui/Scaling.qml ui/Motion.qml PROPERTIES QT_QML_SINGLETON_TYPE TRUE)
qt_target_qml_sources(velmo_core
    QML_FILES
        ui/ActivityIndicator.qml
        ui/AssetImage.qml
        ui/BottomSheet.qml
        ui/ContinueButton.qml
        ui/CustomButtonStyle.qml
        ui/CustomSliderView.qml
        ui/CustomToggleStyle.qml
        ui/FocusRing.qml
        ui/ModalFocus.qml
        ui/Motion.qml
        ui/NightSky.qml
        ui/OutlinedText.qml
        ui/Pressable.qml
        ui/RemoteImage.qml
        ui/Scaling.qml
)
