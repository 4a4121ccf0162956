/*
 * Checks analytics from the naming of events to their delivery at a backend. Events enter through
 * AnalyticsManager, AnalyticsClient or QML's App and are queued as JSON lines in an outbox file;
 * the upload tests also start a backend process and read the events.jsonl it writes. The
 * assertions look at these files as well as the client's counters, so they show what a later
 * launch would find. A restart is played by destroying one client and making another on the same
 * outbox.
 */
#include "analytics/AnalyticsManager.h"
#include "app/AppModels.h"
#include "app/HushdeckApp.h"
#include "platform/calendar/Clock.h"
#include "platform/clients/AnalyticsClient.h"
#include "platform/console/Console.h"
#include "platform/paths/DataDirectory.h"
#include "support/BackendProcess.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>
#include <QtQml/qqmlextensionplugin.h>

// The Velmo QML module is linked in as a static plugin; without this reference "import Velmo" in
// the test's QML would not find it.
Q_IMPORT_QML_PLUGIN(VelmoPlugin)

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using Kind = AnalyticsEvent::Kind;

namespace {

// A file that cannot be opened reads as no lines, so a test can poll a log that does not exist
// yet. Empty pieces are dropped because a closing newline leaves one: "a\n" splits into "a" and
// "".
QByteArrayList lines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArrayList result = file.readAll().split('\n');
    result.removeAll(QByteArray());
    return result;
}

QStringList namesIn(const QByteArrayList &jsonLines)
{
    QStringList names;
    // A line that is not a JSON object adds an empty name instead of being skipped, so a damaged
    // line still takes up a place in the list.
    for (const QByteArray &line : jsonLines)
        names.append(QJsonDocument::fromJson(line).object().value(u"name"_s).toString());
    return names;
}

AnalyticsClient::Settings settingsFor(const QString &outbox)
{
    // Everything but the outbox path keeps its default; tests that depend on limits, delays or the
    // upload address set those themselves.
    AnalyticsClient::Settings settings;
    settings.outboxFile = outbox;
    return settings;
}

// A port nothing listens on.
quint16 closedPort()
{
    // With no port given, the system picks a free one. The server is local, so it stops listening
    // on return and only the number is left.
    QTcpServer server;
    server.listen(QHostAddress::LocalHost);
    return server.serverPort();
}

} // namespace

