#pragma once

#include "analytics/AnalyticsManager.h"
#include "app/RootRouter.h"
#include "catalogue/CatalogueQueries.h"
#include "catalogue/HomeViewModel.h"
#include "platform/notifications/DeliveryWhileClosed.h"
#include "platform/notifications/NotificationCenter.h"
#include "platform/notifications/NotificationPermissionDialog.h"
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
#include <QQmlEngine>
#include <functional>

// The shared models as the screens see them: `App.homeViewModel`, `App.router`...
// The composition root hands one to each engine (provide()); a screen of an engine
// without one fails loudly rather than showing an empty app.
class AppModels : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(App)
    QML_SINGLETON
    Q_PROPERTY(RootRouter *router READ router CONSTANT)
    Q_PROPERTY(RemoteConfigManager *remoteConfigManager READ remoteConfigManager CONSTANT)
    Q_PROPERTY(HomeViewModel *homeViewModel READ homeViewModel CONSTANT)
    Q_PROPERTY(TrackingAuthorization *trackingAuthorization READ trackingAuthorization CONSTANT)
    Q_PROPERTY(NotificationManager *notificationManager READ notificationManager CONSTANT)
    Q_PROPERTY(
        NotificationPermissionDialog *notificationPermissionDialog READ notificationPermissionDialog CONSTANT)
    Q_PROPERTY(StreakTracker *streakTracker READ streakTracker CONSTANT)
    Q_PROPERTY(AudioPlayerManager *audioPlayerManager READ audioPlayerManager CONSTANT)
    Q_PROPERTY(ListenBookkeeper *listenBookkeeper READ listenBookkeeper CONSTANT)
    Q_PROPERTY(ResumePositions *resumePositions READ resumePositions CONSTANT)
    Q_PROPERTY(RatingController *ratingController READ ratingController CONSTANT)
    Q_PROPERTY(ShareSheet *shareSheet READ shareSheet CONSTANT)
    Q_PROPERTY(NotificationCenter *notificationCenter READ notificationCenter CONSTANT)
    Q_PROPERTY(AppSettings *settings READ settings CONSTANT)
    Q_PROPERTY(UrlOpener *urlOpener READ urlOpener CONSTANT)
    Q_PROPERTY(CatalogueQueries *catalogueQueries READ catalogueQueries CONSTANT)
    Q_PROPERTY(SamplePlayerBackend *samplePlayerBackend READ samplePlayerBackend CONSTANT)
    Q_PROPERTY(DownloadStorage *storage READ storage CONSTANT)
    Q_PROPERTY(DesktopMotionPreference *desktopMotionPreference READ desktopMotionPreference CONSTANT)
    Q_PROPERTY(DeliveryWhileClosed *deliveryWhileClosed READ deliveryWhileClosed CONSTANT)
    // Someone asked for tonight's story pick in the player (the reminder's button);
    // the main screen opens it once it can and says so with dailyPickOpened().
    Q_PROPERTY(bool dailyPickRequested READ dailyPickRequested NOTIFY dailyPickRequestedChanged)

