# The platform stand-ins, one folder each (paths relative to src/).
foreach(part IN ITEMS calendar console images media network nowplaying paths prefs qml random store clients notifications
                      share system scheduling)
    include(platform/${part}/sources.cmake OPTIONAL)
endforeach()
