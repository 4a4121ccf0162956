# Sources of app/, part of the app layer (paths relative to src/).
target_sources(velmo_core PRIVATE
    app/AccountDeletion.h app/AccountDeletion.cpp
    app/AppModels.h app/AppModels.cpp
    app/AppOptions.h app/AppOptions.cpp
    app/AppTranslator.h app/AppTranslator.cpp
    app/ReminderActions.h app/ReminderActions.cpp
    app/ReminderDelivery.h app/ReminderDelivery.cpp
    app/Endpoints.h
    app/HushdeckApp.h app/HushdeckApp.cpp
    app/RootRouter.h app/RootRouter.cpp
    app/WindowPlacement.h app/WindowPlacement.cpp
)
