target_sources(velmo_core PRIVATE
    platform/qml/QmlServices.h
)
