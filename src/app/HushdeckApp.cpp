/*
 * Builds the application's object graph, connects its parts and takes them down again in a chosen
 * order. create() works strictly from dependencies to users: preferences, the store, analytics,
 * attribution, then the models, and last the AppModels that hands raw pointers to the screens. The
 * app object owns these parts, while the parts refer to one another by plain reference or pointer,
 * so both the building order and the destructor's order matter. After create(), provideTo() gives
 * an engine its models and start() loads the data. Window, reminder and media-control requests all
 * end in raiseWindow(), whether or not a window exists yet.
 */
#include "app/HushdeckApp.h"

#include "app/ReminderActions.h"
#include "catalogue/AudioStory.h"
#include "catalogue/StoreRecovery.h"
#include "catalogue/SubCategory.h"
#include "catalogue/Type.h"
#include "platform/console/Console.h"
#include "platform/paths/DataDirectory.h"
#include "platform/scheduling/AutostartEntry.h"
#include "platform/system/ApplicationActivation.h"
#include "streaks/Streak.h"
#include "ui/QmlWarnings.h"
#include "voice/MediaSamplePlayerBackend.h"

#include <QDBusConnection>
#include <QDesktopServices>
#include <QTimer>
#include <QWindow>

using namespace Qt::StringLiterals;

