/*
 * Drives HomeViewModel from end to end: a scripted HTTP server answers the catalogue request, a
 * real SQLite store in a temporary directory keeps the result, and a fixed clock decides which day
 * and week it is. A typical test calls refresh(), changes the clock, the server's answer or the
 * preferences, perhaps calls reopen() to act as a new launch on the same files, and refreshes
 * again. It then compares the lists on show, the stored rows, the preferences and the number of
 * requests received. Catalogue work runs beside the main thread, so the tests must turn the event
 * loop before they look at a result, and several hold that loop or the store's write lock on
 * purpose.
 */
#include "app/Endpoints.h"
#include "catalogue/HomeFeedCache.h"
#include "catalogue/HomeViewModel.h"
#include "catalogue/PersistenceController.h"
#include "catalogue/SubCategory.h"
#include "catalogue/Type.h"
#include "platform/calendar/Clock.h"
#include "platform/console/Console.h"
#include "platform/prefs/Preferences.h"
#include "platform/store/CoreDataManager.h"
#include "platform/store/SqliteStatement.h"
#include "playback/AudioPlayerManager.h"
#include "playback/ListenBookkeeper.h"
#include "playback/ResumePositions.h"
#include "playback/SleepPlayerSession.h"
#include "preferences/AppSettings.h"
#include "streaks/Streak.h"
#include "support/AnswerOnAThread.h"
#include "support/ScriptedServer.h"

#include <QAbstractItemModelTester>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkInformation>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimeZone>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// A catalogue document with the given number of items per type; titles are
// "<Type> <n>" so the title order is known.
QByteArray document(int music, int meditation, int stories, qint64 itemId = 1)
{
    QJsonArray types;
    // Runs on across the types, so ids are unique in the whole document. document(4, 5, 7) gives
    // the stories 1 to 7, the music 8 to 11 and the meditations 12 to 16.
    int nextId = 0;
    // Stories come first here although they are the last parameter, so data[0] in an error message
    // means the stories, or rather their type entry.
    const QList<std::pair<QString, int>> counts { { u"Stories"_s, stories }, { u"Music"_s, music },
        { u"Meditation"_s, meditation } };
    for (int t = 0; t < counts.size(); ++t) {
        const auto &[name, count] = counts.at(t);
        QJsonArray items;
        for (int i = 0; i < count; ++i) {
            // Titles count down while sort_id counts up: four music items are sent as Music 4, 3,
            // 2, 1. A list that comes out as Music 1 to 4 has therefore really been sorted by
            // title and not just kept in the order sent.
            items.append(QJsonObject { { u"id"_s, itemId + nextId++ },
                { u"title"_s, u"%1 %2"_s.arg(name).arg(count - i) },
                { u"image"_s, u"https://example.org/i.png"_s },
                { u"male_audio_url"_s, u"https://example.org/m.mp3"_s }, { u"sort_id"_s, i } });
        }
        // One category per type, so a full document makes three categories and three types besides
        // its items. The object counts further down rely on this: 16 + 3 + 3 for document(4, 5,
        // 7).
        QJsonArray categories { QJsonObject {
            { u"category"_s,
                QJsonObject { { u"id"_s, t }, { u"title"_s, name + u" one"_s },
                    { u"image"_s, u"https://example.org/c.png"_s }, { u"rank"_s, 1 } } },
            { u"audio_stories"_s, items } } };
        types.append(QJsonObject {
            { u"type_id"_s, t + 1 }, { u"type_name"_s, name }, { u"categories"_s, categories } });
    }
    return QJsonDocument(QJsonObject { { u"status"_s, true }, { u"data"_s, types } })
        .toJson(QJsonDocument::Compact);
}

QStringList titles(const QList<AudioStory *> &items)
{
    QStringList result;
    for (const AudioStory *item : items)
        result.append(item->title());
    return result;
}

// The uuids stay with the stored rows, so they can be compared across reopen(), where the
// AudioStory pointers of the earlier store are gone.
QList<QUuid> ids(const QList<AudioStory *> &items)
{
    QList<QUuid> result;
    for (const AudioStory *item : items)
        result.append(item->uuid());
    return result;
}

// A Monday evening, in UTC like the calendar given to the model. Starting early in the week leaves
// room to move on one or two days without reaching a new week in the en_US calendar, which starts
// on Sunday.
const QDateTime monday = QDateTime(QDate(2026, 12, 14), QTime(21, 0), QTimeZone::utc());

} // namespace

