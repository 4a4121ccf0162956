/*
 * Exercises the SQLite-backed object store against a real database file in a temporary directory.
 * Tests write through an ObjectContext, mostly with insertCatalogue, then look at the result from
 * two sides: the objects in memory, through CoreDataManager or LiveQuery, and the raw rows,
 * through SqliteStatement. Store and directory are shared members, made anew before a test runs
 * and torn down after it, the store first. Tests of failed writes take a dump beforehand and
 * compare it afterwards, so a rollback has to restore the rows exactly. Two tests also write the
 * same file from another thread, over a connection of its own.
 */
#include "catalogue/AudioStory.h"
#include "catalogue/LiveQuery.h"
#include "catalogue/PersistenceController.h"
#include "catalogue/SubCategory.h"
#include "catalogue/Type.h"
#include "platform/console/Console.h"
#include "platform/store/CoreDataManager.h"
#include "platform/store/SqliteStatement.h"
#include "streaks/Streak.h"

#include <QAbstractItemModelTester>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>
#include <atomic>
#include <future>
#include <thread>

using namespace Qt::StringLiterals;

namespace {

// Handles to what insertCatalogue made, in insertion order. Items are grouped by category, so with
// 2 categories of 3 items, items.last() is "Item 1.2". The context owns the objects: these
// pointers end with the store and must not be used after m_store is reset.
struct Catalogue {
    Type *type = nullptr;
    QList<SubCategory *> categories;
    QList<AudioStory *> items;
};

// A type with `categories` categories of `perCategory` items each, saved.
Catalogue insertCatalogue(ObjectContext &context, const QString &name, int categories, int perCategory)
{
    Catalogue made;
    made.type = context.insertNew<Type>();
    // The id is the same for each type made here, so two catalogues in one store differ by name,
    // uuid and row, not by id.
    made.type->setId(1);
    made.type->setName(name);
    made.type->setUuid(QUuid::createUuid());
    for (int c = 0; c < categories; ++c) {
        auto *category = context.insertNew<SubCategory>();
        category->setId(qint16(c));
        category->setTitle(name + u" category "_s + QString::number(c));
        // Ranks run against insertion order: three categories get 3, 2, 1. A query sorted by
        // ascending rank therefore cannot pass by returning rows as they were inserted.
        category->setRank(qint16(categories - c));
        category->setUuid(QUuid::createUuid());
        category->setType(made.type);
        made.categories.append(category);
        for (int i = 0; i < perCategory; ++i) {
            auto *item = context.insertNew<AudioStory>();
            // Category 1, item 2 gets id 102. Ids stay distinct within a catalogue as long as
            // perCategory is at most 100.
            item->setId(qint16(c * 100 + i));
            item->setTitle(u"Item %1.%2"_s.arg(c).arg(i));
            // Only the male audio is filled in. The female audio stays absent, which the reopening
            // test relies on when it expects std::nullopt.
            item->setMaleAudio(u"https://example.org/%1.mp3"_s.arg(i));
            item->setUuid(QUuid::createUuid());
            item->setCategory(category);
            made.items.append(item);
        }
    }
    // QVERIFY cannot be used here, because on failure it returns without a value, and this
    // function has to return one. It also runs on a second thread in one test. Aborting stops the
    // run before a test goes on with a half-made catalogue.
    QString error;
    if (!context.save(&error))
        qFatal("cannot save the test catalogue: %s", qPrintable(error));
    return made;
}

// Every row of every table, for byte-for-byte comparisons of the store.
QStringList dump(SqliteConnection &connection)
{
    QStringList rows;
    for (const EntityDescription *entity : PersistenceController::entities()) {
        // The table name is put into the text because SQL parameters can stand for values only,
        // not for identifiers. Ordering by pk makes two dumps comparable, as SQLite promises no
        // row order without it.
        SqliteStatement &query
            = connection.statement(u"SELECT * FROM \"%1\" ORDER BY pk"_s.arg(entity->name));
        while (query.step()) {
            QString row = entity->name;
            // The bound is inclusive because pk comes ahead of the described columns: an entity
            // with 3 columns has 4 values per row, at indexes 0 to 3.
            for (int column = 0; column <= entity->columns.size(); ++column)
                row += u'|' + (query.isNull(column) ? u"NULL"_s : query.text(column));
            rows.append(row);
        }
        // The connection hands out a reference to the statement, so it is reset here to leave no
        // read open behind the dump.
        query.reset();
    }
    return rows;
}

} // namespace

