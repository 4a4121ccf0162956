/*
 * Runs the whole app object without a window and checks which root screen it chooses: for each mix
 * of three flags, through a first run up to the tracking question, and after an account is
 * deleted. Each test builds its app with make() over a temporary folder, and state carries over
 * only where a second app is made on the same folder. Files the app should find at launch are
 * written before make(). Results that arrive through the event loop are awaited with a signal spy
 * or the QTRY macros, while the rest are compared at once and so must be in place when the call
 * returns.
 */
#include "app/HushdeckApp.h"
#include "platform/console/Console.h"
#include "platform/store/SqliteStatement.h"
#include "streaks/Streak.h"
#include "support/BackendProcess.h"
#include "support/RecordingAnalytics.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using Route = RootRouter::Route;

namespace {

// A remote configuration fetched a minute ago, so the app reads it without a network.
void writeFreshRemoteConfig(const QString &dataDirectory, bool force)
{
    // QFile creates the file but not a missing directory, so the folder must exist before this
    // call.
    QFile file(dataDirectory + u"/remote-config.json"_s);
    file.open(QIODevice::WriteOnly);
    // The minimum version is the same whatever `force` is, so only isForceUpdateRequired differs
    // between the rows of the table.
    file.write(QJsonDocument(QJsonObject {
                                 { u"fetchedAt"_s, QDateTime::currentSecsSinceEpoch() - 60 },
                                 { u"values"_s,
                                     QJsonObject { { u"isForceUpdateRequired"_s, force },
                                         { u"minimumAppVersion"_s, u"99.0"_s } } },
                             })
                   .toJson());
}

// The table name is pasted into the SQL because a bound value cannot stand for an identifier, so
// pass plain literal names. A query that yields no row gives -1, which keeps a failure from
// passing as an empty table.
qint64 rows(HushdeckApp &app, const QString &table)
{
    SqliteStatement &query
        = app.persistenceController().connection().statement(u"SELECT count(*) FROM \"%1\""_s.arg(table));
    const qint64 count = query.step() ? query.int64(0) : -1;
    // The statement is held by reference and outlives this function. The count is read before the
    // reset, as there is no current row afterwards.
    query.reset();
    return count;
}

} // namespace

class TestRouting : public QObject {
    Q_OBJECT

private slots:
    void firstMatchWins_data()
    {
        QTest::addColumn<bool>("forceUpdate");
        QTest::addColumn<bool>("finishedAccount");
        QTest::addColumn<bool>("finishedOnboarding");
        QTest::addColumn<Route>("route");
        for (int bits = 0; bits < 8; ++bits) {
            // Bit 4 is the forced update, 2 the finished account and 1 the finished onboarding. So
            // bits = 5 expects ForceUpdate although onboarding is done, 2 expects Main although
            // onboarding is not, 1 expects AccountOnboarding and 0 expects Introduction.
            const bool force = bits & 4, account = bits & 2, onboarding = bits & 1;
            const Route expected = force ? Route::ForceUpdate
                : account                ? Route::Main
                : !onboarding            ? Route::Introduction
                                         : Route::AccountOnboarding;
            QTest::addRow("force=%d account=%d onboarding=%d", force, account, onboarding)
                << force << account << onboarding << expected;
        }
    }

    void firstMatchWins()
    {
        QFETCH(bool, forceUpdate);
        QFETCH(bool, finishedAccount);
        QFETCH(bool, finishedOnboarding);
        QFETCH(Route, route);
        QTemporaryDir data;
        writeFreshRemoteConfig(data.path(), forceUpdate);
        const auto app = make(data.path());
        // Both flags are set on the app after it was created, so the route has to take in values
        // that were not there at launch.
        app->preferences().setBool(u"hasFinishedAccountDetailView"_s, finishedAccount);
        app->preferences().setBool(u"hasFinishedOnboarding"_s, finishedOnboarding);
        QSignalSpy loaded(&app->remoteConfigManager(), &RemoteConfigManager::loaded);
        // wait() succeeds only on a signal emitted while it runs, so `loaded` has to come through
        // the event loop and not from within make().
        QVERIFY(loaded.wait());
        QTRY_COMPARE(app->router().route(), route);
    }

    void firstRunWalksToTheMainScreenAndAsksForTracking()
    {
        QTemporaryDir data;
        const auto app = make(data.path());
        RootRouter &router = app->router();
        QSignalSpy changes(&router, &RootRouter::routeChanged);
        QCOMPARE(router.route(), Route::Introduction);
        router.finishIntroduction();
        QCOMPARE(router.route(), Route::AccountOnboarding);
        QCOMPARE(app->socialAppEvents().calls().last(), u"completedTutorial"_s);
        router.finishAccountOnboarding();
        QCOMPARE(router.route(), Route::Main);
        // The spy was connected after the app was made, so it counts just the two steps:
        // Introduction to AccountOnboarding, then AccountOnboarding to Main.
        QCOMPARE(changes.count(), 2);

        // The capture has to exist before the question is answered, or the line printed on the
        // answer would be missed.
        Console::Capture console;
        router.mainViewAppeared();
        QTRY_VERIFY(app->trackingAuthorization().isAsking());
        app->trackingAuthorization().answer(true);
        // Comparing the filtered list, not just searching it, also proves that the message is
        // printed once; console lines without "Tracking" do not matter.
        QTRY_COMPARE(console.lines().filter(u"Tracking"_s), QStringList { u"✅ Tracking authorized"_s });
        QVERIFY(app->socialAppEvents().isAdvertiserTrackingEnabled());

        // The answer is kept: the next launch does not ask again.
        console.clear();
        // The first app is still alive here, so the second one can know the answer and the
        // finished steps only if they were already stored in the shared folder.
        const auto relaunched = make(data.path());
        QCOMPARE(relaunched->router().route(), Route::Main);
        relaunched->requestTrackingAuthorization();
        QVERIFY(!relaunched->trackingAuthorization().isAsking());
        QTRY_VERIFY(console.contains(u"✅ Tracking authorized"_s));
    }

