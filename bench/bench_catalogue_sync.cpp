// The weekly catalogue sync, stage by stage (decode, store replacement, feed
// rebuild), each next to the floor the same work has when done by hand with the
// bare libraries. Prints figures and ratios; never fails on a number.

#include "BenchFailure.h"
#include "GeneratedCatalogue.h"
#include "catalogue/APIManager.h"
#include "catalogue/CatalogueDecoder.h"
#include "catalogue/HomeViewModel.h"
#include "catalogue/PersistenceController.h"
#include "platform/calendar/Calendar.h"
#include "platform/calendar/Clock.h"
#include "platform/console/Console.h"
#include "platform/prefs/Preferences.h"
#include "platform/random/SecureRandom.h"
#include "preferences/AppSettings.h"

#include <QCollator>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QJsonDocument>
#include <QLocale>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QTimer>
#include <QUuid>
#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <random>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

using GeneratedCatalogue::categoriesPerType;
using GeneratedCatalogue::categoryCount;
using GeneratedCatalogue::categoryTitles;
using GeneratedCatalogue::title;
using GeneratedCatalogue::typeCount;
using GeneratedCatalogue::typeNames;
constexpr double noFloor = std::numeric_limits<double>::quiet_NaN();

// --- The catalogue document ----------------------------------------------------

// The document waits in a file between runs, as it would on the network: a run
// holds its bytes only while it decodes them, so the memory figures are the
// sync's and not the harness's.
struct Catalogue {
    QString path;
    qsizetype size = 0;
    std::array<qsizetype, typeCount> itemsPerType {};

    [[nodiscard]] QByteArray read() const
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            fail(u"cannot read the catalogue document: "_s + file.errorString());
        return file.readAll();
    }
};

// The backend's document (see GeneratedCatalogue::document), written to `path`.
Catalogue makeCatalogue(int items, const QString &path)
{
    Catalogue catalogue;
    catalogue.path = path;
    const QByteArray out = GeneratedCatalogue::document(items, catalogue.itemsPerType);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(out) != out.size())
        fail(u"cannot write the catalogue document: "_s + file.errorString());
    catalogue.size = out.size();
    return catalogue;
}

HomeData decodeOrFail(const QByteArray &bytes)
{
    DecodeResult result = CatalogueDecoder::decode(bytes);
    if (const auto *error = std::get_if<DecodingError>(&result))
        fail(u"the generated catalogue does not decode: "_s + error->toString());
    return std::get<HomeData>(std::move(result));
}

// --- The app's parts -------------------------------------------------------------

// One data directory as the app uses it: preferences, store and the catalogue model.
class Session {
public:
    explicit Session(const QString &directory)
        : m_preferences(QDir(directory).filePath(u"preferences.ini"_s))
        , m_settings(m_preferences)
        , m_clock(QDateTime(QDate(2026, 12, 14), QTime(21, 0), QTimeZone::utc()))
    {
        QString error;
        m_store = PersistenceController::open(QDir(directory).filePath(u"Velmo.sqlite"_s), &error);
        if (!m_store)
            fail(u"cannot open the store: "_s + error);
        m_model = std::make_unique<HomeViewModel>(
            *m_store, m_api, m_settings, m_clock, Calendar(u"en_US"_s, u"UTC"_s));
    }

    [[nodiscard]] HomeViewModel &model() { return *m_model; }
    [[nodiscard]] PersistenceController &store() { return *m_store; }

private:
    Preferences m_preferences;
    AppSettings m_settings;
    APIManager m_api;
    FixedClock m_clock;
    std::unique_ptr<PersistenceController> m_store;
    std::unique_ptr<HomeViewModel> m_model;
};

double timeRebuild(HomeViewModel &model)
{
    QEventLoop loop;
    bool applied = false;
    QObject::connect(&model, &HomeViewModel::homeFeedApplied, &loop, [&] {
        applied = true;
        loop.quit();
    });
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, &loop, &QEventLoop::quit);
    guard.start(std::chrono::minutes(10));

    const auto start = SteadyClock::now();
    model.rebuildHomeFeed();
    loop.exec();
    const double elapsed = millisecondsSince(start);
    if (!applied)
        fail(u"the home feed was never applied"_s);
    return elapsed;
}

