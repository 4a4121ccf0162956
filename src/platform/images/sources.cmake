# Sources of platform/images/, part of the platform layer (paths relative to src/).
target_sources(velmo_platform PRIVATE
    platform/images/ArtworkDiskCache.h platform/images/ArtworkDiskCache.cpp
    platform/images/BoxBlur.h
    platform/images/ImageNetworkAccessManager.h platform/images/ImageNetworkAccessManager.cpp
    platform/images/ImageNetworkFactory.h platform/images/ImageNetworkFactory.cpp
    platform/images/PictureSettling.h platform/images/PictureSettling.cpp
    platform/images/RefusedReply.h platform/images/RefusedReply.cpp
)
