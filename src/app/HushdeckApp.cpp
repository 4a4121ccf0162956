#include "app/HushdeckApp.h"

#include "catalogue/AudioStory.h"
#include "catalogue/StoreRecovery.h"
#include "catalogue/SubCategory.h"
#include "catalogue/Type.h"
#include "platform/console/Console.h"
#include "platform/paths/DataDirectory.h"
#include "platform/qml/QmlServices.h"
#include "streaks/Streak.h"

#include <QDBusConnection>
#include <QDesktopServices>
#include <QTimer>
#include <QWindow>

using namespace Qt::StringLiterals;

std::unique_ptr<HushdeckApp> HushdeckApp::create(const Settings &settings, QString *error)
{
    std::unique_ptr<HushdeckApp> app(new HushdeckApp);
    const DataDirectory data(settings.dataDirectory);
    app->m_preferences = std::make_unique<Preferences>(data.preferencesFile());

    // 1. The store; nothing can run without it. A damaged one is kept aside and a
    // fresh one started, rather than the listener losing the app to it.
    StoreRecovery::Outcome store = StoreRecovery::open(data.storeFile(), app->m_clock.now(), error);
    if (!store.store)
        return nullptr;
    if (const QString line = store.consoleLine(); !line.isEmpty())
        Console::line(line);
    app->m_persistenceController = std::move(store.store);

    // 2. Analytics with remote configuration, before the remote-configuration model.
    const QString backend = settings.backendBaseUrl;
    if (!settings.analyticsSink) {
        app->m_analyticsClient = std::make_unique<AnalyticsClient>(
            AnalyticsClient::Settings {
                data.outbox() + u"/analytics.jsonl"_s, backend + u"/api/v2/events"_s },
            app->m_clock);
    }
    app->m_remoteConfigClient
        = std::make_unique<RemoteConfigClient>(RemoteConfigClient::Settings { backend + u"/api/v2/config"_s,
                                                   data.root() + u"/remote-config.json"_s },
            app->m_clock);
    app->m_analyticsManager = std::make_unique<AnalyticsManager>(
        settings.analyticsSink ? *settings.analyticsSink : *app->m_analyticsClient);

    // 3. Attribution: production, most verbose log level; a refused token starts it
    // without a configuration.
    app->m_attribution = std::make_unique<AttributionClient>();
    auto configuration
        = AttributionClient::makeConfiguration(settings.attributionToken, u"production"_s, true);
    if (configuration)
        configuration->logLevel = AttributionClient::LogLevel::Verbose;
    app->m_attribution->start(configuration);

    // 4. The launch callback.
    app->m_socialAppEvents = std::make_unique<SocialAppEventsClient>();
    app->launchFinished();

    // 5. The shared models, in the order the screens first read them.
    app->m_endpoints.backendBaseUrl = backend;
    app->m_apiManager = std::make_unique<APIManager>(app->m_endpoints.catalogueUrlText());
    app->m_urlOpener = std::make_unique<UrlOpener>(app->m_endpoints.linkAddresses());
    app->m_remoteConfigManager
        = std::make_unique<RemoteConfigManager>(*app->m_remoteConfigClient, settings.installedVersion);
    ObjectContext &context = app->m_persistenceController->context();
    app->m_streakManager = std::make_unique<CoreDataManager>(context, Streak::description());
    app->m_typeManager = std::make_unique<CoreDataManager>(context, Type::description());
    app->m_audioStoryManager = std::make_unique<CoreDataManager>(context, AudioStory::description());
    app->m_subCategoryManager = std::make_unique<CoreDataManager>(context, SubCategory::description());
    app->m_catalogueQueries = std::make_unique<CatalogueQueries>(context);
    app->m_homeViewModel = std::make_unique<HomeViewModel>(*app->m_persistenceController, *app->m_apiManager,
        *app->m_preferences, app->m_clock, Calendar::current());
    app->m_homeViewModel->catalogueStatus()->followReachability();
    app->m_notificationDialog = std::make_unique<NotificationPermissionDialog>();
    app->m_notificationCenter = std::make_unique<NotificationCenter>(data.root() + u"/notifications.json"_s,
        app->m_clock, &NotificationCenter::systemCalendar, QDBusConnection::sessionBus());
    app->m_notificationCenter->setPermissionPrompter(app->m_notificationDialog.get());
    app->m_notificationManager = std::make_unique<NotificationManager>(
        *app->m_notificationCenter, *app->m_preferences, app->m_clock, &NotificationCenter::systemCalendar);
    app->m_streakTracker
        = std::make_unique<StreakTracker>(*app->m_streakManager, app->m_clock, Calendar::current());

    // The one audio engine and the system's media controls over it.
    app->m_nowPlaying = std::make_unique<NowPlaying>();
    app->m_audioPlayerManager = std::make_unique<AudioPlayerManager>(*app->m_nowPlaying, data.documents());
    app->m_listenBookkeeper = std::make_unique<ListenBookkeeper>(*app->m_preferences);
    // A counted listen books today in the streak.
    QObject::connect(app->m_listenBookkeeper.get(), &ListenBookkeeper::listenRecorded,
        app->m_streakTracker.get(),
        [tracker = app->m_streakTracker.get()] { tracker->recordListeningDay(true); });
    app->m_resumePositions = std::make_unique<ResumePositions>(*app->m_preferences, app->m_clock);
    app->m_mpris = std::make_unique<MprisService>(
        app->m_nowPlaying.get(), QDBusConnection::sessionBus(), data.imageCache());
    app->m_sleepInhibitor = std::make_unique<SleepInhibitor>(
        app->m_nowPlaying.get(), QDBusConnection::sessionBus(), QDBusConnection::systemBus());

    // The root screen's routing and its actions.
    app->m_trackingAuthorization = std::make_unique<TrackingAuthorization>(*app->m_preferences);
    HushdeckApp *self = app.get();
    app->m_router = std::make_unique<RootRouter>(*app->m_preferences, *app->m_remoteConfigManager,
        RootRouter::Actions {
            [self] { self->m_socialAppEvents->logCompletedTutorial(); },
            [self] { self->requestTrackingAuthorization(); },
            [self] { self->deleteAccount(); },
        });
    // The home screen's rating prompt and the desktop's share sheet.
    app->m_reviewRequest = std::make_unique<ReviewRequest>();
    app->m_ratingController = std::make_unique<RatingController>(*app->m_preferences, *app->m_reviewRequest);
    // A counted listen begun on the home screen may lead to the rating prompt.
    QObject::connect(app->m_listenBookkeeper.get(), &ListenBookkeeper::ratingPromptDue,
        app->m_ratingController.get(), &RatingController::ratingPopupAction);
    app->m_shareSheet = std::make_unique<ShareSheet>(app->m_clock);
    app->m_appModels = std::make_unique<AppModels>(AppModels::Models {
        app->m_router.get(),
        app->m_remoteConfigManager.get(),
        app->m_homeViewModel.get(),
        app->m_trackingAuthorization.get(),
        app->m_notificationManager.get(),
        app->m_notificationDialog.get(),
        app->m_streakTracker.get(),
        app->m_audioPlayerManager.get(),
        [self] { self->openStoreForUpdate(); },
        app->m_analyticsManager.get(),
        app->m_listenBookkeeper.get(),
        app->m_ratingController.get(),
        app->m_shareSheet.get(),
        app->m_reviewRequest.get(),
        app->m_notificationCenter.get(),
        app->m_resumePositions.get(),
    });
    return app;
}

