/*
 * Builds the whole application object on a temporary data folder and watches it from outside: the
 * store file on disk, the captured console lines, the requests a local server receives and the
 * calls the outside clients record. HushdeckApp::create opens the store and sets up the clients;
 * start then loads the streaks, refreshes the catalogue and reports through a callback. Tests
 * therefore prepare files and settings before create, check store handling and client set-up after
 * it, and wait for the callback before they look at streaks or music. Each test has a folder of
 * its own, so no stored state carries over.
 */
#include "app/HushdeckApp.h"
#include "catalogue/Type.h"
#include "platform/console/Console.h"
#include "platform/paths/DataDirectory.h"
#include "platform/store/SqliteStatement.h"
#include "streaks/Streak.h"
#include "support/BackendProcess.h"
#include "support/ScriptedServer.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>
#include <QWindow>

using namespace Qt::StringLiterals;

namespace {
HushdeckApp::Settings settingsIn(const QString &folder)
{
    HushdeckApp::Settings settings;
    settings.dataDirectory = folder;
    return settings;
}

// One type, one category and one item, so a finished refresh shows as exactly one entry in
// sleepMusic().
const QByteArray oneItemCatalogue = R"({"status":true,"data":[{"type_id":1,"type_name":"Music","categories":[
    {"category":{"id":1,"title":"Ambient","image":"","rank":1},"audio_stories":[
    {"id":1,"title":"Drift","image":"","male_audio_url":"http://127.0.0.1:9/a.mp3","sort_id":1}]}]}]})";

// A sound store holding three streak days and a catalogue large enough to span
// many pages; returns the first page of the AudioStory table.
qint64 writeStoreWithStreaks(const QString &path)
{
    QString error;
    auto store = PersistenceController::open(path, &error);
    if (!store)
        return -1;
    ObjectContext &context = store->context();
    // Midnight UTC on 10, 11 and 12 December 2026, with the 11th not completed. The malformed case
    // expects all three back, so that day has to be carried over as well.
    for (int day = 0; day < 3; ++day) {
        auto *streak = context.insertNew<Streak>();
        streak->setDate(QDateTime(QDate(2026, 12, 10 + day), QTime(0, 0), QTimeZone::utc()));
        streak->setIsCompleted(day != 1);
    }
    if (!context.save())
        return -1;
    SqliteConnection &connection = store->connection();
    connection.execute(uR"(INSERT INTO "Type" ("id", "name") VALUES (1, 'Music'))"_s);
    connection.execute(uR"(INSERT INTO "SubCategory" ("id", "title", "type") VALUES (1, 'Ambient', 1))"_s);
    // Counts i from 1 to 3000 and files each row under category 1, as Story 00001 to Story 03000.
    connection.execute(uR"(WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000)
        INSERT INTO "AudioStory" ("id", "title", "category") SELECT i, printf('Story %05d', i), 1 FROM n)"_s);
    SqliteStatement &root
        = connection.statement(uR"(SELECT rootpage FROM sqlite_schema WHERE name = 'AudioStory')"_s);
    const qint64 page = root.step() ? root.int64(0) : -1;
    // Ends the read first: the checkpoint cannot run while this connection still has a statement
    // open.
    root.reset();
    // Moves everything from the write-ahead log into the main file. Otherwise the damage done to
    // the main file could miss pages that SQLite still reads from the log.
    connection.execute(u"PRAGMA wal_checkpoint(TRUNCATE)"_s);
    return page;
}

bool overwrite(const QString &path, qint64 offset, const QByteArray &bytes)
{
    QFile file(path);
    // Opened for reading too, because WriteOnly alone would empty the file before the seek.
    if (!file.open(QIODevice::ReadWrite) || !file.seek(offset))
        return false;
    return file.write(bytes) == bytes.size();
}

} // namespace

class TestHushdeckApp : public QObject {
    Q_OBJECT

private slots:
    void storeOfANewerVelmoStopsTheStart()
    {
        QTemporaryDir data;
        {
            // The inner scope closes this connection before the app opens the same file.
            SqliteConnection newer;
            QVERIFY(newer.open(data.filePath(u"Velmo.sqlite"_s), nullptr));
            QVERIFY(newer.setUserVersion(PersistenceController::schemaVersion + 1));
        }
        QString error;
        QVERIFY(!HushdeckApp::create(settingsIn(data.path()), &error));
        QVERIFY2(error.contains(u"newer Velmo"_s), qPrintable(error));
        // Sound, only not this build's: left where it is.
        QCOMPARE(QDir(data.path()).entryList({ u"Velmo.sqlite.damaged*"_s }), QStringList());
    }

