# The home and library screens and the catalogue pictures, added to the QML
# module "Velmo" (paths relative to src/; pictures load as
# qrc:/Velmo/resources/images/<name>.svg|png).
file(GLOB velmo_catalogue_images CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}
    resources/images/*.svg resources/images/*.png)
qt_target_qml_sources(velmo_core
    QML_FILES
        browse/CatalogueUnavailableView.qml
        browse/CommonInformationContainerView.qml
        browse/HomeBannerContinerView.qml
        browse/HomeDailyPickContainerView.qml
        browse/HomeInfoSquareContainerView.qml
        browse/HomeItemRow.qml
        browse/HomeMusicToUnWindView.qml
        browse/HomeStopFellingAnxiousView.qml
        browse/HomeStoriesToRelaxContainerView.qml
        browse/HomeTrandingGradientView.qml
        browse/HomeTrendingDetailContainerView.qml
        browse/HomeTrendingView.qml
        browse/HomeView.qml
        browse/HomeRectangleContinerInfoView.qml
        browse/ItemCard.qml
        # The library tabs and the search.
        browse/CategoryContainerInfoView.qml
        browse/CategoryDailyPickContainerView.qml
        browse/CommonShowDefaultContainerView.qml
        browse/LibraryContainerView.qml
        browse/LibraryItemGrid.qml
        browse/LibraryTabView.qml
        browse/PlayerNavigator.qml
        browse/MeditationView.qml
        browse/MusicView.qml
        browse/SearchDetailContainerView.qml
        browse/SearchTextFiledContainerView.qml
        browse/SearchView.qml
        browse/StoryView.qml
    RESOURCES
        ${velmo_catalogue_images}
)
