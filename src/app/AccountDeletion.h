#pragma once

#include <QList>

class AnalyticsManager;
class AppSettings;
class CoreDataManager;
class HomeViewModel;
class NotificationManager;
class RatingController;

// Settings' "Delete account": every local trace of the listener but the name, voice
// and quiz answers goes (the catalogue and the streak days, the reminder, the
// onboarding state, the rating prompt), and the catalogue is fetched anew.
class AccountDeletion {
public:
    struct Parts {
        AppSettings &settings;
        AnalyticsManager &analytics;
        // The stored entities, each emptied.
        QList<CoreDataManager *> stores;
        NotificationManager &notificationManager;
        HomeViewModel &homeViewModel;
        RatingController &ratingController;
    };

    explicit AccountDeletion(Parts parts);

    void run();

private:
    Parts m_parts;
};
