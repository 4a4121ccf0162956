target_sources(velmo_core PRIVATE
    platform/store/EntityDescription.h
    platform/store/ManagedObject.h platform/store/ManagedObject.cpp
    platform/store/ObjectContext.h platform/store/ObjectContext.cpp
    platform/store/SqliteConnection.h platform/store/SqliteConnection.cpp
    platform/store/SqliteStatement.h platform/store/SqliteStatement.cpp
)
target_include_directories(velmo_core PRIVATE platform/store)