// --- The floors --------------------------------------------------------------------

struct StatementDeleter {
    void operator()(sqlite3_stmt *statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

Statement prepare(sqlite3 *database, const char *sql)
{
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(database, sql, -1, &statement, nullptr) != SQLITE_OK)
        fail(u"cannot prepare %1: %2"_s.arg(
            QLatin1StringView(sql), QString::fromUtf8(sqlite3_errmsg(database))));
    return Statement(statement);
}

void execute(sqlite3 *database, const char *sql)
{
    if (sqlite3_exec(database, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        fail(u"cannot run %1: %2"_s.arg(QLatin1StringView(sql), QString::fromUtf8(sqlite3_errmsg(database))));
}

// One prepared INSERT whose text goes in as UTF-8, the store's encoding, so SQLite
// converts nothing; each value's bytes live until the next bind of its parameter.
class Insert {
public:
    Insert(sqlite3 *database, const char *sql)
        : m_database(database)
        , m_statement(prepare(database, sql))
    {
    }

    void bind(int index, qint64 value) { sqlite3_bind_int64(m_statement.get(), index, value); }
    void bind(int index, const QString &value) { bindUtf8(index, value.toUtf8()); }
    void bind(int index, const std::optional<QString> &value)
    {
        if (value)
            bind(index, *value);
        else
            sqlite3_bind_null(m_statement.get(), index);
    }
    // The store's identity text: 36 upper-case characters.
    void bindUuid(int index, const QUuid &uuid)
    {
        bindUtf8(index, uuid.toByteArray(QUuid::WithoutBraces).toUpper());
    }
    // Runs the insert; the new row's id.
    sqlite3_int64 run()
    {
        if (sqlite3_step(m_statement.get()) != SQLITE_DONE)
            fail(u"insert failed: "_s + QString::fromUtf8(sqlite3_errmsg(m_database)));
        sqlite3_reset(m_statement.get());
        return sqlite3_last_insert_rowid(m_database);
    }

private:
    void bindUtf8(int index, QByteArray bytes)
    {
        QByteArray &kept = m_text.at(size_t(index));
        kept = std::move(bytes);
        sqlite3_bind_text(m_statement.get(), index, kept.constData(), int(kept.size()), SQLITE_STATIC);
    }

    sqlite3 *m_database;
    Statement m_statement;
    std::array<QByteArray, 12> m_text;
};

// The same rows the replacement writes, by hand: one transaction, statements
// prepared once, values bound, into an empty store of the same schema.
double floorInsert(sqlite3 *database, const std::vector<TypeData> &types)
{
    const auto start = SteadyClock::now();
    {
        Insert insertType(database, R"(INSERT INTO "Type" ("id","name","uuid") VALUES (?,?,?))");
        Insert insertCategory(database,
            R"(INSERT INTO "SubCategory" ("id","image","rank","title","uuid","type") VALUES (?,?,?,?,?,?))");
        Insert insertStory(database,
            R"(INSERT INTO "AudioStory" ("audio","audioDuration","femaleAudio","femaleDuration","id","image",)"
            R"("maleAudio","maleDuration","title","uuid","category") VALUES (?,?,?,?,?,?,?,?,?,?,?))");
        const QString none = u""_s;
        // New identities for every row, from the same bulk source the app draws from.
        const QList<QUuid> uuids = SecureRandom::uuids(recordCount(types));
        auto nextUuid = uuids.cbegin();
        execute(database, "BEGIN");
        for (const TypeData &type : types) {
            insertType.bind(1, type.type_id);
            insertType.bind(2, type.type_name);
            insertType.bindUuid(3, *nextUuid++);
            const sqlite3_int64 typeRow = insertType.run();

            for (const CategoryData &category : type.categories) {
                insertCategory.bind(1, category.category.id);
                insertCategory.bind(2, category.category.image);
                insertCategory.bind(3, category.category.rank);
                insertCategory.bind(4, category.category.title);
                insertCategory.bindUuid(5, *nextUuid++);
                insertCategory.bind(6, typeRow);
                const sqlite3_int64 categoryRow = insertCategory.run();

                for (const AudioStoryData &item : category.audio_stories) {
                    insertStory.bind(1, none);
                    insertStory.bind(2, none);
                    insertStory.bind(3, item.femaleAudioURL);
                    insertStory.bind(4, item.femaleDuration);
                    insertStory.bind(5, item.id);
                    insertStory.bind(6, item.image);
                    insertStory.bind(7, item.maleAudioURL);
                    insertStory.bind(8, item.maleDuration);
                    insertStory.bind(9, item.title);
                    insertStory.bindUuid(10, *nextUuid++);
                    insertStory.bind(11, categoryRow);
                    insertStory.run();
                }
            }
        }
        execute(database, "COMMIT");
    }
    return millisecondsSince(start);
}

struct TitleLists {
    QStringList music;
    QStringList meditation;
    QStringList stories;
};

void sortTitles(QStringList &titles, const QCollator &collator)
{
    std::vector<std::pair<QCollatorSortKey, qsizetype>> keyed;
    keyed.reserve(size_t(titles.size()));
    for (qsizetype i = 0; i < titles.size(); ++i)
        keyed.emplace_back(collator.sortKey(titles.at(i)), i);
    std::stable_sort(keyed.begin(), keyed.end(),
        [](const auto &a, const auto &b) { return a.first.compare(b.first) < 0; });
    QStringList sorted;
    sorted.reserve(titles.size());
    for (const auto &entry : keyed)
        sorted.append(titles.at(entry.second));
    titles = std::move(sorted);
}

// What the feed needs from the store, by hand: every item with its type in one
// joined query, a title list per type, each sorted under the same collation.
double floorFeed(sqlite3 *database, TitleLists &lists)
{
    const auto start = SteadyClock::now();
    Statement query = prepare(database,
        R"(SELECT s."title", t."name" FROM "AudioStory" s JOIN "SubCategory" c ON c.pk = s."category" )"
        R"(JOIN "Type" t ON t.pk = c."type")");
    int result = SQLITE_ROW;
    while ((result = sqlite3_step(query.get())) == SQLITE_ROW) {
        // UTF-8 as stored: one conversion, straight into the QString.
        const QByteArrayView type(reinterpret_cast<const char *>(sqlite3_column_text(query.get(), 1)),
            sqlite3_column_bytes(query.get(), 1));
        QStringList *list = type == "Music" ? &lists.music
            : type == "Meditation"          ? &lists.meditation
            : type == "Stories"             ? &lists.stories
                                            : nullptr;
        if (!list)
            continue;
        const auto *title = reinterpret_cast<const char *>(sqlite3_column_text(query.get(), 0));
        list->append(QString::fromUtf8(title, sqlite3_column_bytes(query.get(), 0)));
    }
    if (result != SQLITE_DONE)
        fail(u"feed query failed: "_s + QString::fromUtf8(sqlite3_errmsg(database)));
    query.reset();

    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    sortTitles(lists.music, collator);
    sortTitles(lists.meditation, collator);
    sortTitles(lists.stories, collator);
    return millisecondsSince(start);
}

// The floor's order must be the app's (up to titles the collation calls equal).
void checkSameOrder(const QList<AudioStory *> &items, const QStringList &titles, const char *list)
{
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    bool same = items.size() == titles.size();
    for (qsizetype i = 0; same && i < items.size(); ++i)
        same = collator.compare(items.at(i)->title(), titles.at(i)) == 0;
    if (!same)
        fail(u"the floor's %1 list differs from the feed's"_s.arg(QLatin1StringView(list)));
}

// --- Runs and the report -----------------------------------------------------------

struct RunTimes {
    double decode = 0;
    double decodeFloor = noFloor;
    double replace = 0;
    double replaceFloor = noFloor;
    double rebuild = 0;
    double rebuildCold = 0;
    double rebuildFloor = noFloor;
    double syncPeakRss = 0;

    [[nodiscard]] double sync() const { return decode + replace + rebuild; }
    [[nodiscard]] double syncFloor() const { return decodeFloor + replaceFloor + rebuildFloor; }
};

double peakRssMegabytes()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
}

std::unique_ptr<PersistenceController> openStore(const QString &directory)
{
    QDir().mkpath(directory);
    QString error;
    auto store = PersistenceController::open(QDir(directory).filePath(u"Velmo.sqlite"_s), &error);
    if (!store)
        fail(u"cannot open a store: "_s + error);
    return store;
}

// Runs `write` in a forked copy of this process and waits for it. The bench runs
// no threads of its own, so the copy is a plain one.
template <typename Write> void writeInChildProcess(Write write)
{
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0)
        fail(u"cannot fork: "_s + QString::fromLocal8Bit(std::strerror(errno)));
    if (child == 0) {
        int status = 0;
        try {
            write();
        } catch (const Failure &failure) {
            std::fprintf(stderr, "%s\n", qPrintable(failure.reason));
            status = 1;
        }
        std::fflush(nullptr);
        _exit(status);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR)
            fail(u"cannot wait for the writer: "_s + QString::fromLocal8Bit(std::strerror(errno)));
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        fail(u"the child process could not write last week's catalogue"_s);
}

// One run in a fresh data directory that already holds a catalogue of the same size.
// The app's sync runs first and uninterrupted, so the peak RSS read after it holds
// nothing of the floors.
RunTimes measureRun(const Catalogue &catalogue, bool withFloors, bool checkFloors)
{
    QTemporaryDir directory;
    if (!directory.isValid())
        fail(u"no temporary directory: "_s + directory.errorString());
    // Last week's catalogue, written by hand: the same rows the app would have left.
    // A child process writes it, so neither its objects nor its memory peak are
    // counted against the sync.
    writeInChildProcess([&] {
        floorInsert(openStore(directory.path())->connection().handle(), decodeOrFail(catalogue.read()).data);
    });

    RunTimes times;
    {
        // As at launch: the old catalogue on disk, nothing of it in memory.
        Session session(directory.path());
        HomeViewModel &model = session.model();

        // As in the app: the answer's bytes go once decoded, the records once stored.
        QByteArray body = catalogue.read();
        auto start = SteadyClock::now();
        DecodeResult decoded = CatalogueDecoder::decode(body);
        times.decode = millisecondsSince(start);
        body = QByteArray();
        const auto *home = std::get_if<HomeData>(&decoded);
        if (!home)
            fail(u"the catalogue does not decode"_s);

        start = SteadyClock::now();
        const bool replaced = model.replaceCatalogue(home->data);
        times.replace = millisecondsSince(start);
        if (!replaced)
            fail(u"replaceCatalogue failed"_s);
        decoded = HomeData();

        times.rebuild = timeRebuild(model);
        times.syncPeakRss = peakRssMegabytes();
        if (model.sleepStories().size() != catalogue.itemsPerType[0]
            || model.sleepMusic().size() != catalogue.itemsPerType[1]
            || model.sleepMeditation().size() != catalogue.itemsPerType[2])
            fail(u"the rebuilt feed does not hold the catalogue"_s);

        if (withFloors) {
            const QByteArray bytes = catalogue.read();
            QJsonParseError error;
            start = SteadyClock::now();
            const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
            times.decodeFloor = millisecondsSince(start);
            if (document.isNull())
                fail(u"QJsonDocument refuses the catalogue: "_s + error.errorString());

            // Created, then opened again: like the app's replacement after a launch,
            // its first write starts a new WAL file.
            const QString floorDirectory = directory.filePath(u"floor"_s);
            openStore(floorDirectory);
            times.replaceFloor
                = floorInsert(openStore(floorDirectory)->connection().handle(), decodeOrFail(bytes).data);

            TitleLists lists;
            times.rebuildFloor = floorFeed(session.store().connection().handle(), lists);
            if (checkFloors) {
                checkSameOrder(model.sleepStories(), lists.stories, "Stories");
                checkSameOrder(model.sleepMusic(), lists.music, "Music");
                checkSameOrder(model.sleepMeditation(), lists.meditation, "Meditation");
            }
        }
    }

    // The next launch: the same store reopened, the feed rebuilt from disk.
    Session relaunched(directory.path());
    times.rebuildCold = timeRebuild(relaunched.model());
    return times;
}

struct SizeResult {
    int items = 0;
    int runs = 0;
    RunTimes best;
    double sync = 0;
    double syncFloor = noFloor;
    double syncPeakRss = 0; // after the first run's sync
    double peakRss = 0; // after every run, floors and relaunches included
};

template <typename Field> double bestOf(const std::vector<RunTimes> &runs, Field field)
{
    double best = std::numeric_limits<double>::infinity();
    for (const RunTimes &run : runs)
        best = std::min(best, field(run));
    return best;
}

QByteArray figure(double value, int precision = 2)
{
    return std::isnan(value) ? QByteArray("-") : QByteArray::number(value, 'f', precision);
}

QByteArray ratio(double time, double floor)
{
    return std::isnan(floor) ? QByteArray("-") : QByteArray::number(time / floor, 'f', 2) + 'x';
}

void printRow(int items, const char *stage, double time, double floor, double target)
{
    QByteArray targetText = "";
    if (target > 0) {
        targetText = "<= " + QByteArray::number(target, 'f', 1) + "x at 10000";
        if (items == 10000 && !std::isnan(floor))
            targetText += time / floor <= target ? "  (within)" : "  (above)";
    }
    std::printf("%8d  %-14s %11s %11s %8s   %s\n", items, stage, figure(time).constData(),
        figure(floor).constData(), ratio(time, floor).constData(), targetText.constData());
    std::fflush(stdout);
}

SizeResult measureSize(int items, int runs, bool withFloors)
{
    QTemporaryDir documentDirectory;
    if (!documentDirectory.isValid())
        fail(u"no temporary directory: "_s + documentDirectory.errorString());
    const Catalogue catalogue = makeCatalogue(items, documentDirectory.filePath(u"catalogue.json"_s));
    std::vector<RunTimes> times;
    for (int run = 0; run < runs; ++run)
        times.push_back(measureRun(catalogue, withFloors, run == 0));

    SizeResult result;
    result.items = items;
    result.runs = runs;
    result.best.decode = bestOf(times, [](const RunTimes &t) { return t.decode; });
    result.best.decodeFloor = bestOf(times, [](const RunTimes &t) { return t.decodeFloor; });
    result.best.replace = bestOf(times, [](const RunTimes &t) { return t.replace; });
    result.best.replaceFloor = bestOf(times, [](const RunTimes &t) { return t.replaceFloor; });
    result.best.rebuild = bestOf(times, [](const RunTimes &t) { return t.rebuild; });
    result.best.rebuildCold = bestOf(times, [](const RunTimes &t) { return t.rebuildCold; });
    result.best.rebuildFloor = bestOf(times, [](const RunTimes &t) { return t.rebuildFloor; });
    result.sync = bestOf(times, [](const RunTimes &t) { return t.sync(); });
    result.syncFloor = bestOf(times, [](const RunTimes &t) { return t.syncFloor(); });
    if (!withFloors) {
        result.best.decodeFloor = result.best.replaceFloor = result.best.rebuildFloor = noFloor;
        result.syncFloor = noFloor;
    }
    result.syncPeakRss = times.front().syncPeakRss;
    result.peakRss = peakRssMegabytes();

    std::printf("%8d  (%d runs, document %.1f MB)\n", items, runs, double(catalogue.size) / 1048576.0);
    printRow(items, "decode", result.best.decode, result.best.decodeFloor, 2.5);
    printRow(items, "replace", result.best.replace, result.best.replaceFloor, 1.5);
    printRow(items, "rebuild", result.best.rebuild, result.best.rebuildFloor, 1.5);
    // Not part of the sync: the launch's rebuild, with every record read from disk.
    printRow(items, "rebuild (cold)", result.best.rebuildCold, result.best.rebuildFloor, 0);
    return result;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // The feed sorts under the default locale's collation; pin one so the figures
    // do not depend on the machine's (a "C" locale would skip ICU altogether).
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));

    QCommandLineParser parser;
    parser.setApplicationDescription(u"Times Velmo's catalogue sync against hand-written floors."_s);
    parser.addHelpOption();
    const QCommandLineOption itemsOption(u"items"_s,
        u"Catalogue size to run (repeatable); default 1000, 10000 and 100000 in that order."_s, u"count"_s);
    const QCommandLineOption runsOption(
        u"runs"_s, u"Runs per size (best is kept); default 5, or 3 from 100000 items."_s, u"count"_s);
    const QCommandLineOption noFloorsOption(
        u"no-floors"_s, u"Skip the floors: a shorter run, and no floor in the last RSS figure."_s);
    parser.addOptions({ itemsOption, runsOption, noFloorsOption });
    parser.process(app);

    QList<int> sizes { 1000, 10000, 100000 };
    if (parser.isSet(itemsOption)) {
        sizes.clear();
        for (const QString &value : parser.values(itemsOption)) {
            bool ok = false;
            const int items = value.toInt(&ok);
            if (!ok || items < 0) {
                std::fprintf(stderr, "bench_catalogue_sync: bad --items %s\n", qPrintable(value));
                return 2;
            }
            sizes.append(items);
        }
    }
    int runsOverride = 0;
    if (parser.isSet(runsOption)) {
        runsOverride = parser.value(runsOption).toInt();
        if (runsOverride < 1) {
            std::fprintf(stderr, "bench_catalogue_sync: bad --runs\n");
            return 2;
        }
    }
    const bool withFloors = !parser.isSet(noFloorsOption);

    // The sync's fixed console lines ("Picked ...", "Successfully deleted ...")
    // would drown the table.
    Console::Capture console;

    std::printf("Catalogue sync: best of N runs, each in a fresh data directory holding a catalogue of the "
                "same size.\n\n");
    std::printf(
        "%8s  %-14s %11s %11s %8s   %s\n", "items", "stage", "time ms", "floor ms", "ratio", "target");
    std::vector<SizeResult> results;
    try {
        for (int items : sizes) {
            const int runs = runsOverride > 0 ? runsOverride : items >= 100000 ? 3 : 5;
            results.push_back(measureSize(items, runs, withFloors));
            console.clear();
        }
    } catch (const Failure &failure) {
        std::fprintf(stderr, "bench_catalogue_sync: %s\n", qPrintable(failure.reason));
        return 1;
    }

    std::printf("\nWhole sync (decode + replace + rebuild, best run):\n");
    std::printf("%8s %11s %11s %8s\n", "items", "sync ms", "floors ms", "ratio");
    for (const SizeResult &result : results) {
        std::printf("%8d %11s %11s %8s\n", result.items, figure(result.sync).constData(),
            figure(result.syncFloor).constData(), ratio(result.sync, result.syncFloor).constData());
    }

    std::printf("\nPeak RSS (getrusage ru_maxrss, the process's high-water mark so far):\n");
    std::printf("%8s %18s %18s\n", "items", "after first sync", "after all runs");
    for (const SizeResult &result : results) {
        std::printf("%8d %15.1f MB %15.1f MB%s\n", result.items, result.syncPeakRss, result.peakRss,
            result.items == 100000 ? "   target < 200 MB at 100000" : "");
    }
    std::printf("The first column is the sync's own peak when its size runs first (--items N); "
                "%s.\n",
        withFloors ? "the second adds the floors and the relaunches" : "the second adds the relaunches");

    std::printf("\nFloors: decode = QJsonDocument::fromJson on the same bytes; replace = raw sqlite3 insert "
                "of the same rows\n(one transaction, prepared statements, WAL, same schema) into an empty "
                "store; rebuild = one joined\nSELECT of every item's title and type, a title list per type, "
                "each sorted with QCollator sort keys.\n"
                "rebuild = right after the replacement (objects in memory); rebuild (cold) = store "
                "reopened, as at launch.\n");
    return 0;
}
