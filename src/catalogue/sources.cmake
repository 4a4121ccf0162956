# Sources of catalogue/, part of velmo_core (paths relative to src/).
target_sources(velmo_core PRIVATE
    catalogue/APIManager.h catalogue/APIManager.cpp
    catalogue/Endpoints.h
    catalogue/NetworkError.h catalogue/NetworkError.cpp
    catalogue/AudioStory.h catalogue/AudioStory.cpp
    catalogue/CatalogueStatus.h catalogue/CatalogueStatus.cpp
    catalogue/CoreDataManager.h catalogue/CoreDataManager.cpp
    catalogue/RetrySchedule.h catalogue/RetrySchedule.cpp
    catalogue/HomeFeedCache.h catalogue/HomeFeedCache.cpp
    catalogue/HomeViewModel.h catalogue/HomeViewModel.cpp
    catalogue/LiveQuery.h catalogue/LiveQuery.cpp
    catalogue/PersistenceController.h catalogue/PersistenceController.cpp
    catalogue/StoredUuid.h
    catalogue/Streak.h catalogue/Streak.cpp
    catalogue/StoreRecovery.h catalogue/StoreRecovery.cpp
    catalogue/SubCategory.h catalogue/SubCategory.cpp
    catalogue/Type.h catalogue/Type.cpp
)
target_include_directories(velmo_core PRIVATE catalogue)