// Returns null only when the store cannot be opened; `error` is handed to StoreRecovery::open()
// for that case. The analytics sink and the activation object in `settings` are optional and
// borrowed: a given sink has to outlive the app, because AnalyticsManager keeps a reference to it.
std::unique_ptr<HushdeckApp> HushdeckApp::create(const Settings &settings, QString *error)
{
    std::unique_ptr<HushdeckApp> app(new HushdeckApp(settings.clock));
    const DataDirectory data(settings.dataDirectory, settings.cacheDirectory);
    app->m_preferences = std::make_unique<Preferences>(data.preferencesFile());
    app->m_settings = std::make_unique<AppSettings>(*app->m_preferences);

    // 1. The store; nothing can run without it. A damaged one is kept aside and a
    // fresh one started, rather than the listener losing the app to it.
    StoreRecovery::Outcome store = StoreRecovery::open(data.storeFile(), app->m_clock.now(), error);
    if (!store.store)
        return nullptr;
    // A line can come with a usable store too, so it is printed after the null check and does not
    // stop the launch.
    if (const QString line = store.consoleLine(); !line.isEmpty())
        Console::line(line);
    // Ownership moves from the local outcome to the app here; the managers below work on this
    // controller's context.
    app->m_persistenceController = std::move(store.store);

    // 2. Analytics with remote configuration, before the remote-configuration model.
    const QString backend = settings.backendBaseUrl;
    // With a sink supplied by the caller no client is made, and m_analyticsClient stays null. The
    // sharing block below tests that pointer for this reason.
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
    // The signal reports changes only, so the stored choice is applied once by hand before
    // connecting. The client is the connection's context object: when it is destroyed the
    // connection goes too, and the lambda cannot run with a dead client.
    if (app->m_analyticsClient) {
        AnalyticsClient *client = app->m_analyticsClient.get();
        AppSettings *stored = app->m_settings.get();
        client->setSharing(stored->shareUsageStatistics());
        QObject::connect(stored, &AppSettings::shareUsageStatisticsChanged, client,
            [client, stored] { client->setSharing(stored->shareUsageStatistics()); });
    }
    // One side of this choice is sure to exist: a null sink means the client was made above.
    // Moving this line before that block would dereference a null pointer.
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
    // Needs m_socialAppEvents, which it dereferences unchecked.
    app->launchFinished();

    // 5. The shared models, in the order the screens first read them.
    app->m_endpoints.backendBaseUrl = backend;
    // catalogueUrlText() joins base and path at the moment of the call, so the backend address has
    // to be in m_endpoints already; otherwise the default backend would be used.
    app->m_apiManager = std::make_unique<APIManager>(app->m_endpoints.catalogueUrlText());
    app->m_urlOpener = std::make_unique<UrlOpener>(app->m_endpoints.linkAddresses());
    app->m_remoteConfigManager
        = std::make_unique<RemoteConfigManager>(*app->m_remoteConfigClient, settings.installedVersion);
    // One context serves the four entity managers and the catalogue queries. The managers share a
    // class and differ only in the entity description they are given.
    ObjectContext &context = app->m_persistenceController->context();
    app->m_streakManager = std::make_unique<CoreDataManager>(context, Streak::description());
    app->m_typeManager = std::make_unique<CoreDataManager>(context, Type::description());
    app->m_audioStoryManager = std::make_unique<CoreDataManager>(context, AudioStory::description());
    app->m_subCategoryManager = std::make_unique<CoreDataManager>(context, SubCategory::description());
    app->m_catalogueQueries = std::make_unique<CatalogueQueries>(context);
    app->m_homeViewModel = std::make_unique<HomeViewModel>(*app->m_persistenceController, *app->m_apiManager,
        *app->m_settings, app->m_clock, Calendar::current());
    app->m_homeViewModel->catalogueStatus()->followReachability();
    app->m_notificationDialog = std::make_unique<NotificationPermissionDialog>();
    app->m_notificationCenter = std::make_unique<NotificationCenter>(data.root() + u"/notifications.json"_s,
        app->m_clock, &NotificationCenter::systemCalendar, QDBusConnection::sessionBus());
    // The centre gets a bare pointer to the dialog. The destructor resets the centre explicitly
    // and leaves the dialog to the later member destruction, so the dialog outlives it.
    app->m_notificationCenter->setPermissionPrompter(app->m_notificationDialog.get());
    app->m_notificationCenter->setActions(ReminderActions::actions());
    app->m_notificationManager = std::make_unique<NotificationManager>(
        *app->m_notificationCenter, *app->m_settings, app->m_clock, &NotificationCenter::systemCalendar);
    // Both branches create the object, so AppModels gets a non-null pointer either way. Without a
    // command it is built with no centre, timer or autostart settings.
    if (settings.reminderCommand.isEmpty()) {
        app->m_deliveryWhileClosed = std::make_unique<DeliveryWhileClosed>();
    } else {
        app->m_deliveryWhileClosed = std::make_unique<DeliveryWhileClosed>(*app->m_notificationCenter,
            DeliveryWhileClosed::Settings {
                settings.reminderUnitPrefix,
                settings.reminderCommand,
                SystemdUserTimer::defaultUnitDirectory(),
                settings.autostartCommand,
                settings.autostartDirectory.isEmpty() ? AutostartEntry::defaultDirectory()
                                                      : settings.autostartDirectory,
            },
            QDBusConnection::sessionBus());
    }
    // Streak days follow the system's zone like the reminders, and turn at midnight
    // while a screen shows them.
    app->m_streakTracker = std::make_unique<StreakTracker>(*app->m_streakManager, app->m_clock,
        Calendar(Calendar::current().localeId(), QString::fromUtf8(app->m_clock.timeZoneId())));
    app->m_dayWatcher = std::make_unique<DayWatcher>(app->m_clock);
    // The tracker follows a watcher that the app owns; the destructor's body removes the tracker
    // while the watcher is still there.
    app->m_streakTracker->followDays(*app->m_dayWatcher);

    // The one audio engine and the system's media controls over it.
    app->m_nowPlaying = std::make_unique<NowPlaying>();
    // The player, the MPRIS service and the sleep inhibitor are all given the same NowPlaying,
    // which is what ties the media controls and the inhibitor to this one player.
    app->m_audioPlayerManager = std::make_unique<AudioPlayerManager>(*app->m_nowPlaying, data.documents());
    app->m_listenBookkeeper = std::make_unique<ListenBookkeeper>(*app->m_settings, app->m_clock);
    // A counted listen books today in the streak.
    QObject::connect(app->m_listenBookkeeper.get(), &ListenBookkeeper::listenRecorded,
        app->m_streakTracker.get(),
        [tracker = app->m_streakTracker.get()] { tracker->recordListeningDay(true); });
    app->m_resumePositions = std::make_unique<ResumePositions>(*app->m_settings, app->m_clock);
    app->m_mpris = std::make_unique<MprisService>(
        app->m_nowPlaying.get(), QDBusConnection::sessionBus(), data.imageCache());
    // Media controls and a second start bring the window forward the same way.
    QObject::connect(app->m_mpris.get(), &MprisService::raiseRequested, app.get(), &HushdeckApp::raiseWindow);
    // A plain second start only raises the window; one that carries an action goes through
    // openFromAction(), which raises it as well.
    if (settings.activation) {
        QObject::connect(
            settings.activation, &ApplicationActivation::activated, app.get(), &HushdeckApp::raiseWindow);
        QObject::connect(settings.activation, &ApplicationActivation::actionActivated, app.get(),
            &HushdeckApp::openFromAction);
    }
    // The reminder this window showed: its click and its button.
    QObject::connect(app->m_notificationCenter.get(), &NotificationCenter::actionInvoked, app.get(),
        [self = app.get()](const QString &, const QString &action) { self->openFromAction(action); });
    app->m_sleepInhibitor = std::make_unique<SleepInhibitor>(
        app->m_nowPlaying.get(), QDBusConnection::sessionBus(), QDBusConnection::systemBus());

    // The root screen's routing and its actions.
    app->m_trackingAuthorization = std::make_unique<TrackingAuthorization>(*app->m_preferences);
    // The callbacks capture the raw pointer, not `app`: the local unique_ptr is gone after the
    // return, while the object keeps its address. They look up members when called, so
    // deleteAccount() may use m_accountDeletion although it is built further down.
    HushdeckApp *self = app.get();
    // The actions are matched by position: tutorial completed, tracking authorization, account
    // deletion. Swapping two of these closures would still compile.
    app->m_router = std::make_unique<RootRouter>(*app->m_settings, *app->m_remoteConfigManager,
        RootRouter::Actions {
            [self] { self->m_socialAppEvents->logCompletedTutorial(); },
            [self] { self->requestTrackingAuthorization(); },
            [self] { self->deleteAccount(); },
        });
    // The home screen's rating prompt and the desktop's share sheet.
    app->m_reviewRequest = std::make_unique<ReviewRequest>();
    app->m_ratingController
        = std::make_unique<RatingController>(*app->m_settings, *app->m_reviewRequest, app->m_clock);
    // A counted listen begun on the home screen may lead to the rating prompt.
    QObject::connect(app->m_listenBookkeeper.get(), &ListenBookkeeper::ratingPromptDue,
        app->m_ratingController.get(), &RatingController::ratingPopupAction);
    app->m_shareSheet = std::make_unique<ShareSheet>(app->m_clock);
    app->m_downloadStorage
        = std::make_unique<DownloadStorage>(app->m_audioPlayerManager->cache(), data.imageCache());
    app->m_samplePlayerBackend = std::make_unique<MediaSamplePlayerBackend>();
    app->m_desktopMotionPreference = std::make_unique<DesktopMotionPreference>(QDBusConnection::sessionBus());
    // Comes after everything it borrows, since Parts holds references and the list holds bare
    // pointers. An entity manager added later is emptied on deletion only if it is put in this
    // list.
    app->m_accountDeletion = std::make_unique<AccountDeletion>(AccountDeletion::Parts {
        *app->m_settings,
        *app->m_analyticsManager,
        { app->m_typeManager.get(), app->m_subCategoryManager.get(), app->m_audioStoryManager.get(),
            app->m_streakManager.get() },
        *app->m_notificationManager,
        *app->m_homeViewModel,
        *app->m_ratingController,
    });
    // Filled by position, so the entries must keep the order of the fields in AppModels::Models. A
    // pointer left off the end would silently stay null.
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
        app->m_settings.get(),
        app->m_urlOpener.get(),
        app->m_catalogueQueries.get(),
        app->m_samplePlayerBackend.get(),
        app->m_downloadStorage.get(),
        app->m_desktopMotionPreference.get(),
        app->m_deliveryWhileClosed.get(),
    });
    return app;
}

