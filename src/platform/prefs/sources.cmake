target_sources(velmo_core PRIVATE
    platform/prefs/Preferences.h platform/prefs/Preferences.cpp
    platform/prefs/PreferencesFile.h platform/prefs/PreferencesFile.cpp
    platform/prefs/AppStorage.h platform/prefs/AppStorage.cpp
)
target_include_directories(velmo_core PRIVATE platform/prefs)