public:
    struct Models {
        RootRouter *router = nullptr;
        RemoteConfigManager *remoteConfigManager = nullptr;
        HomeViewModel *homeViewModel = nullptr;
        TrackingAuthorization *trackingAuthorization = nullptr;
        NotificationManager *notificationManager = nullptr;
        NotificationPermissionDialog *notificationPermissionDialog = nullptr;
        StreakTracker *streakTracker = nullptr;
        AudioPlayerManager *audioPlayerManager = nullptr;
        // "Update Now" on the forced-update screen.
        std::function<void()> updateNow;
        AnalyticsManager *analytics = nullptr;
        // Books counted listens after the player screen has gone.
        ListenBookkeeper *listenBookkeeper = nullptr;
        RatingController *ratingController = nullptr;
        ShareSheet *shareSheet = nullptr;
        // The store's in-app review request (the testimonial step asks for it).
        ReviewRequest *reviewRequest = nullptr;
        // Velmo's notification-permission page changes what it allows.
        NotificationCenter *notificationCenter = nullptr;
        // Where listening to each item stopped.
        ResumePositions *resumePositions = nullptr;
        // What Velmo keeps between launches.
        AppSettings *settings = nullptr;
        // The settings screens' links open the configured pages.
        UrlOpener *urlOpener = nullptr;
        // The library tabs' and the quiz's category lists.
        CatalogueQueries *catalogueQueries = nullptr;
        // The voice screens' narrator samples.
        SamplePlayerBackend *samplePlayerBackend = nullptr;
        // Settings' "Storage" row.
        DownloadStorage *storage = nullptr;
        // The desktop's own wish for less motion; none: no preference.
        DesktopMotionPreference *desktopMotionPreference = nullptr;
        // How reminders arrive while the window is closed; none: they do not.
        DeliveryWhileClosed *deliveryWhileClosed = nullptr;
    };

    // No default constructor: Qt 6.4 would make the singleton with it and never
    // ask create() for the composition's models.
    explicit AppModels(QObject *parent);
    explicit AppModels(Models models, QObject *parent = nullptr);
    static AppModels *create(QQmlEngine *engine, QJSEngine *);
    // The models the screens of `engine` see as `App`; before the engine first reads it.
    static void provide(QQmlEngine *engine, AppModels *models);

    [[nodiscard]] const Models &models() const { return m_models; }
    [[nodiscard]] RootRouter *router() const { return m_models.router; }
    [[nodiscard]] RemoteConfigManager *remoteConfigManager() const { return m_models.remoteConfigManager; }
    [[nodiscard]] HomeViewModel *homeViewModel() const { return m_models.homeViewModel; }
    [[nodiscard]] TrackingAuthorization *trackingAuthorization() const
    {
        return m_models.trackingAuthorization;
    }
    [[nodiscard]] NotificationManager *notificationManager() const { return m_models.notificationManager; }
    [[nodiscard]] NotificationPermissionDialog *notificationPermissionDialog() const
    {
        return m_models.notificationPermissionDialog;
    }
    [[nodiscard]] StreakTracker *streakTracker() const { return m_models.streakTracker; }
    [[nodiscard]] AudioPlayerManager *audioPlayerManager() const { return m_models.audioPlayerManager; }
    [[nodiscard]] ListenBookkeeper *listenBookkeeper() const { return m_models.listenBookkeeper; }
    [[nodiscard]] ResumePositions *resumePositions() const { return m_models.resumePositions; }
    [[nodiscard]] RatingController *ratingController() const { return m_models.ratingController; }
    [[nodiscard]] ShareSheet *shareSheet() const { return m_models.shareSheet; }
    [[nodiscard]] NotificationCenter *notificationCenter() const { return m_models.notificationCenter; }
    [[nodiscard]] AppSettings *settings() const { return m_models.settings; }
    [[nodiscard]] UrlOpener *urlOpener() const { return m_models.urlOpener; }
    [[nodiscard]] CatalogueQueries *catalogueQueries() const { return m_models.catalogueQueries; }
    [[nodiscard]] SamplePlayerBackend *samplePlayerBackend() const { return m_models.samplePlayerBackend; }
    [[nodiscard]] DownloadStorage *storage() const { return m_models.storage; }
    [[nodiscard]] DesktopMotionPreference *desktopMotionPreference() const
    {
        return m_models.desktopMotionPreference;
    }

    [[nodiscard]] DeliveryWhileClosed *deliveryWhileClosed() const { return m_models.deliveryWhileClosed; }

    [[nodiscard]] bool dailyPickRequested() const { return m_dailyPickRequested; }
    void requestDailyPick();
    Q_INVOKABLE void dailyPickOpened();

    Q_INVOKABLE void updateNow() const
    {
        if (m_models.updateNow)
            m_models.updateNow();
    }

    // Screens report user actions by case name: `App.logEvent("homeDailyPicksTap")`.
    // Cases that carry a value have their own calls.
    Q_INVOKABLE void logEvent(const QString &caseName) const;
    Q_INVOKABLE void logShareStreak(int streakCount) const;
    Q_INVOKABLE void logAccountDetailUserName(const QString &name) const;

    // Asks the store for its review prompt `delayMs` from now. The delay belongs to
    // the application, not to the asking screen: leaving the screen does not cancel it.
    Q_INVOKABLE void requestStoreReview(int delayMs = 0);

signals:
    void dailyPickRequestedChanged();

private:
    Models m_models;
    bool m_dailyPickRequested = false;
};
