# Sources of settings/, part of velmo_core (paths relative to src/).
target_sources(velmo_core PRIVATE
    settings/UrlOpener.h settings/UrlOpener.cpp
    settings/SettingsLinks.h settings/SettingsLinks.cpp
)
target_include_directories(velmo_core PRIVATE settings)
