# Sources of platform/prefs/, part of the platform layer (paths relative to src/).
target_sources(velmo_platform PRIVATE
    platform/prefs/Preferences.h platform/prefs/Preferences.cpp
    platform/prefs/PreferencesFile.h platform/prefs/PreferencesFile.cpp
)
