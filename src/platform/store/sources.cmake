# Sources of platform/store/, part of the platform layer (paths relative to src/).
target_sources(velmo_platform PRIVATE
    platform/store/CoreDataManager.h platform/store/CoreDataManager.cpp
    platform/store/EntityDescription.h
    platform/store/ManagedObject.h platform/store/ManagedObject.cpp
    platform/store/ObjectContext.h platform/store/ObjectContext.cpp
    platform/store/SqliteConnection.h platform/store/SqliteConnection.cpp
    platform/store/SqliteStatement.h platform/store/SqliteStatement.cpp
)
