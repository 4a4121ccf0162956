# Sources of catalogue/, part of the domain layer (paths relative to src/). The document's
# decoder is its own library (velmo_catalogue_document), shared with the backend.
target_sources(velmo_domain PRIVATE
    catalogue/APIManager.h catalogue/APIManager.cpp
    catalogue/AudioStory.h catalogue/AudioStory.cpp
    catalogue/AudioStoryListModel.h catalogue/AudioStoryListModel.cpp
    catalogue/CatalogueReading.h catalogue/CatalogueReading.cpp
    catalogue/CatalogueReplacement.h catalogue/CatalogueReplacement.cpp
    catalogue/CatalogueSync.h catalogue/CatalogueSync.cpp
    catalogue/CatalogueQueries.h catalogue/CatalogueQueries.cpp
    catalogue/CatalogueStatus.h catalogue/CatalogueStatus.cpp
    catalogue/RetrySchedule.h catalogue/RetrySchedule.cpp
    catalogue/HomeFeed.h catalogue/HomeFeed.cpp
    catalogue/HomeFeedCache.h catalogue/HomeFeedCache.cpp
    catalogue/HomeViewModel.h catalogue/HomeViewModel.cpp
    catalogue/LiveQuery.h catalogue/LiveQuery.cpp
    catalogue/NetworkError.h catalogue/NetworkError.cpp
    catalogue/PersistenceController.h catalogue/PersistenceController.cpp
    catalogue/StoredUuid.h
    catalogue/StoreRecovery.h catalogue/StoreRecovery.cpp
    catalogue/SubCategory.h catalogue/SubCategory.cpp
    catalogue/Type.h catalogue/Type.cpp
    catalogue/TypeLists.h catalogue/TypeLists.cpp
)
