/*
 * Checks when an app version counts as too old, and how the remote configuration is fetched,
 * refused, cached and turned into a forced update. The manager starts loading when it is
 * constructed and reports through its loaded signal, so the tests build a client, then a manager,
 * attach a spy and wait. The other side is a real backend process, a scripted server or a closed
 * port. Each test keeps its cache file in its own temporary directory, and fixed clocks decide how
 * old that cache is.
 */
#include "platform/calendar/Clock.h"
#include "platform/clients/RemoteConfigClient.h"
#include "platform/console/Console.h"
#include "remoteconfig/RemoteConfigManager.h"
#include "support/BackendProcess.h"
#include "support/ScriptedServer.h"

#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>

using namespace Qt::StringLiterals;

class TestRemoteConfig : public QObject {
    Q_OBJECT

private slots:
    // Parts are compared as numbers: as text "1.10" would sort before "1.9", but 10 is greater
    // than 9. Missing parts count as zero, which makes "2" equal to "2.0.0". A minimum that is
    // empty or cannot be parsed never makes the installed version older.
    void versionRule_data()
    {
        QTest::addColumn<QString>("installed");
        QTest::addColumn<QString>("minimum");
        QTest::addColumn<bool>("older");
        QTest::newRow("equal") << u"2.1"_s << u"2.1"_s << false;
        QTest::newRow("older") << u"2.0"_s << u"2.1"_s << true;
        QTest::newRow("newer installed") << u"2.2"_s << u"2.1"_s << false;
        QTest::newRow("numbers, not text") << u"1.9"_s << u"1.10"_s << true;
        QTest::newRow("missing parts are zero") << u"2"_s << u"2.0.0"_s << false;
        QTest::newRow("patch older") << u"1.0.0"_s << u"1.0.1"_s << true;
        QTest::newRow("empty minimum never forces") << u"1.0.0"_s << QString() << false;
        QTest::newRow("unparsable minimum never forces") << u"1.0.0"_s << u"latest"_s << false;
    }

    void versionRule()
    {
        QFETCH(QString, installed);
        QFETCH(QString, minimum);
        // QTEST fetches the expected value from the "older" column itself.
        QTEST(RemoteConfigManager::isOlder(installed, minimum), "older");
    }

    // An update is forced only when the flag is set and the installed version is below the
    // minimum; equal versions do not force it.
    void forcedUpdateFromALiveBackend_data()
    {
        QTest::addColumn<QByteArray>("config");
        QTest::addColumn<QString>("installed");
        QTest::addColumn<bool>("forced");
        QTest::newRow("flag off") << QByteArray(
            R"({"isForceUpdateRequired":false,"minimumAppVersion":"9.0"})")
                                  << u"1.0.0"_s << false;
        QTest::newRow("same version")
            << QByteArray(R"({"isForceUpdateRequired":true,"minimumAppVersion":"2.1"})") << u"2.1"_s << false;
        QTest::newRow("older installed")
            << QByteArray(R"({"isForceUpdateRequired":true,"minimumAppVersion":"2.1"})") << u"2.0"_s << true;
        QTest::newRow("newer installed")
            << QByteArray(R"({"isForceUpdateRequired":true,"minimumAppVersion":"2.1"})") << u"2.2"_s << false;
        QTest::newRow("minimum undefined")
            << QByteArray(R"({"isForceUpdateRequired":true})") << u"1.0.0"_s << false;
        // A null array, as opposed to an empty one, tells the test to write no config file at all.
        QTest::newRow("no config at all") << QByteArray() << u"1.0.0"_s << false;
    }

    void forcedUpdateFromALiveBackend()
    {
        QFETCH(QByteArray, config);
        QFETCH(QString, installed);
        QFETCH(bool, forced);
        QTemporaryDir data;
        const QString content = data.filePath(u"content"_s);
        QDir().mkpath(content);
        if (!config.isNull()) {
            // The file object ends with this block, which flushes and closes it before the backend
            // starts.
            QFile file(content + u"/config.json"_s);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(config);
        }
        BackendProcess backend;
        QString error;
        QVERIFY2(backend.start(content, &error), qPrintable(error));

        // Has to exist before the manager is built, or the first messages could be missed.
        Console::Capture console;
        RemoteConfigClient client(
            { backend.baseUrl() + u"/api/v2/config"_s, data.filePath(u"remote-config.json"_s) }, m_clock);
        RemoteConfigManager manager(client, installed);
        QSignalSpy loaded(&manager, &RemoteConfigManager::loaded);
        QVERIFY(loaded.wait());
        // Lets work queued behind the loaded signal finish before the console and the alert are
        // read.
        QTest::qWait(0);
        QCoreApplication::processEvents();
        // The same three lines are expected in every row, so a backend without a config file still
        // counts as a successful fetch.
        QCOMPARE(console.lines(),
            (QStringList { u"Remote Config fetch succeeded"_s, u"Remote Config activated successfully"_s,
                u"RemoteConfigManager initialized and data loaded successfully"_s }));
        QCOMPARE(manager.showForceUpdateAlert(), forced);
    }

