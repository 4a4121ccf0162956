# Sources of browse/, part of the screens layer (paths relative to src/).
target_sources(velmo_screens PRIVATE
    browse/AudioStoryFilterModel.h browse/AudioStoryFilterModel.cpp
    browse/CategoryQuery.h browse/CategoryQuery.cpp
    browse/ItemDuration.h browse/ItemDuration.cpp
    browse/LibraryRules.h browse/LibraryRules.cpp
    browse/SearchFilterModel.h browse/SearchFilterModel.cpp
)
