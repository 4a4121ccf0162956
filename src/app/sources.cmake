# Sources of app/, part of velmo_core (paths relative to src/).
target_sources(velmo_core PRIVATE
    app/AppOptions.h app/AppOptions.cpp
    app/FontRegistry.h app/FontRegistry.cpp
    app/HushdeckApp.h app/HushdeckApp.cpp
)