// The slots share no fixture: those that need files make their own temporary folder and client, so
// a single test can be run alone.
class TestAnalytics : public QObject {
    Q_OBJECT

private slots:
    // Pairs each event with the exact name it must be sent under. Spellings such as "strack",
    // "tranding" and "seatch" are part of those names, so changing one only here makes its row
    // fail.
    void eventNames_data()
    {
        QTest::addColumn<AnalyticsEvent>("event");
        QTest::addColumn<QString>("name");
        QTest::newRow("account detail")
            << AnalyticsEvent::accountDetailUserName(u"Ann"_s) << u"Ann_account_detail"_s;
        // An empty user name leaves the surrounding text whole: a leading underscore here, and two
        // in a row in "delete__account".
        QTest::newRow("account detail, empty")
            << AnalyticsEvent::accountDetailUserName({}) << u"_account_detail"_s;
        QTest::newRow("account detail, spaces kept")
            << AnalyticsEvent::accountDetailUserName(u" Mary Ann "_s) << u" Mary Ann _account_detail"_s;
        QTest::newRow("share 0") << AnalyticsEvent::shareStreack(0) << u"share_0_strack"_s;
        QTest::newRow("share 5") << AnalyticsEvent::shareStreack(5) << u"share_5_strack"_s;
        QTest::newRow("delete") << AnalyticsEvent::deleteAccount(u"Ann"_s) << u"delete_Ann_account"_s;
        QTest::newRow("delete, empty") << AnalyticsEvent::deleteAccount({}) << u"delete__account"_s;
        const QList<std::pair<Kind, QString>> plain {
            { Kind::onboardingStart, u"onboarding_start"_s },
            { Kind::skipNotification, u"skip_notification"_s },
            { Kind::homeTrandingTopicTap, u"home_tranding_topic_tap"_s },
            { Kind::homeDailyPicksTap, u"home_daily_picks_tap"_s },
            { Kind::homeStoryToRelaxTap, u"home_story_to_relax_tap"_s },
            { Kind::homeStopFeelingAnxiousTap, u"home_stop_feeling_anxious_tap"_s },
            { Kind::homeMusicToUnwindTap, u"home_music_to_unwind_tap"_s },
            { Kind::sleepStoryHomeTap, u"sleep_story_home_tap"_s },
            { Kind::sleepStoryCategoryTap, u"sleep_story_category_tap"_s },
            { Kind::sleepStoryCategoryDetailTap, u"sleep_story_category_detail_tap"_s },
            { Kind::sleepStorySearchTap, u"sleep_story_search_tap"_s },
            { Kind::sleepStorySearchDetailTap, u"sleep_story_seatch_detail_tap"_s },
            { Kind::sleepMeditationHomeTap, u"sleep_mediation_home_tap"_s },
            { Kind::sleepMeditationCategoryTap, u"sleep_meditation_category_tap"_s },
            { Kind::sleepMeditationCategoryDetailTap, u"sleep_meditation_category_detail_tap"_s },
            { Kind::sleepMeditationSearchTap, u"sleep_meditation_search_tap"_s },
            { Kind::sleepMeditaionSearhDetailTap, u"sleep_meditation_search_detail_tap"_s },
            { Kind::sleepMusicHomeTap, u"sleep_music_home_tap"_s },
            { Kind::sleepMusicCategoryTap, u"sleep_music_category_tap"_s },
            { Kind::sleepMusicCategoryDetailTap, u"sleep_music_category_detail_tap"_s },
            { Kind::sleepMusicSearchTap, u"sleep_music_search_tap"_s },
            { Kind::sleepMusicSearchDetailTap, u"sleep_music_search_detail_tap"_s },
            { Kind::forceUpdateTap, u"force_update_tap"_s },
        };
        // The expected name doubles as the row's label, so a failure says which event it concerns.
        for (const auto &[kind, name] : plain)
            QTest::newRow(qPrintable(name)) << AnalyticsEvent(kind) << name;
    }

    void eventNames()
    {
        QFETCH(AnalyticsEvent, event);
        QTEST(event.eventName(), "name");
    }

