/*
 * Runs one backend process and one app over a temporary folder, and lends the app's models to QML
 * engines. The content folder has to be set before the first instance() call, since start() passes
 * it to the backend. start() then reads the backend's address from its output, builds the app on
 * it, waits for the catalogue and fills in the play count and streak. Each setUp() resets the
 * rating popups and the streak, while changes made through setPreference() carry over to later
 * pages.
 */
#include "TourWorld.h"

#include "platform/calendar/Calendar.h"
#include "platform/paths/DataDirectory.h"
#include "rating/RatingController.h"
#include "streaks/Streak.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <cstdio>

using namespace Qt::StringLiterals;

QString TourWorld::s_contentFolder;

void TourWorld::setContentFolder(const QString &folder)
{
    s_contentFolder = folder;
}

namespace {
std::unique_ptr<TourWorld> world;
// Stays true after a failed start and after shutDown(), so instance() then returns null instead of
// launching another backend.
bool tried = false;
} // namespace

TourWorld *TourWorld::instance()
{
    if (!tried) {
        tried = true;
        world.reset(new TourWorld);
        if (!world->start())
            world.reset();
    }
    return world.get();
}

void TourWorld::shutDown()
{
    world.reset();
}

TourWorld::~TourWorld()
{
    // The app goes first, while the backend it was built on still runs. The temporary folder is a
    // member, removed only after this body.
    m_app.reset();
    m_backend.terminate();
    m_backend.waitForFinished();
}

bool TourWorld::start()
{
    // With port 0 the address isn't known beforehand; it is read below from the first line the
    // backend prints.
    m_backend.start(QStringLiteral(VELMO_BACKEND_BINARY),
        { u"--content"_s, s_contentFolder, u"--port"_s, u"0"_s, u"--quiet"_s });
    if (!m_backend.waitForStarted() || !m_backend.waitForReadyRead(10'000)) {
        std::fprintf(stderr, "velmo-screenshots: the backend did not start over %s: %s\n",
            qPrintable(s_contentFolder), m_backend.readAllStandardError().constData());
        return false;
    }
    const QString baseUrl = QString::fromUtf8(m_backend.readLine()).trimmed();

    DataDirectory(m_data.path()).ensure();
    HushdeckApp::Settings settings;
    settings.dataDirectory = m_data.path();
    settings.backendBaseUrl = baseUrl;
    QString error;
    m_app = HushdeckApp::create(settings, &error);
    if (!m_app) {
        std::fprintf(stderr, "velmo-screenshots: %s\n", qPrintable(error));
        return false;
    }
    Preferences &preferences = m_app->preferences();
    preferences.setString(u"username"_s, u"Alex"_s);
    preferences.setBool(u"hasFinishedOnboarding"_s, true);
    preferences.setBool(u"hasFinishedAccountDetailView"_s, true);
    preferences.setString(u"selectedGenderVoice"_s, u"Female"_s);

    QEventLoop loop;
    bool done = false;
    m_app->start([&] {
        done = true;
        loop.quit();
    });
    QTimer::singleShot(20'000, &loop, &QEventLoop::quit);
    // The callback may already have run inside start(). A quit() before exec() has no effect, so
    // entering the loop then would wait out the 20 seconds.
    if (!done)
        loop.exec();
    // The feed's lists arrive on the next turn of the event loop.
    QTimer::singleShot(50, &loop, &QEventLoop::quit);
    loop.exec();
    if (m_app->homeViewModel().sleepStories().isEmpty()) {
        std::fprintf(stderr, "velmo-screenshots: no catalogue came from %s\n", qPrintable(baseUrl));
        return false;
    }
    // After the refresh, which starts a new catalogue's counts afresh.
    preferences.setInteger(u"totalPlayCount"_s, 3);
    setStreakDays(4);
    return true;
}

void TourWorld::setUp(QQmlEngine &engine)
{
    TourWorld *world = instance();
    if (!world)
        return;
    RatingController &rating = world->app().ratingController();
    rating.setIsShowRatingPopup(false);
    rating.setIsShowThanksForRatingView(false);
    world->setStreakDays(4);
    world->provideTo(engine);
}

void TourWorld::provideTo(QQmlEngine &engine)
{
    m_app->provideTo(&engine);
}

void TourWorld::setStreakDays(int days)
{
    CoreDataManager &streaks = m_app->streakManager();
    streaks.deleteAll();
    // The emptied list is published on the next turn; let it pass first.
    QCoreApplication::processEvents();
    const Calendar &calendar = m_app->streakTracker().calendar();
    const QDateTime today = calendar.startOfDay(QDateTime::currentDateTime());
    // Oldest day first: for days = 4, back runs 3, 2, 1, 0, from three days ago up to today. Zero
    // days leaves the list empty.
    for (int back = days - 1; back >= 0; --back) {
        auto *day = streaks.insertNew<Streak>();
        day->setDate(calendar.addingDays(today, -back));
        day->setIsCompleted(true);
    }
    streaks.saveContext();
    streaks.fetchEntities();
}

void TourWorld::setPreference(const QString &key, const QVariant &value)
{
    m_app->preferences().setValue(key, value);
}
