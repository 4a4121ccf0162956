# Sources of browse/, part of velmo_core (paths relative to src/). The screens and
# pictures join the QML module in browse/qml.cmake.
target_sources(velmo_core PRIVATE
    browse/CategoryQuery.h browse/CategoryQuery.cpp
    browse/ColorResource.h browse/ColorResource.cpp
    browse/Fonts.h browse/Fonts.cpp
    browse/ImageResource.h browse/ImageResource.cpp
    browse/ItemDuration.h browse/ItemDuration.cpp
    browse/LibraryRules.h browse/LibraryRules.cpp
    browse/OutlinedTextPainter.h browse/OutlinedTextPainter.cpp
    browse/RoundedArtworkProvider.h browse/RoundedArtworkProvider.cpp
    browse/ScreenScale.h browse/ScreenScale.cpp
    browse/SearchFilterModel.h browse/SearchFilterModel.cpp
    browse/SliderGeometry.h browse/SliderGeometry.cpp
    browse/TintedImageProvider.h browse/TintedImageProvider.cpp
)
target_include_directories(velmo_core PRIVATE browse)
