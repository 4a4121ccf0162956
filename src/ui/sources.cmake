# Sources of ui/, part of the ui layer (paths relative to src/).
target_sources(velmo_ui PRIVATE
    ui/AssetPictureProvider.h ui/AssetPictureProvider.cpp
    ui/AssetPictures.h ui/AssetPictures.cpp
    ui/BoundLoader.h ui/BoundLoader.cpp
    ui/BundledPictureReader.h ui/BundledPictureReader.cpp
    ui/ColorResource.h ui/ColorResource.cpp
    ui/FirstFrame.h ui/FirstFrame.cpp
    ui/FocusTrap.h ui/FocusTrap.cpp
    ui/FontRegistry.h ui/FontRegistry.cpp
    ui/Fonts.h ui/Fonts.cpp
    ui/ImageResource.h ui/ImageResource.cpp
    ui/IndicatorRing.h ui/IndicatorRing.cpp
    ui/KeyboardFocus.h ui/KeyboardFocus.cpp
    ui/OutlinedTextPainter.h ui/OutlinedTextPainter.cpp
    ui/QmlWarnings.h ui/QmlWarnings.cpp
    ui/RoundedArtworkProvider.h ui/RoundedArtworkProvider.cpp
    ui/ScreenScale.h ui/ScreenScale.cpp
    ui/SliderGeometry.h ui/SliderGeometry.cpp
    ui/TextStyles.h ui/TextStyles.cpp
    ui/TintedImageProvider.h ui/TintedImageProvider.cpp
)
