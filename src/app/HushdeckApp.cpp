#include "HushdeckApp.h"

#include "catalogue/AudioStory.h"
#include "catalogue/Streak.h"
#include "catalogue/SubCategory.h"
#include "catalogue/Type.h"
#include "platform/qml/QmlServices.h"

std::unique_ptr<HushdeckApp> HushdeckApp::create(const Settings &settings, QString *error)
{
    std::unique_ptr<HushdeckApp> app(new HushdeckApp);
    const DataDirectory data(settings.dataDirectory);
    app->m_preferences = std::make_unique<Preferences>(data.preferencesFile());
    app->m_persistenceController = PersistenceController::open(data.storeFile(), error);
    if (!app->m_persistenceController)
        return nullptr;

    Endpoints endpoints;
    endpoints.backendBaseUrl = settings.backendBaseUrl;
    app->m_apiManager = std::make_unique<APIManager>(endpoints);

    ObjectContext &context = app->m_persistenceController->context();
    app->m_streakManager = std::make_unique<CoreDataManager>(context, Streak::description());
    app->m_typeManager = std::make_unique<CoreDataManager>(context, Type::description());
    app->m_audioStoryManager = std::make_unique<CoreDataManager>(context, AudioStory::description());
    app->m_subCategoryManager = std::make_unique<CoreDataManager>(context, SubCategory::description());
    app->m_homeViewModel = std::make_unique<HomeViewModel>(*app->m_persistenceController, *app->m_apiManager,
        *app->m_preferences, app->m_clock, Calendar::current());
    return app;
}

HushdeckApp::~HushdeckApp()
{
    // Models before the store their objects live in.
    m_homeViewModel.reset();
    m_subCategoryManager.reset();
    m_audioStoryManager.reset();
    m_typeManager.reset();
    m_streakManager.reset();
}

void HushdeckApp::provideTo(QQmlEngine *engine)
{
    QmlServices::provide(engine, m_preferences.get());
    QmlServices::provide(engine, m_homeViewModel.get());
}

void HushdeckApp::start(std::function<void()> done)
{
    m_streakManager->fetchEntities();
    m_homeViewModel->refreshCatalogue(std::move(done));
}
