target_sources(velmo_core PRIVATE
    app/AppModels.h app/AppModels.cpp
    app/AppOptions.h app/AppOptions.cpp
    app/FontRegistry.h app/FontRegistry.cpp
    app/HushdeckApp.h app/HushdeckApp.cpp
    app/RootRouter.h app/RootRouter.cpp
)
target_include_directories(velmo_core PRIVATE app)
