#pragma once

#include "analytics/AnalyticsManager.h"
#include "app/AccountDeletion.h"
#include "app/AppModels.h"
#include "app/Endpoints.h"
#include "app/RootRouter.h"
#include "catalogue/APIManager.h"
#include "catalogue/CatalogueQueries.h"
#include "catalogue/HomeViewModel.h"
#include "catalogue/PersistenceController.h"
#include "platform/calendar/Clock.h"
#include "platform/calendar/DayWatcher.h"
#include "platform/clients/AnalyticsClient.h"
#include "platform/clients/AttributionClient.h"
#include "platform/clients/RemoteConfigClient.h"
#include "platform/clients/SocialAppEventsClient.h"
#include "platform/notifications/DeliveryWhileClosed.h"
#include "platform/notifications/NotificationCenter.h"
#include "platform/notifications/NotificationPermissionDialog.h"
#include "platform/nowplaying/MprisService.h"
#include "platform/nowplaying/NowPlaying.h"
#include "platform/nowplaying/SleepInhibitor.h"
#include "platform/prefs/Preferences.h"
#include "platform/store/CoreDataManager.h"
#include "platform/system/DesktopMotionPreference.h"
#include "platform/system/TrackingAuthorization.h"
#include "playback/AudioPlayerManager.h"
#include "playback/DownloadStorage.h"
#include "playback/ListenBookkeeper.h"
#include "playback/ResumePositions.h"
#include "preferences/AppSettings.h"
#include "rating/RatingController.h"
#include "rating/ReviewRequest.h"
#include "reminders/NotificationManager.h"
#include "remoteconfig/RemoteConfigManager.h"
#include "settings/UrlOpener.h"
#include "streaks/ShareSheet.h"
#include "streaks/StreakTracker.h"
#include "voice/SamplePlayerBackend.h"

#include <QObject>
#include <QPointer>
#include <QWindow>
#include <memory>

class ApplicationActivation;
class QQmlEngine;

// The composition root: everything that exists once per process, created in the
// order the start-up requires, owned here and lent to every screen.
class HushdeckApp : public QObject {
    Q_OBJECT

public:
    struct Settings {
        QString dataDirectory;
        // Where the audio and image caches go; empty: <dataDirectory>/cache.
        QString cacheDirectory;
        QString backendBaseUrl = Endpoints::defaultBackendBaseUrl;
        // The install-attribution token; empty: the client starts unconfigured.
        QString attributionToken;
        QString installedVersion = QStringLiteral(VELMO_VERSION);
        // Where analytics events go, owned by the caller and outliving the app;
        // none: the outbox client that uploads them to the backend.
        AnalyticsSink *analyticsSink = nullptr;
        // "Now" and the time zone, owned by the caller and outliving the app; none:
        // the system's.
        Clock *clock = nullptr;
        // How a systemd timer starts Velmo without a window to deliver the reminders
        // while it is closed, and its units' name; none: no timer.
        QStringList reminderCommand;
        QString reminderUnitPrefix;
        // Where no systemd user manager answers: how the desktop starts a windowless
        // Velmo at login to deliver them, and the autostart folder (empty: the
        // user's); none: no autostart entry.
        QStringList autostartCommand;
        QString autostartDirectory;
        // This instance's answer to later starts over the same data folder, owned by
        // the caller and outliving the app; none: nobody asks.
        ApplicationActivation *activation = nullptr;
    };

    // Opens the store, configures the outside clients and makes the shared models;
    // none with the reason when no store can be had (a damaged one is kept aside and
    // replaced by a fresh one; nothing runs without a store).
    [[nodiscard]] static std::unique_ptr<HushdeckApp> create(const Settings &settings, QString *error);
    ~HushdeckApp() override;

    // Hands the shared models to the screens of one engine, and prints its warnings.
    void provideTo(QQmlEngine *engine);
    // The root screen's start task: the streak days, then the catalogue refresh.
    void start(std::function<void()> done = {});
    // The window became active or stopped being active.
    void setActive(bool active);
    // The window that system media controls and later starts bring to the front.
    void setWindow(QWindow *window);
    // Shows the window (restored when minimised or hidden) and asks for the focus;
    // without one asks for it (windowWanted).
    void raiseWindow();
    // A reminder's action or a later start's: ReminderActions' names.
    void openFromAction(const QString &action);
    // Settings' "Delete account": every local trace of the listener but the name,
    // voice and quiz answers goes, and the catalogue is fetched anew.
    void deleteAccount();
    // "Update Now": the store page, and its analytics event even when the page
    // address is unusable.
    void openStoreForUpdate();
    // Asks (the first time) and acts on the tracking answer.
    void requestTrackingAuthorization();