HushdeckApp::~HushdeckApp()
{
    // Models before the store their objects live in.
    m_appModels.reset();
    m_shareSheet.reset();
    m_ratingController.reset();
    m_reviewRequest.reset();
    m_router.reset();
    m_sleepInhibitor.reset();
    m_mpris.reset();
    m_resumePositions.reset();
    m_listenBookkeeper.reset();
    m_audioPlayerManager.reset();
    m_streakTracker.reset();
    m_notificationManager.reset();
    m_notificationCenter.reset();
    m_homeViewModel.reset();
    m_subCategoryManager.reset();
    m_audioStoryManager.reset();
    m_typeManager.reset();
    m_streakManager.reset();
}

void HushdeckApp::launchFinished()
{
    m_socialAppEvents->didFinishLaunching();
    m_socialAppEvents->setAutoLogAppEventsEnabled(true);
    m_socialAppEvents->setAdvertiserIDCollectionEnabled(true);
    Console::line(u"✅ Social app events client initialised"_s);
}

void HushdeckApp::setActive(bool active)
{
    if (active) {
        m_attribution->subsessionStart();
        m_socialAppEvents->activateApp();
        Console::line(u"📱 Social app events activated"_s);
    } else {
        m_attribution->subsessionEnd();
    }
}

void HushdeckApp::setWindow(QWindow *window)
{
    disconnect(m_raise);
    if (!window)
        return;
    m_raise = connect(m_mpris.get(), &MprisService::raiseRequested, window, [window] {
        // A minimised or hidden window comes back first.
        if (window->visibility() == QWindow::Minimized || !window->isVisible())
            window->showNormal();
        window->raise();
        window->requestActivate();
    });
}

