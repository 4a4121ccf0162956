# The platform stand-ins, one folder each (paths relative to src/).
foreach(part IN ITEMS calendar clients console images media network notifications nowplaying paths prefs random
                      scheduling store system)
    include(platform/${part}/sources.cmake)
endforeach()