// The body runs before the members' own destructors, so what is reset here goes first, users
// before what they use: AppModels before all it points to, DownloadStorage before the player whose
// cache it was given, the tracker before the streak manager. Members not listed follow in reverse
// order of declaration.
HushdeckApp::~HushdeckApp()
{
    // Models before the store their objects live in.
    m_appModels.reset();
    m_accountDeletion.reset();
    m_shareSheet.reset();
    m_downloadStorage.reset();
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
    m_deliveryWhileClosed.reset();
    m_notificationCenter.reset();
    m_homeViewModel.reset();
    m_subCategoryManager.reset();
    m_audioStoryManager.reset();
    m_typeManager.reset();
    m_streakManager.reset();
}

// Automatic event logging and advertiser ID collection are switched on at launch; advertiser
// tracking waits for an authorized answer in requestTrackingAuthorization().
void HushdeckApp::launchFinished()
{
    m_socialAppEvents->didFinishLaunching();
    m_socialAppEvents->setAutoLogAppEventsEnabled(true);
    m_socialAppEvents->setAdvertiserIDCollectionEnabled(true);
    Console::line(u"✅ Social app events client initialised"_s);
}

// Keeps no memory of the last state: each call is passed on, so two calls with true start two
// subsessions. The caller should report changes only.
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
    m_window = window;
}