// Holds one launch of the app at a time: preferences, settings, store, API and model, built by
// reopen() over the files in m_dir. Qt Test runs init() and cleanup() around each test and each
// data row, so no row sees the files of another.
class TestHomeViewModel : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Dates, numbers and text order can depend on the default locale, so it is fixed here and
        // not taken from the machine.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // One server listens for the whole run, and init() puts its mode, its answer and its
        // record of requests back.
        QVERIFY(m_server.listen());
    }

    void init()
    {
        // A new directory means no preferences and no store, so every test begins as a first
        // launch unless it refreshes first.
        m_dir.emplace();
        m_server.received.clear();
        m_server.mode = ScriptedServer::Mode::Answer;
        // The standard catalogue: 4 music items, 5 meditations and 7 stories. The sizes differ so
        // that a list filled from the wrong type shows up in a count.
        m_server.answer = response(200, document(4, 5, 7));
        m_clock.setNow(monday);
        reopen();
    }

    void cleanup()
    {
        // Torn down from the user to the used: the model was given the store, the API and the
        // settings, and the settings were given the preferences. The directory goes last, when the
        // database in it has been closed.
        m_model.reset();
        m_api.reset();
        m_store.reset();
        m_settings.reset();
        m_preferences.reset();
        m_dir.reset();
    }

    void firstLaunchFetchesStoresAndDraws()
    {
        Console::Capture console;
        refresh();
        QCOMPARE(m_server.received.size(), 1);
        QCOMPARE(m_server.received.first().method, QByteArray("POST"));
        // The version is written once the catalogue is stored; a lower number in the preferences
        // forces a fetch, as olderSchemaKeepsTheCatalogueUntilANewOneIsStored() shows.
        QCOMPARE(m_model->homeApiSchemaVersion(), 2);
        QCOMPARE(m_model->lastHomeDataRefreshDate(), double(monday.toSecsSinceEpoch()));
        QVERIFY(m_model->didJustFetchTrendingData());
        QVERIFY(!m_model->isLoading());

        QCOMPARE(titles(m_model->sleepMusic()),
            (QStringList { u"Music 1"_s, u"Music 2"_s, u"Music 3"_s, u"Music 4"_s }));
        QCOMPARE(m_model->sleepMeditation().size(), 5);
        QCOMPARE(m_model->sleepStories().size(), 7);
        // The first pick ever is position 1.
        QCOMPARE(
            titles(m_model->dailyPicks()), (QStringList { u"Music 2"_s, u"Meditation 2"_s, u"Stories 2"_s }));
        QVERIFY(console.contains(u"Picked Music 2 for lastMusicIndex"_s));
        QVERIFY(console.contains(u"Picked Meditation 2 for lastMeditateIndex"_s));
        QVERIFY(console.contains(u"Picked Stories 2 for lastStoryIndex"_s));

        QCOMPARE(m_model->unWindMusic().size(), 4);
        QCOMPARE(m_model->feelAnxious().size(), 5);
        // Six of the seven stories are drawn, and the loop below checks that they are the very
        // objects of the full list and not copies.
        QCOMPARE(m_model->relaxStories().size(), 6);
        for (AudioStory *item : m_model->relaxStories())
            QVERIFY(m_model->sleepStories().contains(item));
        // 3 music + 4 meditation + 3 stories, shuffled together.
        QCOMPARE(m_model->trendingStories().size(), 10);
        // The feed shuffles the trending items, so their order can't be foretold. Both lists are
        // sorted by pointer, which means nothing as an order but makes them comparable as sets.
        // That also pins which items are taken: the first 3, 4 and 3 of the drawn sections.
        QList<AudioStory *> expected = m_model->unWindMusic().first(3) + m_model->feelAnxious().first(4)
            + m_model->relaxStories().first(3);
        QList<AudioStory *> trending = m_model->trendingStories();
        std::sort(expected.begin(), expected.end());
        std::sort(trending.begin(), trending.end());
        QCOMPARE(trending, expected);

        // The stored type matters as well as the content: the key holds encoded data after a draw
        // and text after it was cleared, which another test checks.
        QCOMPARE(m_preferences->storedType(u"cachedHomeCategories"_s), Preferences::Type::Data);
        const auto cached = CachedHomeCategories::decode(m_preferences->data(u"cachedHomeCategories"_s));
        QVERIFY(cached);
        QCOMPARE(cached->relaxStoriesIDs, ids(m_model->relaxStories()));
        const QString trendingText = m_preferences->string(u"cachedTrendingDataString"_s);
        // The cache writes uuids in upper case without braces, while QUuid prints lower case with
        // braces, so the text has to be converted before the search.
        QVERIFY(trendingText.contains(
            m_model->trendingStories().first()->uuid().toString(QUuid::WithoutBraces).toUpper()));
    }

    // At launch the main thread builds the window right after asking: the answer is
    // taken, decoded and stored meanwhile, and the main thread only takes the outcome.
    void catalogueIsStoredWhileTheMainThreadIsBusy()
    {
        // The answer has to come from another thread, because this test keeps the main thread's
        // event loop from turning.
        AnswerOnAThread backend(response(200, document(3, 3, 3)));
        QVERIFY(!backend.origin().isEmpty());
        reopen(backend.origin());
        bool done = false;
        m_model->refreshCatalogue([&done] { done = true; });

        // Busy, with no turn of the event loop, for as long as the write takes.
        QElapsedTimer busy;
        busy.start();
        // Nine is 3 + 3 + 3 items. The count is read through the main connection and so sees the
        // rows only after the writer has committed. The 5 s limit turns a write that never lands
        // into a failure and not a hang.
        while (rowCount(u"AudioStory"_s) != 9 && busy.elapsed() < 5000)
            QThread::msleep(2);
        QCOMPARE(rowCount(u"AudioStory"_s), 9);
        QCOMPARE(rowCount(u"Type"_s), 3);
        // The rows are there but the outcome still waits in the main thread's event queue. Had the
        // callback run or a list been filled by now, the model would have been touched from
        // another thread.
        QVERIFY(!done);
        QVERIFY(m_model->sleepStories().isEmpty());

        QTRY_VERIFY(done);
        QTest::qWait(0);
        QCoreApplication::processEvents();
        QCOMPARE(m_model->sleepStories().size(), 3);
        QVERIFY(!m_model->isLoading());
        QVERIFY(!m_model->catalogueStatus()->isRetrying());
    }

    void storedCatalogueIsReadBesideTheMainThread()
    {
        refresh();
        // Titles are plain strings, so they outlive the store that reopen() closes.
        const QStringList stories = titles(m_model->sleepStories());
        reopen();
        m_model->refreshCatalogue();
        // Nothing read here: the main thread goes on building the window.
        QCOMPARE(m_store->context().liveObjectCount(), 0);

        QTRY_COMPARE(m_model->sleepStories().size(), 7);
        QCOMPARE(titles(m_model->sleepStories()), stories);
        QCOMPARE(m_model->sleepMusic().size(), 4);
        QCOMPARE(m_model->sleepMeditation().size(), 5);
        QVERIFY(!m_model->isLoading());
        // The one request is the first refresh's; the second launch in the same week lives off the
        // store.
        QCOMPARE(m_server.received.size(), 1);
        // They are the main context's objects: the one object of each row, with their
        // categories and types, and none made twice.
        ObjectContext &context = m_store->context();
        for (AudioStory *item :
            m_model->sleepStories() + m_model->sleepMusic() + m_model->sleepMeditation()) {
            QCOMPARE(item->thread(), thread());
            // The context keeps one object for each row. Looking the row up must give back the
            // same pointer, or two objects could hold different values for it and a save through
            // one would go unseen by the other.
            QCOMPARE(context.object(AudioStory::description(), item->rowId()), item);
            QCOMPARE(context.object(SubCategory::description(), item->category()->rowId()), item->category());
        }
        QCOMPARE(m_model->sleepMusic().first()->category()->type()->name(), u"Music"_s);
        // 16 items, 3 categories and 3 types. A higher count would mean that the read left
        // duplicates behind.
        QCOMPARE(context.liveObjectCount(), 16 + 3 + 3);
        // And they are saved as any other.
        m_model->sleepMusic().first()->setTitle(u"Renamed"_s);
        QVERIFY(context.save());
        // Asks the database itself and not the context, whose objects would show the new title
        // even if nothing had been written.
        SqliteStatement &query
            = m_store->connection().statement(u"SELECT count(*) FROM AudioStory WHERE title=?"_s);
        query.bind(1, u"Renamed"_s);
        QVERIFY(query.step());
        QCOMPARE(query.int64(0), 1);
        query.reset();
    }

    // Each row names something the main thread does between the request for the stored catalogue
    // and the arrival of what was read, when both sides may want an object for the same row.
    void whatTheMainThreadDoesWhileTheCatalogueIsRead_data()
    {
        QTest::addColumn<QString>("meanwhile");
        QTest::newRow("a screen reads the items") << u"fetch"_s;
        QTest::newRow("the feed is rebuilt here") << u"rebuild"_s;
        QTest::newRow("the feed is cleared") << u"clear"_s;
    }

    void whatTheMainThreadDoesWhileTheCatalogueIsRead()
    {
        QFETCH(QString, meanwhile);
        refresh();
        reopen();
        bool done = false;
        m_model->refreshCatalogue([&done] { done = true; });
        // Works on the main context as a screen would, so its fetch makes AudioStory objects there
        // before the background read can hand over its own.
        CoreDataManager screen(m_store->context(), AudioStory::description());
        if (meanwhile == u"fetch")
            QVERIFY(screen.fetchEntities());
        else if (meanwhile == u"rebuild")
            m_model->rebuildHomeFeed();
        else
            m_model->clearHomeData();
        // The callback is awaited in the clear case too: the read still reports its end, but its
        // lists must not refill a feed that was cleared meanwhile.
        QTRY_VERIFY(done);
        QTest::qWait(0);
        QCoreApplication::processEvents();
        // Objects released with deleteLater() are freed when their DeferredDelete event is
        // handled, and processEvents() need not do that here. Sending these events by hand makes
        // the object count below exact.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        const QList<AudioStory *> shown
            = m_model->sleepStories() + m_model->sleepMusic() + m_model->sleepMeditation();
        if (meanwhile == u"clear") {
            QVERIFY(shown.isEmpty());
            return;
        }
        // The feed shows the objects the main context holds, whichever made them; the
        // read's own are gone.
        QCOMPARE(shown.size(), 16);
        for (AudioStory *item : shown)
            QCOMPARE(m_store->context().object(AudioStory::description(), item->rowId()), item);
        if (meanwhile == u"fetch") {
            const QList<AudioStory *> fetched = screen.itemsAs<AudioStory>();
            for (AudioStory *item : shown)
                QVERIFY(fetched.contains(item));
        }
        // Whichever side made the objects, one set is left: 16 items, 3 categories and 3 types.
        QCOMPARE(m_store->context().liveObjectCount(), 16 + 3 + 3);
    }

    void destroyedWhileTheCatalogueIsRead()
    {
        refresh();
        reopen();
        m_model->refreshCatalogue();
        // The read's outcome has no one to go to: it is dropped, not delivered to a
        // freed feed.
        m_model.reset();
        // Time for the read to finish after its feed is gone. A late delivery would then happen
        // inside this test, and objects made for it would show in the count.
        QTest::qWait(50);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(m_store->context().liveObjectCount(), 0);
    }

    void sameWeekRestoresTheSameFeedWithoutARequest()
    {
        refresh();
        // Compared by uuid, since the next launch makes new objects for the same rows.
        const QList<QUuid> sections
            = ids(m_model->unWindMusic() + m_model->feelAnxious() + m_model->relaxStories());
        const QList<QUuid> trending = ids(m_model->trendingStories());
        const QList<QUuid> picks = ids(m_model->dailyPicks());

        m_clock.advance(2 * 24 * 3600 * 1000); // Wednesday
        // A new launch has to take its selections from the preferences. Without it the model could
        // simply have kept its lists in memory.
        reopen();
        refresh();
        QCOMPARE(m_server.received.size(), 1);
        QVERIFY(!m_model->didJustFetchTrendingData());
        QCOMPARE(ids(m_model->unWindMusic() + m_model->feelAnxious() + m_model->relaxStories()), sections);
        QCOMPARE(ids(m_model->trendingStories()), trending);
        QVERIFY(ids(m_model->dailyPicks()) != picks); // a new day moved each pick on
    }

    // A fetch is due when the last one lies in another calendar week, and the locale says on which
    // day a week starts. 19 December 2026 is a Saturday: the next day starts a new week for en_US
    // but belongs to the same one for de_DE.
    void weekRule_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QDateTime>("last");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<bool>("refresh");
        const auto at
            = [](int y, int m, int d) { return QDateTime(QDate(y, m, d), QTime(12, 0), QTimeZone::utc()); };
        QTest::newRow("never") << u"en_US"_s << QDateTime::fromSecsSinceEpoch(0, QTimeZone::utc())
                               << at(2026, 12, 14) << true;
        QTest::newRow("us Sat to Sun") << u"en_US"_s << at(2026, 12, 19) << at(2026, 12, 20) << true;
        QTest::newRow("de Sat to Sun") << u"de_DE"_s << at(2026, 12, 19) << at(2026, 12, 20) << false;
        QTest::newRow("de Sun to Mon") << u"de_DE"_s << at(2026, 12, 20) << at(2026, 12, 21) << true;
        // The 31st is a Thursday and 2 January a Saturday, so the year changes in the middle of
        // the week and no fetch is due. Comparing year numbers would get this wrong.
        QTest::newRow("us across new year, same week")
            << u"en_US"_s << at(2026, 12, 31) << at(2027, 1, 2) << false;
        QTest::newRow("de across new year, same week")
            << u"de_DE"_s << at(2026, 12, 31) << at(2027, 1, 3) << false;
        QTest::newRow("de new year's first week") << u"de_DE"_s << at(2027, 1, 3) << at(2027, 1, 4) << true;
        // Both Wednesdays lie in ISO week 51, one of 2025 and one of 2026. Comparing the week
        // number alone would skip this fetch.
        QTest::newRow("same week number a year later")
            << u"de_DE"_s << at(2025, 12, 17) << at(2026, 12, 16) << true;
        // Another week counts as due in either direction, so a clock that was once set too far
        // ahead doesn't block fetches until that date is reached.
        QTest::newRow("clock moved back a week") << u"en_US"_s << at(2026, 12, 16) << at(2026, 12, 9) << true;
    }

    void weekRule()
    {
        QFETCH(QString, locale);
        QFETCH(QDateTime, last);
        QFETCH(QDateTime, now);
        m_preferences->setDouble(u"lastHomeDataRefreshDate"_s, double(last.toSecsSinceEpoch()));
        m_clock.setNow(now);
        // A model of its own, because the one from reopen() has a fixed en_US calendar. The store
        // is empty here and some rows still expect no refresh: this method goes by the dates, and
        // the rule that a store without items is fetched anyway is applied outside it.
        HomeViewModel model(*m_store, *m_api, *m_settings, m_clock, Calendar(locale, u"UTC"_s));
        QTEST(model.shouldRefreshCatalogue(), "refresh");
    }

    void olderSchemaKeepsTheCatalogueUntilANewOneIsStored()
    {
        refresh();
        const QStringList before = dumpStore();
        // The clock isn't moved in this test, so the old version number alone must bring about the
        // second and third requests.
        m_preferences->setInteger(u"homeApiSchemaVersion"_s, 1);
        m_preferences->setString(u"selectedGenderVoice"_s, u"Male"_s);
        m_server.answer = response(503, {});
        reopen();
        Console::Capture console;
        refresh();
        QCOMPARE(console.lines().first(), u"Schema version outdated — forcing refresh"_s);
        QVERIFY(console.contains(u"Error fetching data: badStatus(503)"_s));
        // The upgrade resets the chosen voice and clears the cached selection before the answer is
        // known, so both changes are there although the fetch failed. The catalogue and the
        // version number wait for a stored replacement.
        QCOMPARE(m_preferences->string(u"selectedGenderVoice"_s), u"Female"_s);
        QCOMPARE(m_preferences->storedType(u"cachedHomeCategories"_s), Preferences::Type::Text);
        QCOMPARE(m_server.received.size(), 2);
        // Offline, the old catalogue is still stored and shown, and the upgrade is
        // tried again next time.
        QCOMPARE(dumpStore(), before);
        QCOMPARE(m_model->sleepStories().size(), 7);
        // Still 1: raising it before the new catalogue is stored would end the attempts after one
        // failure.
        QCOMPARE(m_model->homeApiSchemaVersion(), 1);
        QVERIFY(!m_model->catalogueStatus()->isUnavailable());

        m_server.answer = response(200, document(1, 2, 3));
        reopen();
        refresh();
        QCOMPARE(m_server.received.size(), 3);
        QCOMPARE(m_model->homeApiSchemaVersion(), 2);
        // 1 + 2 + 3 items: the new catalogue takes the place of the old 16 and is not added to
        // them.
        QCOMPARE(rowCount(u"AudioStory"_s), 6);
        QCOMPARE(m_model->sleepStories().size(), 3);
    }

    void failedFetchKeepsTheCatalogueAndShowsIt_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("line");
        QTest::newRow("503") << response(503, "down") << u"Error fetching data: badStatus(503)"_s;
        QTest::newRow("304") << response(304, {}) << u"Error fetching data: badStatus(304)"_s;
        // No line given: the test then looks for the prefix and leaves the rest of the message
        // open.
        QTest::newRow("not json") << response(200, "<html>") << QString();
        // The largest signed 16-bit value is 32767, so 40000 doesn't fit. The stories are written
        // first, which is why the message points at the first item of data[0]. One such id turns
        // down the whole answer, and nothing of it is stored.
        QTest::newRow("item id beyond 16 bits")
            << response(200, document(1, 1, 1, 40000))
            << u"Error fetching data: failedToDecodeResponse(data[0].categories[0].audio_stories[0].id: 40000 does not fit the store's 16 bits)"_s;
    }

    void failedFetchKeepsTheCatalogueAndShowsIt()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QString, line);
        refresh();
        // A dump of each row with its key, so even a catalogue deleted and written again with the
        // same content would be noticed if its keys or uuids had changed.
        const QStringList before = dumpStore();
        const double refreshed = m_model->lastHomeDataRefreshDate();
        const QList<QUuid> sections
            = ids(m_model->unWindMusic() + m_model->feelAnxious() + m_model->relaxStories());

        // The product is an int: 604,800,000 ms for a week still fits, but 25 days or more in one
        // step would overflow it.
        m_clock.advance(7 * 24 * 3600 * 1000); // next week: a fetch is due
        m_server.answer = answer;
        reopen();
        Console::Capture console;
        refresh();
        QCOMPARE(m_server.received.size(), 2);
        if (!line.isEmpty())
            QVERIFY2(console.contains(line), qPrintable(console.lines().join(u'\n')));
        else
            QCOMPARE(console.lines().filter(u"Error fetching data: failedToDecodeResponse("_s).size(), 1);
        QCOMPARE(dumpStore(), before);
        // The refresh date stays as it was, so the next launch finds the fetch still due. Moving
        // it on a failure would leave the old catalogue in place for another week.
        QCOMPARE(m_model->lastHomeDataRefreshDate(), refreshed);
        QVERIFY(!m_model->didJustFetchTrendingData());
        // Offline, last week's catalogue is still shown, with its selections.
        QCOMPARE(m_model->sleepStories().size(), 7);
        QCOMPARE(ids(m_model->unWindMusic() + m_model->feelAnxious() + m_model->relaxStories()), sections);
    }

    void replacementThatFailsMidwayLeavesTheOldCatalogue()
    {
        refresh();
        const QStringList before = dumpStore();
        // Kept in the file, not in one connection: it fails whichever connection
        // writes the catalogue, after the old one was deleted and part of the new one
        // inserted.
        QVERIFY(m_store->connection().execute(uR"(CREATE TRIGGER failLate BEFORE INSERT ON AudioStory
            WHEN (SELECT count(*) FROM AudioStory) >= 5 BEGIN SELECT RAISE(ABORT, 'disk full'); END)"_s));
        m_clock.advance(7 * 24 * 3600 * 1000);
        m_server.answer = response(200, document(6, 6, 6));
        Console::Capture console;
        refresh();
        const QStringList failed = console.lines().filter(u"Failed to save context: "_s);
        QCOMPARE(failed.size(), 1);
        QVERIFY2(failed.first().contains(u"disk full"_s), qPrintable(failed.first()));
        QVERIFY(console.contains(
            u"Error fetching data: failedToDecodeResponse(the catalogue could not be stored)"_s));
        // The failed write must leave no trace, neither lost old rows nor some of the new ones.
        QCOMPARE(dumpStore(), before);
        QCOMPARE(m_model->sleepMusic().size(), 4);
        // This launch goes on with the objects it already shows. They may be marked as deleted
        // only when the replacement has been committed, never when it is merely tried.
        QVERIFY(!m_model->sleepMusic().first()->isDeleted());
        QVERIFY(m_store->connection().execute(u"DROP TRIGGER failLate"_s));
    }

    // A fetched catalogue is written beside the main thread: while it waits for the
    // store (here another connection holds the write lock), the event loop turns
    // and last week's feed stays on screen; then the new one lands.
    void theFeedStaysLiveWhileTheCatalogueIsStored()
    {
        refresh();
        const QList<QUuid> shown = ids(m_model->sleepStories());
        m_clock.advance(7 * 24 * 3600 * 1000);
        // The new items have ids from 500 on and the old ones 1 to 16, so a single id tells which
        // catalogue is on show.
        m_server.answer = response(200, document(3, 3, 3, 500));
        SqliteConnection otherWriter;
        QString error;
        QVERIFY2(otherWriter.open(m_dir->filePath(u"Velmo.sqlite"_s), &error), qPrintable(error));
        // BEGIN IMMEDIATE takes SQLite's write lock at once, where a plain BEGIN would wait for
        // the first write. The COMMIT further down has nothing to write and just gives the lock
        // back.
        QVERIFY(otherWriter.execute(u"BEGIN IMMEDIATE"_s));

        Console::Capture console;
        bool done = false;
        m_model->refreshCatalogue([&done] { done = true; });
        QVERIFY(m_model->catalogueStatus()->isRetrying());
        QTRY_COMPARE(m_server.received.size(), 2);
        // Time for the answer to reach the locked store; the event loop turns meanwhile.
        QTest::qWait(100);
        // A request counts as out until its catalogue is stored.
        QVERIFY(m_model->catalogueStatus()->isRetrying());
        bool turned = false;
        QTimer::singleShot(0, this, [&turned] { turned = true; });
        QTRY_VERIFY(turned);
        QVERIFY(!done);
        QVERIFY(m_model->isLoading());
        QCOMPARE(ids(m_model->sleepStories()), shown);
        // The objects stay valid as long as the new catalogue isn't committed, so a screen may go
        // on reading them.
        QVERIFY(!m_model->sleepStories().first()->isDeleted());

        QVERIFY(otherWriter.execute(u"COMMIT"_s));
        QTRY_VERIFY(done);
        QTest::qWait(0);
        QCoreApplication::processEvents();
        QVERIFY2(console.lines().filter(u"Failed"_s).isEmpty(), qPrintable(console.lines().join(u'\n')));
        QVERIFY(!m_model->isLoading());
        QCOMPARE(m_model->sleepStories().size(), 3);
        QVERIFY(m_model->sleepStories().first()->id() >= 500);
        QCOMPARE(rowCount(u"AudioStory"_s), 9);
    }

    // After a weekly replacement the objects that showed last week's catalogue are
    // invalid (and stay readable while held), none of their rows is there, and no
    // object of theirs stands for a new row: the feed shows the new items.
    void replacedObjectsAreInvalidAndNeverStandForNewRows()
    {
        refresh();
        ObjectContext &context = m_store->context();
        CoreDataManager categories(context, SubCategory::description());
        QVERIFY(categories.fetchEntities());
        // QPointer turns null when its object is destroyed, which lets the test tell a freed
        // object from one that is alive but marked as deleted.
        QList<QPointer<ManagedObject>> old;
        for (AudioStory *item : m_model->sleepStories() + m_model->sleepMusic() + m_model->sleepMeditation())
            old.append(item);
        for (ManagedObject *category : categories.items())
            old.append(category);
        old.append(m_model->sleepMusic().first()->category()->type());
        QHash<qint64, QString> oldTitles;
        QSet<qint64> oldItemRows;
        for (ManagedObject *object : std::as_const(old)) {
            // Keeps the object alive through the replacement; otherwise it would be freed with its
            // catalogue and there would be nothing left to check. Each retain is paired with an
            // unretain at the end of the test.
            context.retain(object);
            if (auto *item = qobject_cast<AudioStory *>(object)) {
                oldTitles.insert(item->rowId(), item->title());
                oldItemRows.insert(item->rowId());
            }
        }

        m_clock.advance(7 * 24 * 3600 * 1000);
        // The same shape as the first catalogue, so counts alone can't tell the two apart; the ids
        // from 500 on can.
        m_server.answer = response(200, document(4, 5, 7, 500));
        refresh();
        QCOMPARE(m_server.received.size(), 2);
        for (const QPointer<ManagedObject> &object : std::as_const(old)) {
            QVERIFY(object);
            QVERIFY2(object->isDeleted(), object->metaObject()->className());
            // The context must forget the row as well. If it still gave out the old object for
            // this key, a later fetch could show last week's item.
            QVERIFY(!context.object(object->entity(), object->rowId()));
            if (auto *item = qobject_cast<AudioStory *>(object.data()))
                QCOMPARE(item->title(), oldTitles.value(item->rowId()));
        }
        const QList<AudioStory *> fresh
            = m_model->sleepStories() + m_model->sleepMusic() + m_model->sleepMeditation();
        QCOMPARE(fresh.size(), 4 + 5 + 7);
        for (AudioStory *item : fresh) {
            QVERIFY(!item->isDeleted());
            QVERIFY(item->id() >= 500);
            // Row keys are not used again for the new catalogue. With a reused key, an old object
            // that someone still holds would look like the object of a new row.
            QVERIFY(!oldItemRows.contains(item->rowId()));
            QVERIFY(!old.contains(item));
            QCOMPARE(context.object(AudioStory::description(), item->rowId()), item);
            QCOMPARE(item->thread(), context.thread());
            QCOMPARE(context.object(SubCategory::description(), item->category()->rowId()), item->category());
            QVERIFY(!item->category()->isDeleted());
            QVERIFY(!item->category()->type()->isDeleted());
        }
        for (const QPointer<ManagedObject> &object : std::as_const(old))
            context.unretain(object);
    }

    // The sync can go (the app quits) while the catalogue is being written: the
    // write still lands whole, and its answer reaches nothing.
    void syncDestroyedWhileTheCatalogueIsStored()
    {
        refresh();
        m_clock.advance(7 * 24 * 3600 * 1000);
        m_server.answer = response(200, document(2, 2, 2, 500));
        SqliteConnection otherWriter;
        QString error;
        QVERIFY2(otherWriter.open(m_dir->filePath(u"Velmo.sqlite"_s), &error), qPrintable(error));
        QVERIFY(otherWriter.execute(u"BEGIN IMMEDIATE"_s));
        bool done = false;
        m_model->refreshCatalogue([&done] { done = true; });
        QTRY_COMPARE(m_server.received.size(), 2);
        // Time for the answer to reach the locked store (the write waits up to 2 s for it).
        QTest::qWait(300);
        // Only the model goes. The store and the API stay, so the write can finish and rowCount()
        // can look at its result.
        m_model.reset();
        QVERIFY(otherWriter.execute(u"COMMIT"_s));
        QTRY_COMPARE(rowCount(u"AudioStory"_s), 6);
        QCOMPARE(rowCount(u"Type"_s), 3);
        // The fetch thread answers in order: once a later request is answered, the
        // stored catalogue's outcome has been handed back, to nobody.
        QObject later;
        bool laterAnswered = false;
        m_api->fetchHomeData(
            m_api->catalogueUrlText(), &later, [&](APIManager::HomeDataResult) { laterAnswered = true; });
        QTRY_VERIFY(laterAnswered);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The callback given to the destroyed model was never run. It refers to a local variable
        // of this test, as a real caller's might refer to a closed screen.
        QVERIFY(!done);
    }

    void successfulReplacementKeepsStreaksAndDrawsAgain()
    {
        // Saved before the fetch: replacing the catalogue empties the tables of types, categories
        // and items, and the listener's own records in the same file must survive that.
        auto *streak = m_store->context().insertNew<Streak>();
        streak->setIsCompleted(true);
        QVERIFY(m_store->context().save());
        refresh();
        const QList<QUuid> first = ids(m_model->sleepStories());
        m_clock.advance(7 * 24 * 3600 * 1000);
        m_server.answer = response(200, document(1, 2, 3));
        refresh();
        QCOMPARE(m_model->sleepStories().size(), 3);
        // The new document uses the server ids 1 to 6 again, yet the first story has a uuid the
        // old catalogue didn't contain. Cached selections are kept by uuid, so those of last week
        // can't match it by accident.
        QVERIFY(!first.contains(m_model->sleepStories().first()->uuid()));
        QCOMPARE(rowCount(u"Type"_s), 3);
        QCOMPARE(rowCount(u"AudioStory"_s), 6);
        QCOMPARE(rowCount(u"Streak"_s), 1);
    }

    void categoriesAreStoredByRankHighestFirst()
    {
        // Rank 9 goes ahead of the two with rank 1, and these keep the order in which they were
        // sent. The second type has no categories but is still stored, which the last check
        // counts.
        const QByteArray body = R"({"status":true,"data":[{"type_id":1,"type_name":"Music","categories":[
            {"category":{"id":1,"title":"Low","image":"","rank":1},"audio_stories":[]},
            {"category":{"id":2,"title":"High","image":"","rank":9},"audio_stories":[]},
            {"category":{"id":3,"title":"Also low","image":"","rank":1},"audio_stories":[]}]},
            {"type_id":2,"type_name":"Stories","categories":[]}]})";
        m_server.answer = response(200, body);
        refresh();
        CoreDataManager categories(m_store->context(), SubCategory::description());
        QVERIFY(categories.fetchEntities());
        QStringList stored;
        for (SubCategory *category : categories.itemsAs<SubCategory>())
            stored.append(category->title());
        QCOMPARE(stored, (QStringList { u"High"_s, u"Low"_s, u"Also low"_s }));
        QCOMPARE(rowCount(u"Type"_s), 2);
    }

    // The lists a fetch shows are sorted from its records while they are written; a
    // later launch sorts what the store gives back. Both are the same lists.
    void fetchedListsAreTheListsTheStoreGivesBack()
    {
        // Built around ties: the titles b and B differ by case, a and Á by accent, two are both
        // Same, and they are spread over a category of rank 1 and one of rank 5. Podcasts is a
        // type that none of the three lists shows.
        const QByteArray body = R"({"status":true,"data":[
            {"type_id":1,"type_name":"Stories","categories":[
                {"category":{"id":1,"title":"Low","image":"","rank":1},"audio_stories":[
                    {"id":1,"title":"b","image":"","sort_id":0},{"id":2,"title":"Same","image":"","sort_id":0},
                    {"id":3,"title":"a","image":"","sort_id":0}]},
                {"category":{"id":2,"title":"High","image":"","rank":5},"audio_stories":[
                    {"id":4,"title":"B","image":"","sort_id":0},{"id":5,"title":"Same","image":"","sort_id":0},
                    {"id":6,"title":"Á","image":"","sort_id":0}]}]},
            {"type_id":2,"type_name":"Podcasts","categories":[
                {"category":{"id":3,"title":"Talk","image":"","rank":1},"audio_stories":[
                    {"id":7,"title":"Aardvark","image":"","sort_id":0}]}]},
            {"type_id":3,"type_name":"Music","categories":[
                {"category":{"id":4,"title":"Calm","image":"","rank":1},"audio_stories":[
                    {"id":8,"title":"zeta","image":"","sort_id":0},{"id":9,"title":"Alpha","image":"","sort_id":0}]}]}]})";
        m_server.answer = response(200, body);
        refresh();
        // Case and accents aside, equal titles keep the store's order: the higher
        // ranked category's items were written first.
        const auto idsOf = [](const QList<AudioStory *> &items) {
            QList<qint64> result;
            for (const AudioStory *item : items)
                result.append(item->id());
            return result;
        };
        QCOMPARE(titles(m_model->sleepStories()),
            (QStringList { u"a"_s, u"Á"_s, u"B"_s, u"b"_s, u"Same"_s, u"Same"_s }));
        // Rank 5 is written first, so B and Same (4, 5) precede b and Same (1, 2). Á (6) was
        // written before a (3) and still follows it: an accent doesn't send a title behind z, but
        // it does decide between two that are otherwise alike.
        QCOMPARE(idsOf(m_model->sleepStories()), (QList<qint64> { 3, 6, 4, 1, 5, 2 }));
        QCOMPARE(titles(m_model->sleepMusic()), (QStringList { u"Alpha"_s, u"zeta"_s }));
        QVERIFY(m_model->sleepMeditation().isEmpty());
        const QList<QUuid> fetched
            = ids(m_model->sleepStories() + m_model->sleepMusic() + m_model->sleepMeditation());

        reopen();
        refresh();
        QCOMPARE(m_server.received.size(), 1);
        QCOMPARE(ids(m_model->sleepStories() + m_model->sleepMusic() + m_model->sleepMeditation()), fetched);
    }

    void emptyCatalogue()
    {
        m_server.answer = response(200, R"({"status":false,"data":[]})");
        refresh();
        QVERIFY(m_model->dailyPicks().isEmpty());
        QVERIFY(m_model->trendingStories().isEmpty());
        // With nothing to pick from, the rotation must not move or note today's date, or the first
        // real catalogue would find its pick for the day already spent.
        QVERIFY(!m_preferences->contains(u"lastMusicIndex"_s));
        QVERIFY(!m_preferences->contains(u"lastMusicDate"_s));
        QCOMPARE(m_preferences->string(u"cachedTrendingDataString"_s), uR"({"trendingStoryIDs":[]})"_s);
        QCOMPARE(m_model->homeApiSchemaVersion(), 2);
        // Stored as sent, but nothing to show: the feed says so instead of spinning.
        QVERIFY(m_model->catalogueStatus()->isUnavailable());
        QCOMPARE(m_model->catalogueStatus()->reason(), u"Velmo sent an empty catalogue."_s);
    }

    // A store without items is fetched again whatever the refresh date says, so an
    // empty answer or an emptied store never strands the listener for the week.
    void storeWithoutItemsFetchesThisWeekToo_data()
    {
        QTest::addColumn<QByteArray>("firstAnswer");
        QTest::addColumn<bool>("emptyTheFile");
        QTest::newRow("empty catalogue answered") << response(200, R"({"status":true,"data":[]})") << false;
        QTest::newRow("types without items")
            << response(200, R"({"status":true,"data":[{"type_id":1,"type_name":"Music","categories":[]}]})")
            << false;
        QTest::newRow("store file emptied to zero length") << response(200, document(4, 5, 7)) << true;
    }

    void storeWithoutItemsFetchesThisWeekToo()
    {
        QFETCH(QByteArray, firstAnswer);
        QFETCH(bool, emptyTheFile);
        m_server.answer = firstAnswer;
        refresh();
        QCOMPARE(m_model->lastHomeDataRefreshDate(), double(monday.toSecsSinceEpoch()));
        if (emptyTheFile) {
            // The database has to be closed before its files are cut. The preferences stay, so the
            // refresh date still says that this week's catalogue was fetched, and the missing
            // items alone must cause the request.
            m_model.reset();
            m_api.reset();
            m_store.reset();
            // The write-ahead log and its index belong to the database, so all three are cut to
            // nothing together.
            for (const QString &suffix : { u""_s, u"-wal"_s, u"-shm"_s })
                QFile::resize(m_dir->filePath(u"Velmo.sqlite"_s + suffix), 0);
        }

        m_clock.advance(24 * 3600 * 1000); // same week
        m_server.answer = response(200, document(4, 5, 7));
        reopen();
        refresh();
        // One request for the first answer and one for this launch, although only a day has
        // passed.
        QCOMPARE(m_server.received.size(), 2);
        QCOMPARE(m_model->sleepStories().size(), 7);
        QVERIFY(!m_model->catalogueStatus()->isUnavailable());
    }

    // While the request is out, what the store holds is already on screen; a server
    // that never answers fails at the deadline and leaves it there.
    void storedFeedIsShownWhileTheFetchIsOut()
    {
        refresh();
        const QList<QUuid> stories = ids(m_model->sleepStories());
        m_clock.advance(7 * 24 * 3600 * 1000);
        m_server.mode = ScriptedServer::Mode::Silent;
        reopen();
        // Set after reopen(), which makes a new APIManager and so drops an earlier timeout. It has
        // to be long enough for the stored lists to appear first and shorter than the 5 s that
        // QTRY_VERIFY waits by default.
        m_api->setTimeout(std::chrono::milliseconds(1500));
        bool done = false;
        Console::Capture console;
        m_model->refreshCatalogue([&done] { done = true; });
        QTRY_COMPARE(ids(m_model->sleepStories()), stories);
        QVERIFY(!done);
        QVERIFY(m_model->isLoading());
        QTRY_VERIFY(done);
        QVERIFY(console.contains(
            u"Error fetching data: failedToDecodeResponse(no complete answer within 1.5 s)"_s));
        QCOMPARE(ids(m_model->sleepStories()), stories);
        QVERIFY(!m_model->isLoading());
        QVERIFY(!m_model->catalogueStatus()->isUnavailable());
    }

    // A first run that cannot reach the backend says why, and tries again on its
    // own until the backend answers.
    void firstRunOfflineRetriesUntilTheBackendAnswers_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("reason");
        QTest::newRow("hangs up") << int(ScriptedServer::Mode::HangUp) << QByteArray()
                                  << u"Connection closed"_s;
        QTest::newRow("503") << int(ScriptedServer::Mode::Answer) << response(503, "down")
                             << u"The server answered with status 503."_s;
        QTest::newRow("endless body") << int(ScriptedServer::Mode::Endless) << headersWithoutLength(200)
                                      << u"The answer is larger than 64 MiB"_s;
        // One MiB above the limit. The same reason is expected as for a body that never ends, but
        // here the announced length is what gives it away.
        QTest::newRow("oversize Content-Length")
            << int(ScriptedServer::Mode::Answer) << announcing(65 * 1024 * 1024)
            << u"The answer is larger than 64 MiB"_s;
        // Bytes keep arriving, so a limit on silence would never strike. The deadline covers the
        // whole answer.
        QTest::newRow("trickle") << int(ScriptedServer::Mode::Trickle) << response(200, document(1, 1, 1))
                                 << u"No complete answer within 0.5 s"_s;
    }

    void firstRunOfflineRetriesUntilTheBackendAnswers()
    {
        QFETCH(int, mode);
        QFETCH(QByteArray, answer);
        QFETCH(QString, reason);
        m_server.mode = ScriptedServer::Mode(mode);
        m_server.answer = answer;
        m_server.holdOpen = true;
        // 64 MiB must have time to arrive before the deadline.
        m_api->setTimeout(std::chrono::milliseconds(
            ScriptedServer::Mode(mode) == ScriptedServer::Mode::Endless ? 60'000 : 500));
        CatalogueStatus *status = m_model->catalogueStatus();
        // Replaces the normal waits, which start at 5 s, so that several attempts fit into the
        // test.
        status->schedule().setDelays({ std::chrono::milliseconds(50), std::chrono::milliseconds(100) });
        QSignalSpy changed(status, &CatalogueStatus::changed);

        refresh();
        QVERIFY(status->isUnavailable());
        QCOMPARE(status->message(), u"Can't reach Velmo right now"_s);
        QCOMPARE(status->reason(), reason);
        QVERIFY(m_model->sleepStories().isEmpty());
        // Three requests prove a retry even for a dropped connection, which Qt sends twice by
        // itself: the third can then only come from a second fetch.
        QTRY_VERIFY_WITH_TIMEOUT(m_server.received.size() >= 3, 30'000); // the schedule keeps trying

        m_server.mode = ScriptedServer::Mode::Answer;
        m_server.holdOpen = false;
        m_server.answer = response(200, document(4, 5, 7));
        QTRY_VERIFY(!status->isUnavailable());
        QTRY_COMPARE(m_model->sleepStories().size(), 7);
        const qsizetype requests = m_server.received.size();
        QVERIFY(!status->schedule().isArmed());
        // Longer than the longest wait set above, 100 ms, so a retry that was still pending would
        // have been sent by now.
        QTest::qWait(300);
        QCOMPARE(m_server.received.size(), requests); // no more once it worked
    }

    // Besides the schedule, the button and the network's return ask again at once.
    void askedAgainAtOnce_data()
    {
        QTest::addColumn<bool>("byTheButton");
        QTest::newRow("Try again") << true;
        QTest::newRow("the network came back") << false;
    }

    void askedAgainAtOnce()
    {
        QFETCH(bool, byTheButton);
        m_server.mode = ScriptedServer::Mode::HangUp;
        CatalogueStatus *status = m_model->catalogueStatus();
        // With an hour to the next attempt, a request seen within this test can't have come from
        // the schedule.
        status->schedule().setDelays({ std::chrono::hours(1) });
        refresh();
        QVERIFY(status->isUnavailable());
        QCOMPARE(m_server.received.size(), 2); // Qt tries a dropped request once more

        m_server.mode = ScriptedServer::Mode::Answer;
        if (byTheButton)
            status->tryAgain();
        else
            status->networkCameBack();
        QTRY_COMPARE(m_model->sleepStories().size(), 7);
        QVERIFY(!status->isUnavailable());
        QCOMPARE(m_server.received.size(), 3);
        // With a catalogue shown, the network's return asks for nothing more.
        status->networkCameBack();
        QTest::qWait(50);
        QCOMPARE(m_server.received.size(), 3);
    }

    // Watching the system's network costs a start milliseconds: it begins only once
    // the catalogue cannot be had.
    void reachabilityIsWatchedOnceUnavailable()
    {
        if (QNetworkInformation::availableBackends().isEmpty())
            QSKIP("no network reachability backend on this machine");
        // QNetworkInformation has one instance for the whole process, and it stays once it is
        // loaded. A test that runs earlier and brings it to life would make this check fail.
        QVERIFY(!QNetworkInformation::instance());
        CatalogueStatus *status = m_model->catalogueStatus();
        status->schedule().setDelays({ std::chrono::hours(1) });
        status->followReachability();
        refresh();
        QTRY_COMPARE(m_model->sleepStories().size(), 7);
        QVERIFY(!QNetworkInformation::instance());

        m_server.mode = ScriptedServer::Mode::HangUp;
        m_clock.setNow(monday.addDays(7));
        refresh();
        QVERIFY(!status->isUnavailable()); // last week's catalogue is still shown
        QVERIFY(!QNetworkInformation::instance());

        // A first launch that cannot reach the backend.
        m_dir.emplace();
        reopen();
        // reopen() destroyed the model and the status that came with it, so the pointer, the
        // delays and the watching have to be set up again.
        status = m_model->catalogueStatus();
        status->schedule().setDelays({ std::chrono::hours(1) });
        status->followReachability();
        refresh();
        QVERIFY(status->isUnavailable());
        QVERIFY(QNetworkInformation::instance());
        QVERIFY(QNetworkInformation::instance()->supports(QNetworkInformation::Feature::Reachability));
    }

    void retryScheduleBacksOff()
    {
        using namespace std::chrono_literals;
        RetrySchedule schedule;
        QList<std::chrono::milliseconds> waits;
        for (int i = 0; i < 6; ++i) {
            // Read before failed(), which arms the timer for this wait and moves on to the next.
            // The waits grow from 5 s to 5 min and then stay there; the timers never fire because
            // the event loop doesn't turn.
            waits.append(schedule.nextDelay());
            schedule.failed();
            QVERIFY(schedule.isArmed());
        }
        QCOMPARE(waits, (QList<std::chrono::milliseconds> { 5s, 15s, 60s, 5min, 5min, 5min }));
        schedule.reset();
        QVERIFY(!schedule.isArmed());
        QCOMPARE(schedule.nextDelay(), std::chrono::milliseconds(5s));
    }

    void dailyPickRotatesOncePerDay_data()
    {
        QTest::addColumn<int>("items");
        QTest::addColumn<QList<int>>("positions"); // day by day
        // The positions follow (last + 1) modulo the list length, with a missing index counted as
        // 0. Three items give 1, 2, 0, 1; a single item gives 1 modulo 1, which is 0 each day.
        QTest::newRow("two items") << 2 << QList<int> { 1, 0, 1 };
        QTest::newRow("one item") << 1 << QList<int> { 0, 0, 0 };
        QTest::newRow("three items") << 3 << QList<int> { 1, 2, 0, 1 };
    }

    void dailyPickRotatesOncePerDay()
    {
        QFETCH(int, items);
        QFETCH(QList<int>, positions);
        QList<AudioStory *> list;
        for (int i = 0; i < items; ++i) {
            auto *item = m_store->context().insertNew<AudioStory>();
            item->setTitle(QString::number(i));
            list.append(item);
        }
        for (int position : positions) {
            QCOMPARE(m_model->dailyPick(list, HomeViewModel::musicRotation), list.at(position));
            // Again the same day: the same pick.
            QCOMPARE(m_model->dailyPick(list, HomeViewModel::musicRotation), list.at(position));
            m_clock.advance(24 * 3600 * 1000);
        }
        // The date is that of the last pick and not of the clock, which has moved on once more.
        // Three positions are picked on the 14th, 15th and 16th, and 13 + 3 is 16.
        QCOMPARE(m_preferences->string(u"lastMusicDate"_s), u"2026-12-%1"_s.arg(13 + positions.size()));
        // The items were inserted but never saved, so dropping the changes leaves the store
        // without them.
        m_store->context().discardChanges();
    }

    void staleIndexOnTheSameDayRotates()
    {
        QList<AudioStory *> list;
        for (int i = 0; i < 2; ++i)
            list.append(m_store->context().insertNew<AudioStory>());
        // The index points past the end of a list of two, as it may after a shorter catalogue has
        // arrived. Today's date would normally keep the pick, but there is no item 5, so it moves
        // on: 5 + 1 is 6, and 6 modulo 2 is 0.
        m_preferences->setInteger(u"lastStoryIndex"_s, 5);
        m_preferences->setString(u"lastStoryDate"_s, u"2026-12-14"_s);
        QCOMPARE(m_model->dailyPick(list, HomeViewModel::storyRotation), list.at(0));
        QCOMPARE(m_preferences->integer(u"lastStoryIndex"_s), 0);
        Console::Capture console;
        m_model->dailyPick(list, HomeViewModel::storyRotation);
        // The second call on the same day finds a valid index and keeps it, but still writes its
        // line. An item without a title is logged as Untitled.
        QCOMPARE(console.lines(), QStringList { u"Picked Untitled for lastStoryIndex"_s });
        m_store->context().discardChanges();
    }

    void cachesThatMatchNothingAreDrawnAgain()
    {
        refresh();
        // Well-formed caches whose uuids belong to no stored item. They decode without an error,
        // so it is the empty match that must lead to a new draw, and from the store, without a
        // request.
        const QByteArray stranger = CachedHomeCategories { { QUuid::createUuid() }, {}, {} }.encode();
        m_preferences->setData(u"cachedHomeCategories"_s, stranger);
        m_preferences->setString(u"cachedTrendingDataString"_s,
            QString::fromUtf8(CachedTrendingData { { QUuid::createUuid() } }.encode()));
        reopen();
        refresh();
        QCOMPARE(m_server.received.size(), 1);
        QCOMPARE(m_model->unWindMusic().size(), 4);
        QCOMPARE(m_model->trendingStories().size(), 10);
        QVERIFY(m_preferences->data(u"cachedHomeCategories"_s) != stranger);
    }

    void listsReadFromQml()
    {
        refresh();
        QQmlEngine engine;
        QQmlComponent component(&engine);
        component.setData("import QtQml\nQtObject { property var model; "
                          "property int count: model.sleepStories.count; "
                          "property string first: model.dailyPicks.get(0).title }",
            QUrl(u"inline.qml"_s));
        QVERIFY2(component.isReady(), qPrintable(component.errorString()));
        // The model is passed as an initial property so that it is there when the bindings are
        // first evaluated. The object is declared after the engine and is therefore destroyed
        // before it.
        std::unique_ptr<QObject> object(
            component.createWithInitialProperties({ { u"model"_s, QVariant::fromValue(m_model.get()) } }));
        QVERIFY2(object, qPrintable(component.errorString()));
        QCOMPARE(object->property("count").toInt(), 7);
        QCOMPARE(object->property("first").toString(), u"Music 2"_s);
    }

    // Every list the screens bind to is a list model that keeps the model rules
    // through a first fetch, a replacement, a new day and an account wipe.
    void feedListsAreSoundModels_data()
    {
        QTest::addColumn<QByteArray>("list");
        for (const char *name : { "unWindMusic", "feelAnxious", "relaxStories", "dailyPicks",
                 "trendingStories", "sleepStories", "sleepMusic", "sleepMeditation" })
            QTest::newRow(name) << QByteArray(name);
    }
    void feedListsAreSoundModels()
    {
        QFETCH(QByteArray, list);
        // Fetched once and used to the end of the test: a feed change alters the rows of this list
        // model and doesn't put another model in its place, so a view bound to it stays connected.
        auto *model = m_model->property(list.constData()).value<AudioStoryListModel *>();
        QVERIFY(model);
        // Attached before the first fetch, so it follows each insertion, removal and reset and
        // fails the test when the signals and the rows disagree.
        QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        const int changed = m_model->metaObject()->indexOfSignal(list + "Changed()");
        QVERIFY(changed >= 0);
        QSignalSpy announced(m_model.get(), m_model->metaObject()->method(changed));

        // Compares the ways to read the list: the row count and the count property, and for each
        // row the role data and get(), all against items().
        const auto matchesList = [&] {
            const QList<AudioStory *> items = model->items();
            if (model->rowCount() != items.size() || model->count() != items.size())
                return false;
            for (int row = 0; row < items.size(); ++row) {
                const QModelIndex index = model->index(row);
                if (index.data(AudioStoryListModel::AudioStoryRole).value<AudioStory *>() != items.at(row)
                    || model->get(row) != items.at(row))
                    return false;
            }
            return true;
        };

        refresh();
        QVERIFY(model->count() > 0);
        QVERIFY(matchesList());
        QVERIFY(announced.count() >= 1);
        m_clock.advance(7 * 24 * 3600 * 1000);
        m_server.answer = response(200, document(3, 3, 3, 500));
        refresh();
        QVERIFY(model->count() > 0);
        QVERIFY(matchesList());
        for (AudioStory *item : model->items())
            QVERIFY(item->id() >= 500);
        m_model->clearHomeData();
        QCOMPARE(model->rowCount(), 0);
        QVERIFY(matchesList());
    }

    // A replaced catalogue's objects are freed once the feed shows the new one:
    // replacing it week after week does not pile them up.
    void replacedCataloguesAreReleased()
    {
        refresh();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The baseline is one catalogue, 16 items with their categories and types. Every later
        // week has the same shape, so the count must come back to this number exactly.
        const int alive = m_store->context().liveObjectCount();
        QVERIFY(alive >= 4 + 5 + 7);
        for (int week = 1; week <= 4; ++week) {
            const QPointer<AudioStory> shown = m_model->sleepStories().first();
            m_clock.advance(7 * 24 * 3600 * 1000);
            // Ids start at 100, 200, 300 and 400, so the first story shows which week is on
            // screen.
            m_server.answer = response(200, document(4, 5, 7, week * 100));
            refresh();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCOMPARE(m_server.received.size(), week + 1);
            QVERIFY(!shown);
            QVERIFY(m_model->sleepStories().first()->id() >= week * 100);
            QCOMPARE(m_store->context().liveObjectCount(), alive);
        }

        // The item playing outlives its catalogue until the player lets it go.
        auto session = std::make_unique<SleepPlayerSession>();
        // Held weakly by the test, so the session is the one that keeps the item alive.
        const QPointer<AudioStory> playing = m_model->sleepMusic().first();
        session->setAudioStory(playing);
        m_clock.advance(7 * 24 * 3600 * 1000);
        refresh();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(playing && playing->isDeleted());
        QCOMPARE(session->audioStory(), playing.data());
        // One object more than the baseline: the session holds on to the item alone, and the
        // category and type it belonged to are freed with their catalogue.
        QCOMPARE(m_store->context().liveObjectCount(), alive + 1);
        session.reset();
        m_clock.advance(7 * 24 * 3600 * 1000);
        refresh();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!playing);
        QCOMPARE(m_store->context().liveObjectCount(), alive);
    }

    void clearHomeDataThenRefreshFetches()
    {
        refresh();
        m_preferences->setInteger(u"totalPlayCount"_s, 3);
        m_preferences->setStringList(u"playedStories"_s, { u"1"_s });
        m_model->clearHomeData();
        QVERIFY(m_model->sleepStories().isEmpty());
        QVERIFY(m_model->trendingStories().isEmpty());
        QVERIFY(!m_preferences->contains(u"totalPlayCount"_s));
        QVERIFY(!m_preferences->contains(u"playedStories"_s));
        // The fallback of -1 tells a stored 0 from a key that was removed. Clearing sets this
        // index back but removes the play count and the played stories.
        QCOMPARE(m_preferences->integer(u"lastMusicIndex"_s, -1), 0);
        QCOMPARE(m_preferences->string(u"cachedHomeCategories"_s, u"-"_s), QString());
        QVERIFY(m_preferences->contains(u"lastMusicDate"_s)); // left alone
        refresh();
        // The clock hasn't moved, so the second request comes from the clearing and not from a new
        // week.
        QCOMPARE(m_server.received.size(), 2);
    }

private:
    // Acts as a new launch on the files in m_dir. The preferences and the store are opened again
    // while the server and the clock carry on. Whatever a test has set on the old model or API,
    // such as a timeout or retry delays, is lost and must be set again afterwards.
    void reopen(const QString &backendOrigin = {})
    {
        // The old store must be closed before the same database is opened again, and the model and
        // the API that use it go before it.
        m_model.reset();
        m_api.reset();
        m_store.reset();
        m_preferences = std::make_unique<Preferences>(m_dir->filePath(u"preferences.ini"_s));
        m_settings = std::make_unique<AppSettings>(*m_preferences);
        QString error;
        m_store = PersistenceController::open(m_dir->filePath(u"Velmo.sqlite"_s), &error);
        QVERIFY2(m_store, qPrintable(error));
        Endpoints endpoints;
        // The API takes its address when it is made, so a test that wants another server has to
        // pass its origin here.
        endpoints.backendBaseUrl = backendOrigin.isEmpty() ? m_server.origin() : backendOrigin;
        m_api = std::make_unique<APIManager>(endpoints.catalogueUrlText());
        m_model = std::make_unique<HomeViewModel>(
            *m_store, *m_api, *m_settings, m_clock, Calendar(u"en_US"_s, u"UTC"_s));
    }

    // Starts a refresh and turns the event loop until its callback has run and the lists have
    // landed. Tests that need to look at the time in between call refreshCatalogue() themselves.
    void refresh()
    {
        bool done = false;
        QSignalSpy applied(m_model.get(), &HomeViewModel::homeFeedApplied);
        m_model->refreshCatalogue([&done] { done = true; });
        QTRY_VERIFY(done);
        // The lists land on the next turn, when there were any to land.
        QTest::qWait(0);
        QCoreApplication::processEvents();
    }

    qint64 rowCount(const QString &table)
    {
        // The table name is put into the text because SQLite can bind values but not names.
        SqliteStatement &query = m_store->connection().statement(u"SELECT count(*) FROM \"%1\""_s.arg(table));
        const qint64 count = query.step() ? query.int64(0) : -1;
        // After one step the SELECT isn't finished and would keep its read transaction open.
        // Ending it lets the next call see what another connection has committed since, which the
        // polling tests depend on.
        query.reset();
        return count;
    }

    // Gives the whole store as text, one line for each row, so that two moments can be compared
    // with a single QCOMPARE. Ordering by key makes the result the same for the same content.
    QStringList dumpStore()
    {
        QStringList rows;
        for (const EntityDescription *entity : PersistenceController::entities()) {
            SqliteStatement &query
                = m_store->connection().statement(u"SELECT * FROM \"%1\" ORDER BY pk"_s.arg(entity->name));
            while (query.step()) {
                QString row = entity->name;
                // Runs up to and including columns.size(), since SELECT * returns the key as
                // column 0 ahead of the described columns. Nulls are written out so that they
                // differ from empty text.
                for (int column = 0; column <= entity->columns.size(); ++column)
                    row += u'|' + (query.isNull(column) ? u"NULL"_s : query.text(column));
                rows.append(row);
            }
            query.reset();
        }
        return rows;
    }

    // Members are destroyed from the last to the first, so the model goes before what it uses and
    // the directory after the files in it are closed.
    std::optional<QTemporaryDir> m_dir;
    ScriptedServer m_server;
    // The model is handed this very clock, so moving it takes effect at once on a model that
    // already exists.
    FixedClock m_clock { monday };
    std::unique_ptr<Preferences> m_preferences;
    std::unique_ptr<AppSettings> m_settings;
    std::unique_ptr<PersistenceController> m_store;
    std::unique_ptr<APIManager> m_api;
    std::unique_ptr<HomeViewModel> m_model;
};

// Runs the tests with a QCoreApplication, so no display is needed. The generated .moc file is
// included below because the class with Q_OBJECT is declared in this source file and not in a
// header.
QTEST_GUILESS_MAIN(TestHomeViewModel)
#include "tst_homeviewmodel.moc"