    // A configuration is a few hundred bytes: a body beyond 1 MiB is refused, as it
    // arrives or as soon as its length is announced, and the fetch fails.
    void oversizeConfigurationIsRefused_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QByteArray>("answer");
        // With no length announced, the limit can only be noticed while the body is arriving.
        QTest::newRow("endless body") << int(ScriptedServer::Mode::Endless) << headersWithoutLength(200);
        QTest::newRow("Content-Length over the limit")
            << int(ScriptedServer::Mode::Answer) << announcing(RemoteConfigClient::maxConfigBytes + 1);
        // The padding alone fills the limit, and the JSON around it adds 10 bytes, so the body
        // ends up 10 bytes too long.
        QTest::newRow("body over the limit")
            << int(ScriptedServer::Mode::Answer)
            << response(200, "{\"pad\":\"" + QByteArray(RemoteConfigClient::maxConfigBytes, 'x') + "\"}");
    }

    void oversizeConfigurationIsRefused()
    {
        QFETCH(int, mode);
        QFETCH(QByteArray, answer);
        QTemporaryDir data;
        ScriptedServer server;
        QVERIFY(server.listen());
        server.mode = ScriptedServer::Mode(mode);
        server.answer = answer;
        server.holdOpen = true;
        RemoteConfigClient client(
            { server.origin() + u"/api/v2/config"_s, data.filePath(u"rc.json"_s) }, m_clock);
        // Stays empty until the callback has run, which keeps "no answer yet" apart from "failed".
        std::optional<std::pair<bool, QString>> outcome;
        client.fetch(std::chrono::seconds(3600),
            [&outcome](bool succeeded, const QString &error) { outcome.emplace(succeeded, error); });
        QTRY_VERIFY(outcome);
        QCOMPARE(outcome->first, false);
        QCOMPARE(outcome->second, u"the answer is larger than 1 MiB"_s);
        // A refused body must not reach the cache, where later launches would pick it up.
        QVERIFY(!QFile::exists(data.filePath(u"rc.json"_s)));
    }

    void offlineLaunchForcesNothing()
    {
        QTemporaryDir data;
        QTcpServer closed;
        closed.listen(QHostAddress::LocalHost);
        // The port is read before closing, since a closed server reports 0. Nothing listens on it
        // afterwards, so the request fails without any outside network.
        const quint16 port = closed.serverPort();
        closed.close();
        Console::Capture console;
        RemoteConfigClient client(
            { u"http://127.0.0.1:%1/api/v2/config"_s.arg(port), data.filePath(u"rc.json"_s) }, m_clock);
        RemoteConfigManager manager(client, u"1.0.0"_s);
        QSignalSpy loaded(&manager, &RemoteConfigManager::loaded);
        QVERIFY(loaded.wait());
        QCOMPARE(console.lines().size(), 2);
        // Only the start of the line is compared, because the rest is the network error's own
        // text.
        QVERIFY(console.lines().first().startsWith(u"Failed to fetch Remote Config: "_s));
        QCOMPARE(console.lines().last(), u"RemoteConfigManager failed to load initial data"_s);
        QVERIFY(!manager.showForceUpdateAlert());
        // Even with the initial flag set, 1.0.0 is not older than the initial minimum "1.0", as
        // missing parts count as zero.
        QVERIFY(manager.isForceUpdateRequired()); // initial values stay
        QCOMPARE(manager.minimumAppVersion(), u"1.0"_s);
    }

    void valuesWithinTheHourComeFromTheCache()
    {
        QTemporaryDir data;
        const QString content = data.filePath(u"content"_s);
        QDir().mkpath(content);
        QFile file(content + u"/config.json"_s);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(R"({"isForceUpdateRequired":true,"minimumAppVersion":"3.0"})");
        // This file object lives until the test ends, so it must be closed by hand for the backend
        // to read its full content.
        file.close();
        // The later clients share just the cache path with the first one.
        const RemoteConfigClient::Settings settings { {}, data.filePath(u"rc.json"_s) };
        {
            // Leaving this block destroys the manager, the client and the backend, so the cache
            // file is all that remains of the first fetch.
            BackendProcess backend;
            QString error;
            QVERIFY2(backend.start(content, &error), qPrintable(error));
            RemoteConfigClient client(
                { backend.baseUrl() + u"/api/v2/config"_s, settings.cacheFile }, m_clock);
            RemoteConfigManager manager(client, u"1.0.0"_s);
            QSignalSpy loaded(&manager, &RemoteConfigManager::loaded);
            QVERIFY(loaded.wait());
        }
        // Backend gone; 59 minutes later the cached values still apply, 61 minutes
        // later a fetch is due and fails.
        for (const auto &[minutes, succeeds] : { std::pair { 59, true }, std::pair { 61, false } }) {
            // 59 minutes are 3540 seconds, inside the hour; 61 minutes are 3660 seconds, past it.
            FixedClock later(m_clock.now().addSecs(minutes * 60));
            RemoteConfigClient client(settings, later);
            RemoteConfigManager manager(client, u"1.0.0"_s);
            QSignalSpy loaded(&manager, &RemoteConfigManager::loaded);
            QVERIFY(loaded.wait());
            QCOMPARE(loaded.first().first().toBool(), succeeds);
            // From the cache, 1.0.0 is below the minimum 3.0 and the alert shows. After the failed
            // fetch it must stay hidden, although the cache file still holds those values.
            QTRY_COMPARE(manager.showForceUpdateAlert(), succeeds);
        }
    }

private:
    // Time stands still here, so a cache's age is exactly what a test adds and does not depend on
    // how long the run takes.
    FixedClock m_clock { QDateTime(QDate(2026, 12, 14), QTime(20, 0), QTimeZone::utc()) };
};

// No window is involved, so a core application is enough to run the event loop that the network
// and the spies need.
QTEST_GUILESS_MAIN(TestRemoteConfig)
#include "tst_remoteconfig.moc"