    // A store file that cannot be used is kept aside, never deleted; the app starts
    // with a fresh store, the streak days SQLite can still read, the listener's
    // preferences, and a fetched catalogue.
    void damagedStoreIsKeptAsideAndTheAppStarts_data()
    {
        QTest::addColumn<QString>("damage");
        // Doubles as a switch: a negative value means no file is set aside, zero or more is the
        // number of days named in the console line.
        QTest::addColumn<int>("streaksKept");
        QTest::newRow("garbage") << u"garbage"_s << 0;
        QTest::newRow("truncated") << u"truncated"_s << 0;
        QTest::newRow("zero length") << u"zero length"_s << -1; // an empty file is an empty store
        QTest::newRow("a folder in its place") << u"folder"_s << 0;
        QTest::newRow("malformed, streak rows readable") << u"malformed"_s << 3;
    }

    void damagedStoreIsKeptAsideAndTheAppStarts()
    {
        QFETCH(QString, damage);
        QFETCH(int, streaksKept);
        QTemporaryDir data;
        const DataDirectory folder(data.path());
        QVERIFY(folder.ensure());
        const QString store = folder.storeFile();
        {
            Preferences preferences(folder.preferencesFile());
            preferences.setString(u"username"_s, u"Ada"_s);
            // A refresh dated now rules out an old date as the reason for the request counted at
            // the end.
            preferences.setDouble(u"lastHomeDataRefreshDate"_s, double(QDateTime::currentSecsSinceEpoch()));
            preferences.setInteger(u"homeApiSchemaVersion"_s, 2);
        }
        QByteArray original;
        if (damage == u"garbage") {
            QFile file(store);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // Two pages without the SQLite header, so the file is not recognised as a database at
            // all.
            file.write(QByteArray(8192, '\x5a'));
        } else if (damage == u"truncated") {
            QVERIFY(writeStoreWithStreaks(store) > 0);
            // Keeps the first 4096-byte page and 100 bytes of the next, so the header survives but
            // the tables behind it do not.
            QVERIFY(QFile::resize(store, 4096 + 100));
        } else if (damage == u"zero length") {
            QFile file(store);
            QVERIFY(file.open(QIODevice::WriteOnly));
        } else if (damage == u"folder") {
            QVERIFY(QDir().mkpath(store + u"/inside"_s));
        } else {
            const qint64 page = writeStoreWithStreaks(store);
            // Page 1 holds the header and schema, so a table's root lies beyond it; -1 from a
            // failed set-up stops here as well.
            QVERIFY(page > 1);
            // Pages count from 1, hence the minus one: root page 5 would start at byte 16384. Only
            // the AudioStory root is spoiled, which leaves the streak table readable.
            QVERIFY(overwrite(store, (page - 1) * 4096, QByteArray(4096, '\xa5')));
        }
        // A folder has no bytes to compare, so original stays empty and the check below looks for
        // a directory instead.
        if (QFileInfo(store).isFile()) {
            QFile file(store);
            QVERIFY(file.open(QIODevice::ReadOnly));
            original = file.readAll();
        }

        ScriptedServer server;
        QVERIFY(server.listen());
        server.answer = response(200, oneItemCatalogue);
        HushdeckApp::Settings settings = settingsIn(data.path());
        settings.backendBaseUrl = server.origin();
        // In place before create(), which is where the line about the damaged store is printed.
        Console::Capture console;
        QString error;
        const auto app = HushdeckApp::create(settings, &error);
        QVERIFY2(app, qPrintable(error));

        // Journal files SQLite left beside it go along under the same name, suffixed.
        const QStringList aside = QDir(data.path())
                                      .entryList({ u"Velmo.sqlite.damaged-*Z"_s },
                                          QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
        if (streaksKept < 0) {
            QVERIFY(aside.isEmpty());
        } else {
            // The filter ends in Z, which keeps the suffixed journals out of this count.
            QVERIFY2(aside.size() == 1, qPrintable(aside.join(u',')));
            const QString kept = data.filePath(aside.first());
            // The suffix is a UTC time such as 20261210T083000Z: eight digits, T, six digits, Z.
            QVERIFY(QRegularExpression(u"^Velmo\\.sqlite\\.damaged-\\d{8}T\\d{6}Z$"_s)
                        .match(aside.first())
                        .hasMatch());
            // The damaged file itself, byte for byte.
            if (!original.isEmpty()) {
                QFile file(kept);
                QVERIFY(file.open(QIODevice::ReadOnly));
                QVERIFY(file.readAll() == original);
            } else {
                QVERIFY(QFileInfo(kept).isDir());
            }
            const QStringList lines = console.lines().filter(u"The store could not be read"_s);
            QCOMPARE(lines.size(), 1);
            QVERIFY2(lines.first().contains(kept), qPrintable(lines.first()));
            QVERIFY2(lines.first().contains(u"carrying over %1 streak day(s)"_s.arg(streaksKept)),
                qPrintable(lines.first()));
        }
        QCOMPARE(app->preferences().string(u"username"_s), u"Ada"_s);

        bool done = false;
        app->start([&done] { done = true; });
        QTRY_VERIFY(done);
        // The zero-length row's -1 becomes 0 here, since its empty store has no days.
        QCOMPARE(app->streakManager().items().size(), std::max(streaksKept, 0));
        // This week's refresh date notwithstanding, the fresh store is filled again.
        const auto catalogueRequests = std::count_if(server.received.cbegin(), server.received.cend(),
            [](const ScriptedServer::Request &request) { return request.target == "/api/v2/home"; });
        QCOMPARE(catalogueRequests, 1);
        QTRY_COMPARE(app->homeViewModel().sleepMusic().size(), 1);
        QVERIFY(!app->homeViewModel().catalogueStatus()->isUnavailable());
    }

    void outsideClientsStartInOrder_data()
    {
        QTest::addColumn<QString>("token");
        QTest::addColumn<QString>("attributionStart");
        QTest::newRow("valid token") << u"abcdef123456"_s << u"start(production, level 1)"_s;
        // A token that is refused leads to the same start as none at all.
        QTest::newRow("refused token") << u"NOT-A-TOKEN"_s << u"start(unconfigured)"_s;
        QTest::newRow("no token") << QString() << u"start(unconfigured)"_s;
    }

    void outsideClientsStartInOrder()
    {
        QFETCH(QString, token);
        QFETCH(QString, attributionStart);
        QTemporaryDir data;
        Console::Capture console;
        HushdeckApp::Settings settings = settingsIn(data.path());
        settings.backendBaseUrl = u"http://127.0.0.1:9"_s;
        settings.attributionToken = token;
        QString error;
        const auto app = HushdeckApp::create(settings, &error);
        QVERIFY2(app, qPrintable(error));
        // Both clients are set up by create() itself; start() is not called in this test.
        QCOMPARE(app->attribution().calls(), QStringList { attributionStart });
        QCOMPARE(app->socialAppEvents().calls(),
            (QStringList {
                u"didFinishLaunching"_s, u"autoLogAppEvents=1"_s, u"advertiserIDCollection=1"_s }));
        QCOMPARE(console.lines().first(), u"✅ Social app events client initialised"_s);

        app->setActive(true);
        app->setActive(false);
        QCOMPARE(
            app->attribution().calls().mid(1), (QStringList { u"subsessionStart"_s, u"subsessionEnd"_s }));
        // Read after setActive(false), so going inactive must add no call of its own here.
        QCOMPARE(app->socialAppEvents().calls().last(), u"activateApp"_s);
        QVERIFY(console.contains(u"📱 Social app events activated"_s));
    }

    void mediaControlsRaiseTheWindow()
    {
        QTemporaryDir data;
        QString error;
        HushdeckApp::Settings settings = settingsIn(data.path());
        settings.backendBaseUrl = u"http://127.0.0.1:9"_s;
        const auto app = HushdeckApp::create(settings, &error);
        QVERIFY2(app, qPrintable(error));
        const QString name = app->mpris().registeredName();
        // Without a session bus no name is registered, and there is nothing to call.
        if (name.isEmpty())
            QSKIP("no session bus");
        QWindow window;
        window.resize(200, 300);
        app->setWindow(&window);
        QVERIFY(!window.isVisible());

        // The desktop is another client of the bus.
        QDBusConnection desktop = QDBusConnection::connectToBus(QDBusConnection::SessionBus, u"desktop"_s);
        // BlockWithGui keeps the event loop turning during the wait. The service that answers
        // lives in this same process and thread, so a plain blocking call would stall until it
        // timed out.
        const QDBusMessage raise = desktop.call(QDBusMessage::createMethodCall(name, MprisService::objectPath,
                                                    u"org.mpris.MediaPlayer2"_s, u"Raise"_s),
            QDBus::BlockWithGui);
        QCOMPARE(raise.type(), QDBusMessage::ReplyMessage);
        QTRY_VERIFY(window.isVisible());
        QDBusConnection::disconnectFromBus(u"desktop"_s);
    }

    // Reading the streak never writes; runs broken while the application was
    // closed leave the store when it starts.
    void startPrunesBrokenStreakRuns()
    {
        QTemporaryDir data;
        const DataDirectory folder(data.path());
        QVERIFY(folder.ensure());
        {
            QString error;
            auto store = PersistenceController::open(folder.storeFile(), &error);
            QVERIFY2(store, qPrintable(error));
            // Two runs with a gap on the 3rd and 4th: 1-2 is broken, 5-6 is the latest. Only the
            // later pair should be left after start().
            for (int day : { 1, 2, 5, 6 }) {
                auto *streak = store->context().insertNew<Streak>();
                streak->setDate(QDateTime(QDate(2026, 12, day), QTime(0, 0), QTimeZone::utc()));
                streak->setIsCompleted(true);
            }
            QVERIFY(store->context().save());
        }
        ScriptedServer server;
        QVERIFY(server.listen());
        server.answer = response(200, oneItemCatalogue);
        HushdeckApp::Settings settings = settingsIn(data.path());
        settings.backendBaseUrl = server.origin();
        QString error;
        const auto app = HushdeckApp::create(settings, &error);
        QVERIFY2(app, qPrintable(error));
        bool done = false;
        app->start([&done] { done = true; });
        QTRY_VERIFY(done);
        QCOMPARE(app->streakManager().items().size(), 2);
        QStringList kept;
        for (Streak *record : app->streakManager().itemsAs<Streak>())
            kept.append(record->date().date().toString(Qt::ISODate));
        // ISO dates sort as text in date order, so the order the records come in does not matter.
        kept.sort();
        QCOMPARE(kept, (QStringList { u"2026-12-05"_s, u"2026-12-06"_s }));
    }

    void startTaskLoadsStreaksThenRefreshes()
    {
        QTemporaryDir data;
        BackendProcess backend;
        QString error;
        const QByteArray catalogue = R"({"status":true,"data":[{"type_id":1,"type_name":"Music","categories":[
            {"category":{"id":1,"title":"Ambient","image":"","rank":1},"audio_stories":[
            {"id":1,"title":"Drift","image":"","male_audio_url":"{{BASE_URL}}/media/a.mp3","sort_id":1}]}]}]})";
        QDir().mkpath(data.filePath(u"content"_s));
        QFile file(data.filePath(u"content/catalogue.json"_s));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(catalogue);
        // Closed first so that the buffered bytes are written out when the backend reads the file.
        file.close();
        QVERIFY2(backend.start(data.filePath(u"content"_s), &error), qPrintable(error));

        HushdeckApp::Settings settings = settingsIn(data.filePath(u"velmo"_s));
        settings.backendBaseUrl = backend.baseUrl();
        QDir().mkpath(settings.dataDirectory);
        const auto app = HushdeckApp::create(settings, &error);
        QVERIFY2(app, qPrintable(error));
        Console::Capture console;
        bool done = false;
        app->start([&done] { done = true; });
        QTRY_VERIFY(done);
        QTRY_COMPARE(app->homeViewModel().sleepMusic().size(), 1);
        // The placeholder in the catalogue has been replaced by the running backend's address by
        // the time the item is stored.
        QCOMPARE(
            app->homeViewModel().sleepMusic().first()->maleAudio(), backend.baseUrl() + u"/media/a.mp3"_s);
        // With a single item in the catalogue, Drift is the only possible pick.
        QVERIFY(console.contains(u"Picked Drift for lastMusicIndex"_s));
    }
};

// Needs a QGuiApplication, because one test shows a QWindow.
QTEST_MAIN(TestHushdeckApp)
#include "tst_hushdeckapp.moc"