    void screensLogByCase()
    {
        // Declared first and therefore destroyed last: the client's outbox folder outlives the
        // client.
        QTemporaryDir data;
        FixedClock clock(QDateTime(QDate(2026, 12, 14), QTime(22, 0), QTimeZone::utc()));
        AnalyticsClient client(settingsFor(data.filePath(u"outbox.jsonl"_s)), clock);
        AnalyticsManager analytics(client);
        // Analytics is the only part set, as the QML below calls nothing else on App.
        AppModels::Models parts;
        parts.analytics = &analytics;
        AppModels models(parts);
        QQmlEngine engine;
        engine.addImportPath(u"qrc:/"_s);
        // Has to precede create(), because Component.onCompleted already uses App.
        AppModels::provide(&engine, &models);
        QQmlComponent component(&engine);
        component.setData(R"(
            import QtQml
            import Velmo
            QtObject {
                Component.onCompleted: {
                    App.logEvent("homeDailyPicksTap")
                    App.logEvent("sleepMeditaionSearhDetailTap")
                    App.logEvent("shareStreack")   // needs its count
                    App.logEvent("noSuchEvent")
                    App.logShareStreak(3)
                }
            }
        )",
            QUrl(u"qrc:/log.qml"_s));
        // Both expectations are registered before create(), during which the handler runs. A
        // message that never arrives fails the test, so these lines also prove that the warnings
        // are given.
        QTest::ignoreMessage(QtWarningMsg, R"(no analytics event is named "shareStreack")");
        QTest::ignoreMessage(QtWarningMsg, R"(no analytics event is named "noSuchEvent")");
        Console::Capture console;
        std::unique_ptr<QObject> screen(component.create());
        QVERIFY2(screen, qPrintable(component.errorString()));
        // Three of the five calls reach the outbox, in call order; the case lacking its count and
        // the unknown name only warn.
        QCOMPARE(namesIn(lines(data.filePath(u"outbox.jsonl"_s))),
            (QStringList {
                u"home_daily_picks_tap"_s, u"sleep_meditation_search_detail_tap"_s, u"share_3_strack"_s }));
    }

    // Logging the same event twice must echo and queue it twice: duplicates are not merged.
    void logEventEchoesThreeLinesAndQueuesEachTime()
    {
        QTemporaryDir data;
        FixedClock clock(QDateTime(QDate(2026, 12, 14), QTime(22, 0), QTimeZone::utc()));
        AnalyticsClient client(settingsFor(data.filePath(u"outbox.jsonl"_s)), clock);
        AnalyticsManager analytics(client);
        Console::Capture console;
        analytics.logEvent(AnalyticsEvent::shareStreack(5));
        analytics.logEvent(AnalyticsEvent::shareStreack(5));
        // One event's echo is three console entries, the first two carrying line breaks of their
        // own; the second is a rule of 50 dashes.
        const QStringList once { u"\nEvent Logged\n"_s, QString(50, u'-') + u'\n',
            u"Event: share_5_strack"_s };
        QCOMPARE(console.lines(), once + once);
        QCOMPARE(namesIn(lines(data.filePath(u"outbox.jsonl"_s))),
            (QStringList { u"share_5_strack"_s, u"share_5_strack"_s }));
    }

    void outboxIsBoundedAndSurvivesARestart()
    {
        QTemporaryDir data;
        const QString outbox = data.filePath(u"outbox.jsonl"_s);
        FixedClock clock(QDateTime(QDate(2026, 12, 14), QTime(22, 0), QTimeZone::utc()));
        AnalyticsClient::Settings settings = settingsFor(outbox);
        // Five events against a limit of 3 push out the two oldest, "a" and "b", with one console
        // line for each, and leave "c", "d" and "e".
        settings.maximumEvents = 3;
        Console::Capture console;
        {
            // The block destroys this client before the file is damaged and reopened, as the end
            // of a launch would.
            AnalyticsClient client(settings, clock);
            for (const char *name : { "a", "b", "c", "d", "e" })
                client.logEvent(QString::fromLatin1(name));
            QCOMPARE(client.pendingCount(), 3);
        }
        QCOMPARE(console.lines().filter(u"Analytics outbox full"_s).size(), 2);
        // A killed process can leave a torn last line; it costs only itself.
        QFile file(outbox);
        QVERIFY(file.open(QIODevice::Append));
        file.write("{\"name\":\"torn");
        file.close();
        AnalyticsClient reopened(settings, clock);
        QCOMPARE(reopened.pendingCount(), 3);
        // Only the first three lines are compared, since the torn text may still follow them; the
        // count above shows that it is not taken for an event.
        QCOMPARE(namesIn(lines(outbox)).mid(0, 3), (QStringList { u"c"_s, u"d"_s, u"e"_s }));
    }

    void offlineEventsWaitThenReachTheBackend()
    {
        QTemporaryDir data;
        const QString outbox = data.filePath(u"outbox.jsonl"_s);
        FixedClock clock(QDateTime(QDate(2026, 12, 14), QTime(22, 0), QTimeZone::utc()));
        AnalyticsClient::Settings settings = settingsFor(outbox);
        // No upload delay and a 50 ms retry fit several attempts into the 200 ms wait below. A
        // batch size of 2 sends three events as 2 + 1, hence the two uploads counted at the end.
        settings.uploadDelay = 0ms;
        settings.retryDelay = 50ms;
        settings.batchSize = 2;

        settings.uploadUrl = u"http://127.0.0.1:%1/api/v2/events"_s.arg(closedPort());
        {
            AnalyticsClient offline(settings, clock);
            for (const char *name : { "one", "two", "three" })
                offline.logEvent(QString::fromLatin1(name));
            QTest::qWait(200); // a few failed attempts
            // Failed attempts must not use events up: all three are still pending when this client
            // goes away.
            QCOMPARE(offline.pendingCount(), 3);
        }

        // The next launch has a backend: the same events go, in order, in batches.
        const QString content = data.filePath(u"content"_s);
        BackendProcess backend;
        QString error;
        QVERIFY2(backend.start(content, &error), qPrintable(error));
        settings.uploadUrl = backend.baseUrl() + u"/api/v2/events"_s;

        AnalyticsClient online(settings, clock);
        // Attached before QTRY_COMPARE runs the event loop, in which the network replies arrive.
        QSignalSpy uploads(&online, &AnalyticsClient::batchUploaded);
        QTRY_COMPARE(online.pendingCount(), 0);
        QCOMPARE(uploads.count(), 2);
        QCOMPARE(
            namesIn(lines(content + u"/events.jsonl"_s)), (QStringList { u"one"_s, u"two"_s, u"three"_s }));
        // Uploaded events must leave the file as well as the pending count, or the next launch
        // would send them again.
        QVERIFY(lines(outbox).isEmpty());
    }

    void switchedOffNothingReachesTheBackend_data()
    {
        // The first row stores the switch as off before the app exists; the second starts the app
        // with it unset and turns it off afterwards.
        QTest::addColumn<bool>("offBeforeLaunch");
        QTest::newRow("off since an earlier launch") << true;
        QTest::newRow("turned off while events wait") << false;
    }

    // "Share usage statistics" off: the waiting events are dropped, new ones are only
    // echoed on the console, and none of them ever reaches the backend; only what is
    // logged after turning it back on does.
    void switchedOffNothingReachesTheBackend()
    {
        QFETCH(bool, offBeforeLaunch);
        QTemporaryDir data;
        const DataDirectory folder(data.path());
        // Comes before the outbox is written, because QFile does not create missing folders.
        QVERIFY(folder.ensure());
        const QString outbox = folder.outbox() + u"/analytics.jsonl"_s;
        {
            // An event an earlier launch could not upload.
            QFile earlier(outbox);
            QVERIFY(earlier.open(QIODevice::WriteOnly));
            earlier.write(R"({"name":"earlier","time":"2026-12-14T21:00:00.000Z"})"
                          "\n");
        }
        // The block ends this Preferences object before the app is created on the same data
        // folder.
        if (offBeforeLaunch) {
            Preferences stored(folder.preferencesFile());
            stored.setBool(u"shareUsageStatistics"_s, false);
        }
        const QString content = data.filePath(u"content"_s);
        BackendProcess backend;
        QString error;
        QVERIFY2(backend.start(content, &error), qPrintable(error));
        HushdeckApp::Settings settings;
        settings.dataDirectory = folder.root();
        settings.backendBaseUrl = backend.baseUrl();
        const auto app = HushdeckApp::create(settings, &error);
        QVERIFY2(app, qPrintable(error));
        // Turning the switch off must empty the outbox before the call returns, as the check below
        // does not wait.
        if (!offBeforeLaunch)
            app->settings().setShareUsageStatistics(false);
        QVERIFY(lines(outbox).isEmpty());

        Console::Capture console;
        // The counts tell the events apart later: 3 is logged while sharing is off, 4 after it is
        // back on.
        app->analytics().logEvent(AnalyticsEvent::shareStreack(3));
        QVERIFY(console.contains(u"Event: share_3_strack"_s));
        QVERIFY(lines(outbox).isEmpty());

        app->settings().setShareUsageStatistics(true);
        app->analytics().logEvent(AnalyticsEvent::shareStreack(4));
        // No upload delay is set for the app here, unlike in the offline test, so the wait may
        // last up to 15 seconds.
        QTRY_VERIFY_WITH_TIMEOUT(!lines(content + u"/events.jsonl"_s).isEmpty(), 15'000);
        // The whole list is compared, so "earlier" or "share_3_strack" having slipped through
        // would show as an extra name.
        QCOMPARE(namesIn(lines(content + u"/events.jsonl"_s)), QStringList { u"share_4_strack"_s });
    }
};

// A QCoreApplication is enough, with no display: the only QML is a plain QtObject, and its event
// loop still drives timers and network.
QTEST_GUILESS_MAIN(TestAnalytics)
#include "tst_analytics.moc"