    void accountDeletionClearsEverythingButTheListener()
    {
        QTemporaryDir data;
        const QString content = data.filePath(u"content"_s);
        QDir().mkpath(content);
        QFile catalogue(content + u"/catalogue.json"_s);
        QVERIFY(catalogue.open(QIODevice::WriteOnly));
        // One type holds one category with one story, which is where the counts of 1 at the end of
        // the test come from.
        catalogue.write(R"({"status":true,"data":[{"type_id":1,"type_name":"Stories","categories":[
            {"category":{"id":1,"title":"Calm","image":"","rank":1},"audio_stories":[
            {"id":1,"title":"Rain","image":"","male_audio_url":"{{BASE_URL}}/media/a.mp3","sort_id":1}]}]}]})");
        catalogue.close();
        BackendProcess backend;
        QString error;
        QVERIFY2(backend.start(content, &error), qPrintable(error));

        // Declared before the app and so destroyed after it, because the app is handed a pointer
        // to this sink.
        RecordingAnalytics analytics;
        const auto app = make(data.filePath(u"velmo"_s), backend.baseUrl(), &analytics);
        bool refreshed = false;
        app->start([&refreshed] { refreshed = true; });
        QTRY_VERIFY(refreshed);
        Preferences &preferences = app->preferences();
        preferences.setString(u"username"_s, u"Ann"_s);
        preferences.setString(u"selectedGenderVoice"_s, u"Male"_s);
        preferences.setBool(u"hasFinishedOnboarding"_s, true);
        preferences.setBool(u"hasFinishedAccountDetailView"_s, true);
        preferences.setString(u"reminderTime"_s, u"22:30"_s);
        preferences.setBool(u"isNotificationSetup"_s, true);
        preferences.setInteger(u"totalPlayCount"_s, 4);
        // A streak is saved so that the count of 0 after the deletion has a row to lose.
        auto *streak = app->streakManager().insertNew<Streak>();
        streak->setIsCompleted(true);
        QVERIFY(app->streakManager().saveContext());
        QCOMPARE(app->router().route(), Route::Main);
        app->notificationCenter().setAuthorizationStatus(NotificationCenter::AuthorizationStatus::Authorized);
        app->notificationManager().scheduleBedtimeReminder(QDateTime::currentDateTime());
        // One request must really be pending, otherwise the empty list checked after the deletion
        // would prove nothing.
        QTRY_COMPARE(app->notificationCenter().pendingRequests().size(), 1);

        // Drops the events recorded so far, so the list compared below holds just what the
        // deletion reports. The "Ann" in that event is the username set above.
        analytics.clear();
        app->router().deleteAccount();
        QCOMPARE(app->router().route(), Route::Introduction);
        QCOMPARE(analytics.names(), QStringList { u"delete_Ann_account"_s });
        // These counts are taken without waiting, before the event loop can bring the catalogue
        // back; a QTRY here could meet the reloaded rows.
        QCOMPARE(rows(*app, u"Type"_s), 0);
        QCOMPARE(rows(*app, u"AudioStory"_s), 0);
        QCOMPARE(rows(*app, u"Streak"_s), 0);
        // The second argument differs from the expected result on purpose: a lookup that merely
        // fell back to it would fail. The reminder time is thus expected to be empty rather than
        // absent, while totalPlayCount must be gone.
        QCOMPARE(preferences.string(u"reminderTime"_s, u"-"_s), QString());
        QVERIFY(!preferences.boolean(u"isNotificationSetup"_s, true));
        QVERIFY(!preferences.contains(u"totalPlayCount"_s));
        QCOMPARE(preferences.string(u"username"_s), u"Ann"_s);
        QCOMPARE(preferences.string(u"selectedGenderVoice"_s), u"Male"_s);
        QTRY_VERIFY(app->notificationCenter().pendingRequests().isEmpty());
        QVERIFY(!app->notificationManager().allowPermission());

        // The catalogue comes back at once in the background.
        QTRY_COMPARE(rows(*app, u"AudioStory"_s), 1);
        // The story has to reach the home screen's model as well as the database.
        QTRY_COMPARE(app->homeViewModel().sleepStories().size(), 1);
    }

private:
    // The default backend address is on the local machine; a test that needs answers passes the
    // address of its own BackendProcess.
    static std::unique_ptr<HushdeckApp> make(const QString &folder,
        const QString &backend = u"http://127.0.0.1:9"_s, AnalyticsSink *analytics = nullptr)
    {
        // The deletion test names a subfolder that does not exist yet, so it is created here.
        QDir().mkpath(folder);
        HushdeckApp::Settings settings;
        settings.dataDirectory = folder;
        settings.backendBaseUrl = backend;
        settings.analyticsSink = analytics;
        QString error;
        auto app = HushdeckApp::create(settings, &error);
        // QVERIFY returns from the calling function without a value and so cannot be used here;
        // qFatal ends the run with the reason instead.
        if (!app)
            qFatal("cannot make the app: %s", qPrintable(error));
        return app;
    }
};

QTEST_GUILESS_MAIN(TestRouting)
#include "tst_routing.moc"
