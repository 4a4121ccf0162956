target_sources(velmo_core PRIVATE
    platform/images/BoxBlur.h
    platform/images/ArtworkDiskCache.h platform/images/ArtworkDiskCache.cpp
    platform/images/ImageNetworkAccessManager.h platform/images/ImageNetworkAccessManager.cpp
    platform/images/ImageNetworkFactory.h platform/images/ImageNetworkFactory.cpp
    platform/images/RefusedReply.h platform/images/RefusedReply.cpp
)
