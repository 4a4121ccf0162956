# Sources of platform/qml/, part of the platform layer (paths relative to src/).
target_sources(velmo_platform PRIVATE
    platform/qml/QmlServices.h
)