void HushdeckApp::requestTrackingAuthorization()
{
    m_trackingAuthorization->requestTrackingAuthorization([this](TrackingAuthorization::Status status) {
        switch (status) {
        case TrackingAuthorization::Status::notDetermined:
        case TrackingAuthorization::Status::restricted:
            Console::line(u"⚠️ Tracking restricted or not determined"_s);
            break;
        case TrackingAuthorization::Status::denied:
            Console::line(u"🚫 Tracking denied"_s);
            break;
        case TrackingAuthorization::Status::authorized:
            m_socialAppEvents->setAdvertiserTrackingEnabled(true);
            Console::line(u"✅ Tracking authorized"_s);
            break;
        }
    });
}

void HushdeckApp::openStoreForUpdate()
{
    const QUrl page(m_endpoints.storeProductPageUrl(), QUrl::StrictMode);
    if (page.isValid() && !page.isRelative())
        QDesktopServices::openUrl(page);
    m_analyticsManager->logEvent(AnalyticsEvent(AnalyticsEvent::Kind::forceUpdateTap));
}

void HushdeckApp::deleteAccount()
{
    Preferences &preferences = *m_preferences;
    m_analyticsManager->logEvent(AnalyticsEvent::deleteAccount(preferences.string(u"username"_s)));
    preferences.setBool(u"hasFinishedOnboarding"_s, false);
    preferences.setBool(u"hasFinishedAccountDetailView"_s, false);
    preferences.setString(u"reminderTime"_s, QString());
    preferences.setBool(u"isNotificationSetup"_s, false);
    m_typeManager->deleteAll();
    m_subCategoryManager->deleteAll();
    m_audioStoryManager->deleteAll();
    m_streakManager->deleteAll();
    m_notificationManager->removeDailyNotification();
    m_notificationManager->setAllowPermission(false);
    m_notificationManager->setDisablePermission(false);
    preferences.remove(u"notificationPermissionAsked"_s);
    preferences.remove(u"notificationSettings"_s);
    preferences.remove(ResumePositions::preferenceKey);
    m_homeViewModel->clearHomeData();
    m_ratingController->setIsShowRatingPopup(false);
    m_ratingController->setIsShowThanksForRatingView(false);
    QTimer::singleShot(0, this, [this] { m_homeViewModel->refreshCatalogue(); });
}

void HushdeckApp::provideTo(QQmlEngine *engine)
{
    QmlServices::provide(engine, m_appModels.get());
    QmlServices::provide(engine, m_preferences.get());
    QmlServices::provide(engine, m_remoteConfigManager.get());
    QmlServices::provide(engine, m_homeViewModel.get());
    // The settings screens' links open the configured pages.
    QmlServices::provide(engine, m_urlOpener.get());
    // The library tabs' category queries ask the catalogue.
    QmlServices::provide(engine, m_catalogueQueries.get());
}

void HushdeckApp::start(std::function<void()> done)
{
    m_streakManager->fetchEntities();
    m_homeViewModel->refreshCatalogue(std::move(done));
}
