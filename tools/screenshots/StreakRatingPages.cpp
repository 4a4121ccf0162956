// Tour pages of the streak sheet, the share picture and share sheet, and the
// rating prompt, over a small streak store of their own.
#include "ScreenshotPage.h"
#include "app/AppModels.h"
#include "catalogue/APIManager.h"
#include "catalogue/HomeViewModel.h"
#include "catalogue/PersistenceController.h"
#include "platform/calendar/Clock.h"
#include "platform/prefs/Preferences.h"
#include "platform/store/CoreDataManager.h"
#include "preferences/AppSettings.h"
#include "rating/RatingController.h"
#include "rating/ReviewRequest.h"
#include "streaks/ShareSheet.h"
#include "streaks/Streak.h"
#include "streaks/StreakTracker.h"

#include <QQmlEngine>
#include <QTemporaryDir>
#include <QTimeZone>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

// Everything the pages' models need, living as long as the page's engine.
class TourModels : public QObject {
public:
    // `days` has to be in ascending order, because its last entry becomes today: the clock stands
    // at 21:00 UTC on that day. With 11 to 14 December it is the evening of the 14th. An empty
    // list falls back to 16 December 2026, since last() must not be called on an empty list.
    TourModels(const QList<QDate> &days, QQmlEngine &engine)
        : QObject(&engine)
        , clock(QDateTime(days.isEmpty() ? QDate(2026, 12, 16) : days.last(), QTime(21, 0), Qt::UTC))
        , preferences(dir.filePath(u"preferences.ini"_s))
        , settings(preferences)
    {
        QString error;
        store = PersistenceController::open(dir.filePath(u"Velmo.sqlite"_s), &error);
        // Without a store nothing below is built and no models are provided to the engine. The
        // reason goes to stderr.
        if (!store) {
            std::fprintf(stderr, "velmo-screenshots: %s\n", qPrintable(error));
            return;
        }
        streakManager = std::make_unique<CoreDataManager>(store->context(), Streak::description());
        // One completed record for each day, dated midnight UTC to match the UTC calendar the
        // tracker is given below.
        for (const QDate &day : days) {
            auto *record = streakManager->insertNew<Streak>();
            record->setDate(QDateTime(day, QTime(0, 0), Qt::UTC));
            record->setIsCompleted(true);
        }
        // Saved and fetched before the tracker is built, so it starts on a manager that already
        // holds the records.
        streakManager->saveContext();
        streakManager->fetchEntities();
        tracker = std::make_unique<StreakTracker>(*streakManager, clock, Calendar(u"en_US"_s, u"UTC"_s));
        api = std::make_unique<APIManager>();
        // Takes the store by reference, which is why it is made only after the store has opened.
        homeViewModel
            = std::make_unique<HomeViewModel>(*store, *api, settings, clock, Calendar(u"en_US"_s, u"UTC"_s));
        ratingController = std::make_unique<RatingController>(settings, reviewRequest, clock);
        shareSheet = std::make_unique<ShareSheet>(clock);

        AppModels::Models models;
        models.homeViewModel = homeViewModel.get();
        models.streakTracker = tracker.get();
        models.ratingController = ratingController.get();
        models.shareSheet = shareSheet.get();
        models.settings = &settings;
        appModels = std::make_unique<AppModels>(models);
        AppModels::provide(&engine, appModels.get());
    }

    // The first member, so it is destroyed last and the database and preferences files outlive the
    // objects using them.
    QTemporaryDir dir;
    FixedClock clock;
    Preferences preferences;
    AppSettings settings;
    ReviewRequest reviewRequest;
    // From here on the order matters for destruction, which runs backwards: `appModels` goes
    // first, then the models it points to, then the manager, and the store whose context the
    // manager uses after that.
    std::unique_ptr<PersistenceController> store;
    std::unique_ptr<CoreDataManager> streakManager;
    std::unique_ptr<StreakTracker> tracker;
    std::unique_ptr<APIManager> api;
    std::unique_ptr<HomeViewModel> homeViewModel;
    std::unique_ptr<RatingController> ratingController;
    std::unique_ptr<ShareSheet> shareSheet;
    std::unique_ptr<AppModels> appModels;
};

// `days` is captured by value because the setup runs when the page is opened, after the caller's
// lists are gone. The engine becomes the parent of the new TourModels and deletes it.
ScreenshotPage page(const QString &name, const QString &mode, QList<QDate> days)
{
    return { name, QUrl(u"qrc:/tour/StreakRatingTour.qml"_s), { { u"mode"_s, mode } },
        [days](QQmlEngine &engine) { new TourModels(days, engine); } };
}

} // namespace

QList<ScreenshotPage> streakRatingPages()
{
    // Weeks start on Sunday in en_US: the 14th to 16th of December 2026 are Monday
    // to Wednesday of one week; the 11th to 14th span two.
    const QList<QDate> oneWeek { QDate(2026, 12, 14), QDate(2026, 12, 15), QDate(2026, 12, 16) };
    // Friday to Monday, so the week changes between the 12th and the 13th. The 14th comes last and
    // is the day the clock shows.
    const QList<QDate> twoWeeks { QDate(2026, 12, 11), QDate(2026, 12, 12), QDate(2026, 12, 13),
        QDate(2026, 12, 14) };
    // The rating pages pass no days, so they have no streak records and use the fallback date.
    // `mode` tells the shared QML file which state to show.
    return {
        page(u"streak-sheet-one-week"_s, u"sheet"_s, oneWeek),
        page(u"streak-sheet-two-weeks"_s, u"sheet"_s, twoWeeks),
        page(u"streak-share-picture"_s, u"share-picture"_s, twoWeeks),
        page(u"streak-share-sheet"_s, u"share-open"_s, oneWeek),
        page(u"rating-prompt"_s, u"rating"_s, {}),
        page(u"rating-thanks"_s, u"thanks"_s, {}),
    };
}