    [[nodiscard]] Preferences &preferences() { return *m_preferences; }
    [[nodiscard]] AppSettings &settings() { return *m_settings; }
    [[nodiscard]] PersistenceController &persistenceController() { return *m_persistenceController; }
    [[nodiscard]] APIManager &apiManager() { return *m_apiManager; }
    [[nodiscard]] AnalyticsManager &analytics() { return *m_analyticsManager; }
    [[nodiscard]] AttributionClient &attribution() { return *m_attribution; }
    [[nodiscard]] SocialAppEventsClient &socialAppEvents() { return *m_socialAppEvents; }
    [[nodiscard]] RemoteConfigManager &remoteConfigManager() { return *m_remoteConfigManager; }
    [[nodiscard]] HomeViewModel &homeViewModel() { return *m_homeViewModel; }
    [[nodiscard]] CoreDataManager &streakManager() { return *m_streakManager; }
    [[nodiscard]] CoreDataManager &typeManager() { return *m_typeManager; }
    [[nodiscard]] CoreDataManager &audioStoryManager() { return *m_audioStoryManager; }
    [[nodiscard]] CoreDataManager &subCategoryManager() { return *m_subCategoryManager; }
    [[nodiscard]] StreakTracker &streakTracker() { return *m_streakTracker; }
    [[nodiscard]] TrackingAuthorization &trackingAuthorization() { return *m_trackingAuthorization; }
    [[nodiscard]] RootRouter &router() { return *m_router; }
    [[nodiscard]] NotificationManager &notificationManager() { return *m_notificationManager; }
    [[nodiscard]] AudioPlayerManager &audioPlayerManager() { return *m_audioPlayerManager; }
    [[nodiscard]] ListenBookkeeper &listenBookkeeper() { return *m_listenBookkeeper; }
    [[nodiscard]] ResumePositions &resumePositions() { return *m_resumePositions; }
    [[nodiscard]] MprisService &mpris() { return *m_mpris; }
    [[nodiscard]] SleepInhibitor &sleepInhibitor() { return *m_sleepInhibitor; }
    [[nodiscard]] NowPlaying &nowPlaying() { return *m_nowPlaying; }
    [[nodiscard]] NotificationCenter &notificationCenter() { return *m_notificationCenter; }
    [[nodiscard]] DeliveryWhileClosed &deliveryWhileClosed() { return *m_deliveryWhileClosed; }
    [[nodiscard]] AppModels &appModels() { return *m_appModels; }
    [[nodiscard]] RatingController &ratingController() { return *m_ratingController; }
    [[nodiscard]] ReviewRequest &reviewRequest() { return *m_reviewRequest; }
    [[nodiscard]] ShareSheet &shareSheet() { return *m_shareSheet; }
    [[nodiscard]] DownloadStorage &downloadStorage() { return *m_downloadStorage; }
    [[nodiscard]] DesktopMotionPreference &desktopMotionPreference() { return *m_desktopMotionPreference; }
    [[nodiscard]] NotificationPermissionDialog &notificationPermissionDialog()
    {
        return *m_notificationDialog;
    }

signals:
    // Something asked for the window while there is none (a Velmo started at login
    // without one).
    void windowWanted();

private:
    explicit HushdeckApp(Clock *clock)
        : m_clock(clock ? *clock : m_systemClock)
    {
    }
    void launchFinished();

    SystemClock m_systemClock;
    Clock &m_clock;
    std::unique_ptr<Preferences> m_preferences;
    std::unique_ptr<AppSettings> m_settings;
    std::unique_ptr<PersistenceController> m_persistenceController;
    std::unique_ptr<AnalyticsClient> m_analyticsClient;
    std::unique_ptr<RemoteConfigClient> m_remoteConfigClient;
    std::unique_ptr<AnalyticsManager> m_analyticsManager;
    std::unique_ptr<AttributionClient> m_attribution;
    std::unique_ptr<SocialAppEventsClient> m_socialAppEvents;
    Endpoints m_endpoints;
    std::unique_ptr<APIManager> m_apiManager;
    std::unique_ptr<UrlOpener> m_urlOpener;
    std::unique_ptr<RemoteConfigManager> m_remoteConfigManager;
    std::unique_ptr<CoreDataManager> m_streakManager;
    std::unique_ptr<CoreDataManager> m_typeManager;
    std::unique_ptr<CoreDataManager> m_audioStoryManager;
    std::unique_ptr<CoreDataManager> m_subCategoryManager;
    std::unique_ptr<CatalogueQueries> m_catalogueQueries;
    std::unique_ptr<HomeViewModel> m_homeViewModel;
    std::unique_ptr<NotificationPermissionDialog> m_notificationDialog;
    std::unique_ptr<NotificationCenter> m_notificationCenter;
    std::unique_ptr<NotificationManager> m_notificationManager;
    std::unique_ptr<DeliveryWhileClosed> m_deliveryWhileClosed;
    std::unique_ptr<StreakTracker> m_streakTracker;
    std::unique_ptr<DayWatcher> m_dayWatcher;
    // The lock-screen record outlives the engine that writes it and the adaptors
    // that read it.
    std::unique_ptr<NowPlaying> m_nowPlaying;
    std::unique_ptr<AudioPlayerManager> m_audioPlayerManager;
    std::unique_ptr<ListenBookkeeper> m_listenBookkeeper;
    std::unique_ptr<ResumePositions> m_resumePositions;
    std::unique_ptr<MprisService> m_mpris;
    std::unique_ptr<SleepInhibitor> m_sleepInhibitor;
    std::unique_ptr<TrackingAuthorization> m_trackingAuthorization;
    std::unique_ptr<RootRouter> m_router;
    std::unique_ptr<ReviewRequest> m_reviewRequest;
    std::unique_ptr<RatingController> m_ratingController;
    std::unique_ptr<ShareSheet> m_shareSheet;
    std::unique_ptr<DownloadStorage> m_downloadStorage;
    std::unique_ptr<SamplePlayerBackend> m_samplePlayerBackend;
    std::unique_ptr<DesktopMotionPreference> m_desktopMotionPreference;
    std::unique_ptr<AccountDeletion> m_accountDeletion;
    std::unique_ptr<AppModels> m_appModels;
    QPointer<QWindow> m_window;
};
