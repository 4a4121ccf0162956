# Sources of settings/, part of the screens layer (paths relative to src/).
target_sources(velmo_screens PRIVATE
    settings/LinkAddresses.h
    settings/SettingsLinks.h settings/SettingsLinks.cpp
    settings/UrlOpener.h settings/UrlOpener.cpp
)