// Without a window it only emits windowWanted() and leaves making one to the receiver. Minimised
// and hidden are tested separately because a minimised QWindow can still count as visible. raise()
// alters only the stacking; requestActivate() asks for the focus.
void HushdeckApp::raiseWindow()
{
    if (!m_window) {
        emit windowWanted();
        return;
    }
    // A minimised or hidden window comes back first.
    if (m_window->visibility() == QWindow::Minimized || !m_window->isVisible())
        m_window->showNormal();
    m_window->raise();
    m_window->requestActivate();
}

// The daily pick is requested before the window is raised, so the request already stands in
// AppModels if raiseWindow() has to ask for a new window. Any other action just brings the window
// forward.
void HushdeckApp::openFromAction(const QString &action)
{
    if (action == ReminderActions::playDailyPick)
        m_appModels->requestDailyPick();
    raiseWindow();
}

// The callback uses `this`, so the app has to be alive when the answer comes. Only an authorized
// answer changes a setting; the others are just printed.
void HushdeckApp::requestTrackingAuthorization()
{
    m_trackingAuthorization->requestTrackingAuthorization([this](TrackingAuthorization::Status status) {
        // There is no default case, so compilers that check enum switches can point out a status
        // added later.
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

// StrictMode makes a malformed address invalid instead of repairing it, and the relative check
// catches one without a scheme. With an empty store prefix, for example, the text is just
// "id6739104521": a valid URL but a relative one, so nothing is opened.
void HushdeckApp::openStoreForUpdate()
{
    const QUrl page(m_endpoints.storeProductPageUrl(), QUrl::StrictMode);
    if (page.isValid() && !page.isRelative())
        QDesktopServices::openUrl(page);
    // Outside the check on purpose of counting the tap itself: it is logged even when no page was
    // opened.
    m_analyticsManager->logEvent(AnalyticsEvent(AnalyticsEvent::Kind::forceUpdateTap));
}

void HushdeckApp::deleteAccount()
{
    m_accountDeletion->run();
}

// Has to run before the engine first reads `App`. The app keeps ownership of the models, and its
// destructor removes them first.
void HushdeckApp::provideTo(QQmlEngine *engine)
{
    AppModels::provide(engine, m_appModels.get());
    QmlWarnings::install(*engine);
}

// Streak entities are fetched first because the pruning works through a tracker built on that
// manager. `done` is moved into the catalogue refresh, so it must not be used here afterwards.
void HushdeckApp::start(std::function<void()> done)
{
    m_streakManager->fetchEntities();
    // Runs broken while the application was closed leave the store here, not
    // when a screen reads the streak.
    m_streakTracker->pruneBrokenRuns();
    m_homeViewModel->refreshCatalogue(std::move(done));
}