// Qt Test runs the private slots as tests, with init and cleanup around each of them and around
// each data row. No test sees rows left by another, so tests can be added or moved freely.
class TestStore : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        // emplace drops any earlier directory and makes a new, empty one. It has to come before
        // the store is opened, since path() looks inside it.
        m_dir.emplace();
        QString error;
        m_store = PersistenceController::open(path(), &error);
        // A failed check in init makes Qt Test skip the test function, so the tests can use
        // m_store without checking it for null.
        QVERIFY2(m_store, qPrintable(error));
    }
    void cleanup()
    {
        // The store goes first so that the database file is closed before its directory is
        // removed. Tests may already have reset m_store themselves; resetting it again does
        // nothing.
        m_store.reset();
        m_dir.reset();
    }

    // Pins the schema of a newly made file: the version number, the columns of the four tables and
    // the journal mode. The column lists are compared in order, so moving a column fails here just
    // as adding or renaming one does.
    void schemaIsTheDocumentedOne()
    {
        SqliteConnection &connection = m_store->connection();
        QCOMPARE(connection.userVersion(), PersistenceController::schemaVersion);
        const QHash<QString, QStringList> expected {
            { u"Type"_s, { u"pk"_s, u"id"_s, u"name"_s, u"uuid"_s } },
            { u"SubCategory"_s,
                { u"pk"_s, u"id"_s, u"image"_s, u"rank"_s, u"title"_s, u"uuid"_s, u"type"_s } },
            { u"AudioStory"_s,
                { u"pk"_s, u"audio"_s, u"audioDuration"_s, u"femaleAudio"_s, u"femaleDuration"_s, u"id"_s,
                    u"image"_s, u"maleAudio"_s, u"maleDuration"_s, u"title"_s, u"uuid"_s, u"category"_s } },
            { u"Streak"_s, { u"pk"_s, u"date"_s, u"isCompleted"_s } },
        };
        for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
            QStringList columns;
            SqliteStatement &info = connection.statement(u"SELECT name FROM pragma_table_info(?)"_s);
            info.bind(1, it.key());
            while (info.step())
                columns.append(info.text(0));
            QCOMPARE(columns, it.value());
        }
        SqliteStatement &journal = connection.statement(u"PRAGMA journal_mode"_s);
        QVERIFY(journal.step());
        // Write-ahead logging lets one connection read while another holds the write lock, which
        // aSaveWaitsForAnotherConnectionsWrite depends on.
        QCOMPARE(journal.text(0), u"wal"_s);
    }

    void refusesWhatItCannotOpen_data()
    {
        // A non-zero userVersion picks the branch that restamps the store made by init, and then
        // content is unused. Zero picks the branch that replaces the file with content.
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("userVersion");
        QTest::addColumn<QString>("reason");
        QTest::newRow("newer schema") << QByteArray() << 99 << u"newer Velmo"_s;
        QTest::newRow("not a database") << QByteArray(4096, 'x') << 0 << u"not a database"_s;
    }

    void refusesWhatItCannotOpen()
    {
        QFETCH(QByteArray, content);
        QFETCH(int, userVersion);
        QFETCH(QString, reason);
        // init has already created a store at this path. It has to be closed before its file is
        // restamped or replaced.
        m_store.reset();
        if (userVersion) {
            // The connection lives only in this block, so it is closed again before the store is
            // opened below.
            SqliteConnection connection;
            QVERIFY(connection.open(path(), nullptr));
            QVERIFY(connection.setUserVersion(userVersion));
        } else {
            QFile::remove(path());
            // QFile buffers its writes; leaving this block closes the file and flushes the 4096
            // bytes, so open() below finds them on disk.
            QFile file(path());
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        QString error;
        QVERIFY(!PersistenceController::open(path(), &error));
        QVERIFY2(error.contains(reason), qPrintable(error));
    }

    void recordsSurviveReopeningWithTheirValues()
    {
        const Catalogue made = insertCatalogue(m_store->context(), u"Music"_s, 1, 1);
        // The spy starts after the catalogue was saved, so the one change it counts is the setter
        // call that follows, made on a record that already has a row.
        QSignalSpy changes(made.items.first(), &AudioStory::valuesChanged);
        made.items.first()->setFemaleDuration(u"03:10"_s);
        QCOMPARE(changes.count(), 1); // a stored record tells what shows it
        QVERIFY(m_store->context().save());
        // Copied by value, because the item it comes from is gone once the store is reset.
        const QUuid uuid = made.items.first()->uuid();
        auto *streak = m_store->context().insertNew<Streak>();
        // 1,797,206,400 is 20,801 times 86,400, so this is exactly midnight UTC. A shift by a time
        // zone on the way to the store or back would show as a different moment.
        const QDateTime day = QDateTime::fromSecsSinceEpoch(1'797'206'400, QTimeZone::utc());
        streak->setDate(day);
        streak->setIsCompleted(true);
        QVERIFY(m_store->context().save());

        // Closing and reopening discards the objects in memory, so what is read below can come
        // only from the file.
        m_store.reset();
        QString error;
        m_store = PersistenceController::open(path(), &error);
        CoreDataManager items(m_store->context(), AudioStory::description());
        QVERIFY(items.fetchEntities());
        QCOMPARE(items.count(), 1);
        auto *item = items.itemsAs<AudioStory>().first();
        QCOMPARE(item->title(), u"Item 0.0"_s);
        QCOMPARE(item->maleAudio(), u"https://example.org/0.mp3"_s);
        QCOMPARE(item->femaleAudio(), std::nullopt); // absent stays absent
        QCOMPARE(item->femaleDuration(), u"03:10"_s);
        QCOMPARE(item->uuid(), uuid);
        QCOMPARE(item->category()->type()->name(), u"Music"_s);
        // Checks the relation from both ends: the item leads to its category, and the category
        // lists that same object, not a copy with equal values.
        QCOMPARE(item->category()->audioStories(), QList<AudioStory *> { item });

        SqliteStatement &raw = m_store->connection().statement(u"SELECT uuid FROM AudioStory"_s);
        QVERIFY(raw.step());
        // The stored form is upper-case text without braces, while QUuid gives lower case, hence
        // toUpper(). Reading uuids back through the objects would not reveal a change of this
        // format.
        QCOMPARE(raw.text(0), uuid.toString(QUuid::WithoutBraces).toUpper());

        CoreDataManager streaks(m_store->context(), Streak::description());
        QVERIFY(streaks.fetchEntities());
        QCOMPARE(streaks.itemsAs<Streak>().first()->date(), day);
        QVERIFY(streaks.itemsAs<Streak>().first()->isCompleted());
    }

    void textIsStoredExactlyRowAfterRow()
    {
        // One insert statement serves every row: a long value before a short one,
        // multi-byte text, an empty text and an absent one must each land as given.
        const QList<std::optional<QString>> titles { u"A rather long title about the quiet sea at night"_s,
            u"Ré"_s, u"夜の雨 🌧"_s, u""_s, u"x"_s };
        // Kept in insertion order, so that uuids.at(row) belongs to the same record as
        // titles.at(row) when the rows are read by pk.
        QList<QUuid> uuids;
        for (const auto &title : titles) {
            auto *item = m_store->context().insertNew<AudioStory>();
            item->setTitle(*title);
            // The empty title doubles as the absent case: its row has title "" and femaleAudio
            // null, so one row tells the two apart.
            item->setFemaleAudio(title->isEmpty() ? std::nullopt : title);
            uuids.append(QUuid::createUuid());
            item->setUuid(uuids.last());
            // Saving inside the loop makes each title a write of its own, so a value left over
            // from the previous row would show in the next one.
            QVERIFY(m_store->context().save());
        }
        SqliteStatement &raw = m_store->connection().statement(
            u"SELECT title, typeof(title), femaleAudio, typeof(femaleAudio), uuid FROM AudioStory ORDER BY pk"_s);
        for (qsizetype row = 0; row < titles.size(); ++row) {
            QVERIFY(raw.step());
            QCOMPARE(raw.text(0), *titles.at(row));
            // typeof is asked of SQLite because it tells an empty text from NULL, which a value
            // converted to a QString need not do. For the fourth row it gives "text" for title and
            // "null" for femaleAudio.
            QCOMPARE(raw.text(1), u"text"_s);
            QCOMPARE(raw.text(3), titles.at(row)->isEmpty() ? u"null"_s : u"text"_s);
            QCOMPARE(raw.optionalText(2), titles.at(row)->isEmpty() ? std::nullopt : titles.at(row));
            QCOMPARE(raw.text(4), uuids.at(row).toString(QUuid::WithoutBraces).toUpper());
        }
        // One step beyond the last title must find nothing, which shows that no extra row was
        // written.
        QVERIFY(!raw.step());
        raw.reset();
    }

    void oneObjectPerRow()
    {
        insertCatalogue(m_store->context(), u"Stories"_s, 2, 2);
        CoreDataManager first(m_store->context(), AudioStory::description());
        CoreDataManager second(m_store->context(), AudioStory::description());
        QVERIFY(first.fetchEntities());
        // The flag false means descending, so this list starts with "Item 1.1", the item that ends
        // the first list. The comparison below is between pointers: two managers on one context
        // must share the object of a row.
        QVERIFY(second.fetchEntities({ {}, {}, { { u"title"_s, false } } }));
        QCOMPARE(second.items().first(), first.items().last());
    }

    void fetchFiltersSortsAndBindsValues()
    {
        insertCatalogue(m_store->context(), u"Stories"_s, 3, 1);
        CoreDataManager categories(m_store->context(), SubCategory::description());
        // Watches the model's signals through all the fetches below and fails the test if rows
        // change without being announced properly.
        QAbstractItemModelTester tester(&categories, QAbstractItemModelTester::FailureReportingMode::QtTest);
        ObjectContext::FetchRequest request;
        // The ranks are 3, 2 and 1, so the filter keeps 2 and 3. In ascending order the first must
        // be 2, although the category with rank 3 was inserted first.
        request.filter = u"\"rank\" >= ?"_s;
        request.arguments = { 2 };
        request.sort = { { u"rank"_s, true } };
        QVERIFY(categories.fetchEntities(request));
        QCOMPARE(categories.count(), 2);
        QCOMPARE(categories.itemsAs<SubCategory>().first()->rank(), 2);

        // A value is only ever a value.
        request.filter = u"\"title\" = ?"_s;
        // Pasted into the SQL text this would end the string and match all three rows. Bound as an
        // argument it is compared as a whole with the titles and matches none.
        request.arguments = { u"x' OR 1=1 --"_s };
        QVERIFY(categories.fetchEntities(request));
        QCOMPARE(categories.count(), 0);

        // A failed fetch reports and keeps the last list.
        QVERIFY(categories.fetchEntities());
        Console::Capture console;
        QVERIFY(!categories.fetchEntities({ {}, {}, { { u"nonsense"_s, true } } }));
        QCOMPARE(categories.count(), 3);
        QCOMPARE(console.lines().size(), 1);
        QVERIFY(console.lines().first().startsWith(u"Failed to fetch entities "_s));
    }

    void saveWithoutChangesWritesNothing()
    {
        CoreDataManager types(m_store->context(), Type::description());
        // The save has to return true and yet stay silent: didSave is for saves that changed
        // something, and what listens to it need not refetch for an empty one.
        QSignalSpy saves(&m_store->context(), &ObjectContext::didSave);
        QVERIFY(types.saveContext());
        QCOMPARE(saves.count(), 0);
        QVERIFY(types.fetchEntities());
        QCOMPARE(types.count(), 0);
    }

    void deleteAllCascadesAndEmptiesItemsOnTheNextTurn()
    {
        const Catalogue old = insertCatalogue(m_store->context(), u"Music"_s, 2, 3);
        // A streak has no link to a type, so it must outlive the delete that takes the categories
        // and items.
        auto *streak = m_store->context().insertNew<Streak>();
        streak->setIsCompleted(true);
        QVERIFY(m_store->context().save());

        CoreDataManager types(m_store->context(), Type::description());
        QVERIFY(types.fetchEntities());
        Console::Capture console;
        QVERIFY(types.deleteAll());
        QCOMPARE(console.lines(), QStringList { u"Successfully deleted all records for Type"_s });
        QCOMPARE(types.count(), 1); // not yet
        // The list is emptied from the event loop, so the count is still 1 right after deleteAll.
        // QTRY_COMPARE runs the loop until the count reaches 0 or its time is up.
        QTRY_COMPARE(types.count(), 0);

        // The old objects can still be asked after their rows are gone: they are marked as
        // deleted, not destroyed at once.
        QVERIFY(old.type->isDeleted());
        QVERIFY(old.categories.first()->isDeleted());
        QVERIFY(old.items.last()->isDeleted());
        CoreDataManager items(m_store->context(), AudioStory::description());
        QVERIFY(items.fetchEntities());
        QCOMPARE(items.count(), 0);
        CoreDataManager streaks(m_store->context(), Streak::description());
        QVERIFY(streaks.fetchEntities());
        QCOMPARE(streaks.count(), 1);

        const Catalogue fresh = insertCatalogue(m_store->context(), u"Stories"_s, 1, 1);
        QVERIFY(types.fetchEntities());
        QCOMPARE(types.items(), QList<ManagedObject *> { fresh.type });

        // Nothing to delete still reports and empties.
        CoreDataManager empty(m_store->context(), Streak::description());
        console.clear();
        QVERIFY(streaks.deleteAll());
        QVERIFY(empty.deleteAll());
        QCOMPARE(console.lines().last(), u"Successfully deleted all records for Streak"_s);
    }

    void failedSaveIsReportedAndDropped()
    {
        insertCatalogue(m_store->context(), u"Music"_s, 1, 1);
        const QStringList before = dump(m_store->connection());
        // A temporary trigger belongs to this connection and stays out of the main schema, so it
        // blocks inserts without changing the file that is compared afterwards.
        QVERIFY(m_store->connection().execute(
            uR"(CREATE TEMP TRIGGER refuse BEFORE INSERT ON AudioStory BEGIN SELECT RAISE(ABORT, 'disk says no'); END)"_s));
        CoreDataManager items(m_store->context(), AudioStory::description());
        auto *item = items.insertNew<AudioStory>();
        item->setTitle(u"Never stored"_s);
        Console::Capture console;
        QVERIFY(!items.saveContext());
        QCOMPARE(console.lines().size(), 1);
        QVERIFY(console.lines().first().startsWith(u"Failed to save context: "_s));
        QVERIFY(console.lines().first().contains(u"disk says no"_s));
        // The refused insert must not stay pending, or each later save would try it again and fail
        // the same way. The object itself is marked deleted but can still be asked.
        QVERIFY(!m_store->context().hasChanges());
        QVERIFY(item->isDeleted());
        QCOMPARE(dump(m_store->connection()), before);
    }

    // Qt Test pairs a data function with its test by the _data suffix, so the test runs once for
    // each row of the shared table.
    void batchReplacesWholeOrNotAtAll_data() { referenceChecksTable(); }
    void batchReplacesWholeOrNotAtAll()
    {
        QFETCH(ObjectContext::ReferenceChecks, checks);
        const Catalogue old = insertCatalogue(m_store->context(), u"Music"_s, 2, 3);
        const QStringList before = dump(m_store->connection());
        ObjectContext &context = m_store->context();
        // Made after the first catalogue was saved, so that save is not counted. From here the
        // count stays 0 through the rollback and reaches 1 at the commit.
        QSignalSpy saves(&context, &ObjectContext::didSave);

        // A failure in the middle of the new catalogue leaves the old one exactly:
        // the guard, left without a commit, rolls back.
        Type *type = nullptr;
        {
            ObjectContext::Batch batch(context, checks);
            QVERIFY(batch.isOpen());
            QVERIFY(context.inBatch());
            QVERIFY(context.batchDelete(Type::description()));
            // With the old items deleted, the inserts for i = 0 to 3 pass, as the table holds 0 to
            // 3 rows before them. At i = 4 it holds 4 and the insert aborts. The failure thus
            // comes after the delete and several saves, when there is much to undo.
            QVERIFY(m_store->connection().execute(uR"(CREATE TEMP TRIGGER failLate BEFORE INSERT ON AudioStory
            WHEN (SELECT count(*) FROM AudioStory) >= 4 BEGIN SELECT RAISE(ABORT, 'injected'); END)"_s));
            type = context.insertNew<Type>();
            type->setName(u"Music"_s);
            QVERIFY(context.save());
            bool failed = false;
            // The limit of 10 ends the loop even if the trigger never fires; the check on failed
            // then reports it.
            for (int i = 0; i < 10 && !failed; ++i) {
                auto *item = context.insertNew<AudioStory>();
                item->setTitle(u"New %1"_s.arg(i));
                failed = !context.save();
            }
            QVERIFY(failed);
        } // the trigger, made inside the batch, goes with it
        QVERIFY(!context.inBatch());
        QCOMPARE(dump(m_store->connection()), before);
        // The rollback covers the objects as well as the rows: those of the old catalogue count as
        // alive again, while the type inserted during the batch has lost its row and is marked
        // deleted.
        QVERIFY(!old.type->isDeleted());
        QVERIFY(!old.items.first()->isDeleted());
        QVERIFY(type->isDeleted());
        QVERIFY(!context.hasChanges());
        QCOMPARE(saves.count(), 0);

        QVERIFY(referencesEnforced());

        // A successful batch lands whole and says so once.
        ObjectContext::Batch batch(context, checks);
        QVERIFY(batch.isOpen());
        // One batch at a time.
        ObjectContext::Batch second(context, checks);
        QVERIFY(!second.isOpen());
        QVERIFY(!second.errorString().isEmpty());
        QVERIFY(context.batchDelete(Type::description()));
        // This calls save() inside the batch, yet didSave is held back until the commit, so
        // listeners never see a half-replaced catalogue.
        const Catalogue fresh = insertCatalogue(context, u"Stories"_s, 1, 2);
        QVERIFY(batch.commit());
        QVERIFY(!context.inBatch());
        QCOMPARE(saves.count(), 1);
        QVERIFY(old.type->isDeleted());
        QVERIFY(old.items.first()->isDeleted());
        // What the batch inserted after its delete is alive, and still the one
        // object of its row.
        QVERIFY(!fresh.type->isDeleted());
        QVERIFY(!fresh.categories.first()->isDeleted());
        QVERIFY(!fresh.items.first()->isDeleted());
        CoreDataManager types(context, Type::description());
        QVERIFY(types.fetchEntities());
        QCOMPARE(types.items(), QList<ManagedObject *> { fresh.type });
        CoreDataManager items(context, AudioStory::description());
        QVERIFY(items.fetchEntities());
        QCOMPARE(items.count(), 2);
        QCOMPARE(items.items().first(), fresh.items.first());
        // The committed batch is still in scope here, so it is commit(), not the end of the guard,
        // that must have turned the reference checks back on.
        QVERIFY(referencesEnforced());
    }

    // Belongs to the test of the same name further down; Qt Test finds it by name, so the distance
    // between them does not matter.
    void batchRefusesARecordWhoseOwnerIsGone_data() { referenceChecksTable(); }
    // Another connection (a catalogue written beside the main thread) holds the
    // write lock: the main context still reads what was committed, and its save
    // waits for the other's commit instead of failing.
    void aSaveWaitsForAnotherConnectionsWrite()
    {
        // Two promises fix the order: the other thread takes the lock and inserts, then sets
        // holding; this thread reads, then sets mainRead; only then may the other go on to its
        // commit.
        std::promise<void> holding;
        std::promise<void> mainRead;
        std::atomic_bool otherCommitted = false;
        std::thread other([&, file = path()] {
            SqliteConnection connection;
            QString error;
            const bool ready = connection.open(file, &error) && connection.execute(u"BEGIN IMMEDIATE"_s)
                && connection.execute(uR"(INSERT INTO "Type" ("name") VALUES ('Written beside'))"_s);
            // Set even when the setup failed, as this thread would otherwise wait forever.
            // otherCommitted then stays false and is caught below.
            holding.set_value();
            if (!ready)
                return;
            mainRead.get_future().wait();
            // Gives the main thread time to reach its save while the lock is still held. The pause
            // has to stay shorter than the time the main connection is willing to wait for the
            // lock.
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            otherCommitted = connection.execute(u"COMMIT"_s);
        });
        holding.get_future().wait();
        ObjectContext &context = m_store->context();
        // The inserted type is not committed yet, so it must be invisible here. This read also has
        // to be finished before the save: SQLite does not let a read begun before another
        // connection's commit turn into a write.
        QVERIFY(!context.exists(Type::description()));
        mainRead.set_value();

        auto *streak = context.insertNew<Streak>();
        streak->setIsCompleted(true);
        QString error;
        const bool saved = context.save(&error);
        // Joined before the results are checked, because a failing check returns from the
        // function, and destroying a thread that is still joinable ends the program.
        other.join();
        QVERIFY2(saved, qPrintable(error));
        QVERIFY(otherCommitted);
        QCOMPARE(context.count(Type::description()), 1);
        QCOMPARE(context.count(Streak::description()), 1);
    }

    // Objects a context on another thread saved are taken by the main context as
    // the one object of each of their rows; when it already holds an object of one
    // of those rows it takes none of them, and they are freed.
    void objectsSavedOnAnotherThreadAreAdoptedOnce()
    {
        ObjectContext &context = m_store->context();
        // Writes a catalogue on a thread with its own connection and context, and returns the
        // objects once that thread has ended. Joining before the return means the two threads
        // never touch the objects at the same time.
        const auto writeElsewhere = [file = path()](const QString &name) {
            std::shared_ptr<ObjectContext::HandedOver> handed;
            std::thread other([&] {
                SqliteConnection connection;
                QString error;
                if (!connection.open(file, &error))
                    qFatal("cannot open the store: %s", qPrintable(error));
                ObjectContext elsewhere(connection, PersistenceController::entities());
                insertCatalogue(elsewhere, name, 2, 2);
                // Called on the thread that made the objects, because Qt lets a QObject be moved
                // only from the thread it lives in. The connection and context end with the
                // lambda, so what was handed over must not depend on them.
                handed = elsewhere.handOver(QCoreApplication::instance()->thread());
            });
            other.join();
            return handed;
        };

        const auto handed = writeElsewhere(u"Music"_s);
        QCOMPARE(handed->objects.size(), 1 + 2 + 2 * 2);
        // A copy, because adopt() empties the list in handed, and the pointers are needed below to
        // recognise the objects.
        const QList<ManagedObject *> objects = handed->objects;
        QVERIFY(context.adopt(*handed));
        QVERIFY(handed->objects.isEmpty());
        CoreDataManager items(context, AudioStory::description());
        QVERIFY(items.fetchEntities());
        QCOMPARE(items.count(), 4);
        for (AudioStory *item : items.itemsAs<AudioStory>()) {
            QVERIFY(objects.contains(item));
            QCOMPARE(item->context(), &context);
            QCOMPARE(item->thread(), context.thread());
            QVERIFY(objects.contains(item->category()));
            QCOMPARE(context.object(SubCategory::description(), item->category()->rowId()), item->category());
        }

        // The main context read one of the new rows first.
        auto second = writeElsewhere(u"Stories"_s);
        CoreDataManager types(context, Type::description());
        // This gives the main context an object of its own for the new type's row. That single
        // clash is enough for adopt() to turn down all 7 objects.
        QVERIFY(types.fetchEntities());
        QCOMPARE(types.count(), 2);
        // QPointer becomes null when its object is destroyed, so the objects can be checked after
        // they are freed.
        QList<QPointer<ManagedObject>> refused;
        for (ManagedObject *object : std::as_const(second->objects))
            refused.append(object);
        QVERIFY(!context.adopt(*second));
        QCOMPARE(second->objects.size(), refused.size());
        const QPointer<ManagedObject> ownType = types.items().last();
        QVERIFY(!refused.contains(ownType.data()));
        second.reset();
        // Objects released with deleteLater go only when their deferred delete event is delivered.
        // No event loop is running at this point, so the events are sent by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (const QPointer<ManagedObject> &object : std::as_const(refused))
            QVERIFY(!object);
        QVERIFY(ownType);
        QVERIFY(items.fetchEntities());
        QCOMPARE(items.count(), 8);

        // Adopted objects are the context's own: they go with it.
        QList<QPointer<ManagedObject>> adopted;
        for (ManagedObject *object : objects)
            adopted.append(object);
        // 7 adopted objects, 1 type and 4 items make 12. The two new categories have rows but no
        // objects, since nothing has asked for them.
        QCOMPARE(context.liveObjectCount(), 1 + 2 + 2 * 2 + 1 + 4); // and the type and items read here
        m_store.reset();
        for (const QPointer<ManagedObject> &object : std::as_const(adopted))
            QVERIFY(!object);
    }

    void batchRefusesARecordWhoseOwnerIsGone()
    {
        QFETCH(ObjectContext::ReferenceChecks, checks);
        const Catalogue old = insertCatalogue(m_store->context(), u"Music"_s, 2, 3);
        const QStringList before = dump(m_store->connection());
        ObjectContext &context = m_store->context();

        {
            ObjectContext::Batch batch(context, checks);
            QVERIFY(batch.isOpen());
            QVERIFY(context.batchDelete(Type::description()));
            auto *item = context.insertNew<AudioStory>();
            item->setTitle(u"Under a category that just went"_s);
            item->setCategory(old.categories.first());
            QString error;
            // The missing category may be noticed by the save or only by the commit, depending on
            // the mode; either counts. The && stops at the first failure, so error keeps its
            // message.
            const bool landed = context.save(&error) && batch.commit(&error);
            QVERIFY(!landed);
            QVERIFY2(
                error.contains(u"FOREIGN KEY"_s) || error.contains(u"does not exist"_s), qPrintable(error));
        } // a commit that failed has rolled back already
        QVERIFY(!context.inBatch());
        QCOMPARE(dump(m_store->connection()), before);
        QVERIFY(!old.items.first()->isDeleted());
        QVERIFY(referencesEnforced());
    }

    void deletesReachWhatTheyOwnAndNoMore_data() { referenceChecksTable(); }
    void deletesReachWhatTheyOwnAndNoMore()
    {
        QFETCH(ObjectContext::ReferenceChecks, checks);
        ObjectContext &context = m_store->context();
        const Catalogue music = insertCatalogue(context, u"Music"_s, 2, 2);
        const Catalogue stories = insertCatalogue(context, u"Stories"_s, 1, 2);
        // Rows with no owner on the way up are not part of any type.
        auto *looseCategory = context.insertNew<SubCategory>();
        looseCategory->setTitle(u"No type"_s);
        auto *underLoose = context.insertNew<AudioStory>();
        underLoose->setTitle(u"Under the loose category"_s);
        underLoose->setCategory(looseCategory);
        auto *looseItem = context.insertNew<AudioStory>();
        looseItem->setTitle(u"No category"_s);
        QVERIFY(context.save());

        // One object's delete takes what it owns, whether or not the store checks.
        {
            ObjectContext::Batch batch(context, checks);
            context.deleteObject(music.type);
            QVERIFY(context.save());
            QVERIFY(batch.commit());
        }
        // The deleted catalogue had items titled "Item 0.0" to "Item 1.1", and this one repeats
        // the first two titles. The list shows each of them once, so one set is gone and the other
        // untouched.
        QCOMPARE(rowTitles(u"AudioStory"_s),
            QStringList({ u"Item 0.0"_s, u"Item 0.1"_s, u"Under the loose category"_s, u"No category"_s }));

        // Deleting every type leaves exactly the ownerless rows.
        {
            ObjectContext::Batch batch(context, checks);
            QVERIFY(context.batchDelete(Type::description()));
            QVERIFY(batch.commit());
        }
        QCOMPARE(
            rowTitles(u"AudioStory"_s), QStringList({ u"Under the loose category"_s, u"No category"_s }));
        QCOMPARE(rowTitles(u"SubCategory"_s), QStringList { u"No type"_s });
        QVERIFY(stories.items.first()->isDeleted());
        // Surviving in the table is not enough: the object in memory must not be marked deleted
        // along with those that had a type.
        QVERIFY(!underLoose->isDeleted());

        // With nothing ownerless left, the delete empties the tables.
        context.deleteObject(underLoose);
        context.deleteObject(looseItem);
        context.deleteObject(looseCategory);
        QVERIFY(context.save());
        insertCatalogue(context, u"Meditation"_s, 1, 1);
        ObjectContext::Batch batch(context, checks);
        QVERIFY(context.batchDelete(Type::description()));
        QVERIFY(batch.commit());
        QVERIFY(rowTitles(u"AudioStory"_s).isEmpty());
        QVERIFY(rowTitles(u"SubCategory"_s).isEmpty());
        QVERIFY(referencesEnforced());
    }

    void existsAndCountAskTheStore()
    {
        ObjectContext &context = m_store->context();
        QVERIFY(!context.exists(AudioStory::description()));
        QCOMPARE(context.count(AudioStory::description()), 0);
        insertCatalogue(context, u"Music"_s, 2, 3);
        QVERIFY(context.exists(AudioStory::description()));
        QCOMPARE(context.count(AudioStory::description()), 6);
        QCOMPARE(context.count(SubCategory::description()), 2);
        // Unsaved objects are not rows yet.
        context.insertNew<AudioStory>()->setTitle(u"Unsaved"_s);
        QCOMPARE(context.count(AudioStory::description()), 6);
        // Drops the pending item first, so that no later save can turn it into a seventh row and
        // spoil the check that the table is empty.
        context.discardChanges();
        QVERIFY(CoreDataManager(context, Type::description()).deleteAll());
        QVERIFY(!context.exists(AudioStory::description()));
        QCOMPARE(context.count(Type::description()), 0);
    }

    // Objects of deleted rows stay readable until released, then go; objects of
    // rows that remain are never released.
    void invalidatedObjectsGoWhenReleased()
    {
        ObjectContext &context = m_store->context();
        const Catalogue music = insertCatalogue(context, u"Music"_s, 1, 3);
        QCOMPARE(context.liveObjectCount(), 1 + 1 + 3);
        const QPointer<AudioStory> gone = music.items.first();
        const QPointer<AudioStory> playing = music.items.last();
        // Stands for an object still in use. Each retain needs its unretain, or releaseInvalidated
        // keeps passing the object over.
        context.retain(playing);
        QVERIFY(context.batchDelete(Type::description()));
        const Catalogue stories = insertCatalogue(context, u"Stories"_s, 1, 2);
        const QPointer<AudioStory> kept = stories.items.first();
        QVERIFY(gone && gone->isDeleted());
        QCOMPARE(gone->title(), u"Item 0.0"_s);
        // 5 objects of deleted rows and 4 live ones. The release below frees 4 of the 5, leaving
        // the 4 live ones and the retained item; after unretain only the 4 remain.
        QCOMPARE(context.liveObjectCount(), 5 + 4);
        context.releaseInvalidated();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!gone);
        QVERIFY(kept && !kept->isDeleted());
        // What is still in use stays until it is let go.
        QVERIFY(playing && playing->isDeleted());
        QCOMPARE(playing->title(), u"Item 0.2"_s);
        QCOMPARE(context.liveObjectCount(), 4 + 1);
        context.unretain(playing);
        context.releaseInvalidated();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!playing);
        QCOMPARE(context.liveObjectCount(), 4);
    }

    void liveQueryFollowsSaves()
    {
        // The factory returns a plain pointer that the caller has to delete. cleanup closes the
        // store only after this function has returned, so the query ends before the context it
        // watches.
        std::unique_ptr<LiveQuery> music(LiveQuery::categoriesOfType(m_store->context(), u"Music"_s));
        QAbstractItemModelTester tester(music.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(music->count(), 0);
        insertCatalogue(m_store->context(), u"Stories"_s, 2, 0);
        QCOMPARE(music->count(), 0);
        const Catalogue made = insertCatalogue(m_store->context(), u"Music"_s, 3, 0);
        // No event loop runs between the save and this check, so the query must refresh during the
        // save itself. The same holds after deleteAll below, unlike a CoreDataManager's own list,
        // which empties on the next turn.
        QCOMPARE(music->count(), 3);
        const QList<SubCategory *> categories = music->itemsAs<SubCategory>();
        QCOMPARE(categories.first()->rank(), 1); // ascending rank
        QCOMPARE(categories.last()->rank(), 3);
        CoreDataManager(m_store->context(), Type::description()).deleteAll();
        QCOMPARE(music->count(), 0);
    }

private:
    // The same file for the whole of a test, so reopening the store or connecting from another
    // thread reaches the same data.
    QString path() const { return m_dir->filePath(u"Velmo.sqlite"_s); }

    static void referenceChecksTable()
    {
        // The column name has to match the variable named in QFETCH, as the value is looked up by
        // that name when the test runs.
        QTest::addColumn<ObjectContext::ReferenceChecks>("checks");
        QTest::newRow("immediate") << ObjectContext::ReferenceChecks::Immediate;
        QTest::newRow("at commit") << ObjectContext::ReferenceChecks::AtCommit;
    }

    // The store checks owners again after any batch, whatever the batch did.
    bool referencesEnforced()
    {
        SqliteStatement &query = m_store->connection().statement(u"PRAGMA foreign_keys"_s);
        const bool on = query.step() && query.int64(0) == 1;
        // Only one row is read, so the statement is still active at this point; the reset ends it.
        query.reset();
        return on;
    }

    // Works for AudioStory and SubCategory, the tables with a title column. Titles come in pk
    // order, so the expected lists are written in the order of insertion.
    QStringList rowTitles(const QString &table)
    {
        QStringList titles;
        SqliteStatement &query
            = m_store->connection().statement(u"SELECT title FROM \"%1\" ORDER BY pk"_s.arg(table));
        while (query.step())
            titles.append(query.text(0));
        query.reset();
        return titles;
    }
    // Declared before the store so that it is destroyed after it: members go in reverse order, and
    // the file is closed before its directory is removed.
    std::optional<QTemporaryDir> m_dir;
    std::unique_ptr<PersistenceController> m_store;
};

// Gives the tests a QCoreApplication without a display, which is enough for the event loop and the
// main thread they ask for. The moc output is included after the class because Q_OBJECT is used in
// a source file, and that output needs the full class definition.
QTEST_GUILESS_MAIN(TestStore)
#include "tst_store.moc"
