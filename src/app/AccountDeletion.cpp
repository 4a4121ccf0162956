/*
 * Runs the deletion as one fixed sequence over parts it only borrows, so they must outlive this
 * object.
 */
#include "app/AccountDeletion.h"

#include "analytics/AnalyticsManager.h"
#include "catalogue/HomeViewModel.h"
#include "platform/store/CoreDataManager.h"
#include "preferences/AppSettings.h"
#include "rating/RatingController.h"
#include "reminders/NotificationManager.h"

#include <QTimer>

AccountDeletion::AccountDeletion(Parts parts)
    : m_parts(std::move(parts))
{
}

void AccountDeletion::run()
{
    // Logged first, since the event takes the username from the settings that the next step
    // resets.
    m_parts.analytics.logEvent(AnalyticsEvent::deleteAccount(m_parts.settings.username()));
    m_parts.settings.resetForAccountDeletion();
    for (CoreDataManager *store : std::as_const(m_parts.stores))
        store->deleteAll();
    m_parts.notificationManager.removeDailyNotification();
    m_parts.notificationManager.setAllowPermission(false);
    m_parts.notificationManager.setDisablePermission(false);
    m_parts.homeViewModel.clearHomeData();
    m_parts.ratingController.setIsShowRatingPopup(false);
    m_parts.ratingController.setIsShowThanksForRatingView(false);
    HomeViewModel *home = &m_parts.homeViewModel;
    // The refresh waits for the event loop, after run() has returned; it is dropped if the view
    // model dies first.
    QTimer::singleShot(0, home, [home] { home->refreshCatalogue(); });
}
