// A cold start to the home feed: a stored catalogue, a new process, and the time
// until the first frame that shows the feed, next to the same process showing an
// empty Qt Quick window. Then a first launch: no catalogue yet, velmo-backend
// serving one, and the time until the feed is drawn from it, next to its floor
// (the empty window, the same transfer by a plain client and the sync's floors).
// Prints figures and ratios; never fails on a number.
//
// The launcher runs this same binary again (hidden option --child): once to
// prepare a data folder, then for every measured start, so each start pays for
// what a real launch pays: exec, dynamic loading, static initialisation, fonts,
// the QML engine, the store and the first render.

#include "BackendServer.h"
#include "BenchFailure.h"
#include "GeneratedCatalogue.h"
#include "LibraryBrowse.h"
#include "ProcessFigures.h"
#include "app/HushdeckApp.h"
#include "catalogue/CatalogueRecords.h"
#include "catalogue/HomeViewModel.h"
#include "catalogue/PersistenceController.h"
#include "platform/calendar/Calendar.h"
#include "platform/calendar/Clock.h"
#include "platform/console/Console.h"
#include "platform/paths/DataDirectory.h"
#include "platform/prefs/Preferences.h"
#include "preferences/AppSettings.h"
#include "ui/FontRegistry.h"
#include "ui/ScreenScale.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickView>
#include <QTemporaryDir>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>
#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <optional>
#include <random>

Q_IMPORT_QML_PLUGIN(VelmoPlugin)

using namespace Qt::StringLiterals;

namespace {

using GeneratedCatalogue::categoriesPerType;
using GeneratedCatalogue::categoryCount;
using GeneratedCatalogue::categoryTitles;
using GeneratedCatalogue::distinctItemIds;
using GeneratedCatalogue::typeCount;
using GeneratedCatalogue::typeNames;
constexpr double frameTargetMs = 1000;
constexpr double rssTargetMb = 250;
constexpr int childTimeoutMs = 120'000;

const char *const childOption = "--child";
const char *const resultMarker = "velmo-bench-result";
const char *const emptyWindowFile = "Empty.qml";

// --- The child: one start ---------------------------------------------------------

// Home: the stored catalogue; FirstLaunch: an empty data folder and a backend.
enum class Screen { Home, Empty, FirstLaunch };

struct ChildInstants {
    qint64 main = 0; // first line of main
    qint64 models = 0; // HushdeckApp made and started (the empty window: same point, nothing done)
    qint64 qml = 0; // the root QML object created
    qint64 stored = 0; // a first launch: the fetched catalogue stored and its feed built
    qint64 frame = 0; // the first frame swapped that shows the feed
};

int failChild(const QString &reason)
{
    std::fprintf(stderr, "bench_home_start (child): %s\n", qPrintable(reason));
    return 1;
}

int runChild(int argc, char *argv[], qint64 mainInstant, Screen screen, const QString &dataFolder,
    const QString &backendUrl)
{
    ChildInstants instants;
    instants.main = mainInstant;

    // The platform the screenshot tool and the tests use: no display, the software
    // scene graph.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(u"velmo"_s);
    FontRegistry::registerBundledFonts();
    QQuickStyle::setStyle(u"Basic"_s);

    std::unique_ptr<HushdeckApp> velmo;
    if (screen != Screen::Empty) {
        HushdeckApp::Settings settings;
        settings.dataDirectory = dataFolder;
        // A cold start's fetch would fail at once there rather than leave the machine.
        settings.backendBaseUrl = screen == Screen::FirstLaunch ? backendUrl : u"http://127.0.0.1:9"_s;
        QString error;
        velmo = HushdeckApp::create(settings, &error);
        if (!velmo)
            return failChild(u"the app cannot start: "_s + error);
        if (screen == Screen::Home && velmo->homeViewModel().shouldRefreshCatalogue())
            return failChild(u"the stored catalogue is due for a refresh; the start would fetch"_s);
        if (screen == Screen::FirstLaunch) {
            if (!velmo->homeViewModel().shouldRefreshCatalogue())
                return failChild(u"the data folder already holds a catalogue"_s);
            QObject::connect(&velmo->homeViewModel(), &HomeViewModel::homeFeedApplied, &app, [&instants] {
                if (!instants.stored)
                    instants.stored = nanosecondsNow();
            });
        }
        velmo->start();
    }
    instants.models = nanosecondsNow();

    QQuickView view;
    view.engine()->addImportPath(u"qrc:/"_s);
    if (velmo)
        velmo->provideTo(view.engine());
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.setColor(Qt::black);
    view.resize(375, 812);
    if (screen != Screen::Empty) {
        view.setInitialProperties({ { u"selectedTab"_s, 0 } });
        view.setSource(QUrl(u"qrc:/Velmo/app/MainView.qml"_s));
    } else {
        view.setSource(QUrl::fromLocalFile(QDir(dataFolder).filePath(QLatin1String(emptyWindowFile))));
    }
    if (view.status() != QQuickView::Ready) {
        for (const QQmlError &error : view.errors())
            std::fprintf(stderr, "bench_home_start (child): %s\n", qPrintable(error.toString()));
        return failChild(u"the window's QML did not load"_s);
    }
    if (screen != Screen::Empty) {
        if (auto *scale = ScreenScale::of(view.engine()))
            scale->setWindow(&view);
    }
    instants.qml = nanosecondsNow();

    // The frame counts once the feed was visible when the scene was synchronised:
    // what is swapped then is what the listener sees. (The software render loop
    // runs on this thread; the connections are direct either way.)
    QQuickItem *root = view.rootObject();
    QQuickItem *feed = nullptr;
    std::atomic_bool syncedWithFeed = screen == Screen::Empty;
    bool done = false;
    QObject::connect(
        &view, &QQuickWindow::beforeSynchronizing, &view,
        [&] {
            if (syncedWithFeed)
                return;
            if (!feed) {
                if (auto *tab = root->property("tabScreen").value<QQuickItem *>())
                    feed = tab->findChild<QQuickItem *>(u"feed"_s);
            }
            // Visible and laid out: the polish before this sync gave it its rows. A
            // first launch's feed counts once it shows the fetched catalogue.
            if (screen == Screen::FirstLaunch && !instants.stored)
                return;
            if (feed && feed->isVisible() && feed->property("contentHeight").toReal() > 0)
                syncedWithFeed = true;
        },
        Qt::DirectConnection);
    QObject::connect(
        &view, &QQuickWindow::frameSwapped, &view,
        [&] {
            if (done || !syncedWithFeed)
                return;
            instants.frame = nanosecondsNow();
            done = true;
            QMetaObject::invokeMethod(&app, &QCoreApplication::quit, Qt::QueuedConnection);
        },
        Qt::DirectConnection);
    QTimer::singleShot(childTimeoutMs, &app, &QCoreApplication::quit);
    view.show();
    app.exec();
    if (!done)
        return failChild(feed ? u"the feed never showed"_s : u"no feed item under the tab screen"_s);

    const double rss = peakRssMegabytes();
    const double highWaterMark = highWaterMarkMegabytes();
    qsizetype stories = 0, music = 0, meditation = 0;
    if (velmo) {
        stories = velmo->homeViewModel().sleepStories().size();
        music = velmo->homeViewModel().sleepMusic().size();
        meditation = velmo->homeViewModel().sleepMeditation().size();
    }
    std::printf("%s %lld %lld %lld %lld %.1f %.1f %lld %lld %lld %lld\n", resultMarker,
        (long long)instants.main, (long long)instants.models, (long long)instants.qml,
        (long long)instants.frame, rss, highWaterMark, (long long)stories, (long long)music,
        (long long)meditation, (long long)instants.stored);
    std::fflush(stdout);
    return 0;
}

// --- The parent: the data folder ------------------------------------------------------

QString title(std::mt19937 &random)
{
    return QString::fromUtf8(GeneratedCatalogue::title(random));
}

// 3 types x 10 categories, the items spread evenly over the categories; half carry
// both voices, the other half only the male one. Artwork and audio point at a
// local port nothing listens on, so the run never leaves the machine.
std::vector<TypeData> makeCatalogue(int items)
{
    std::mt19937 random(20261214u);
    const QString local = u"http://127.0.0.1:9"_s;
    std::vector<TypeData> types;
    for (int t = 0; t < typeCount; ++t) {
        TypeData type { t + 1, QString::fromUtf8(typeNames[t]), {} };
        for (int c = 0; c < categoriesPerType; ++c) {
            const int category = t * categoriesPerType + c;
            CategoryData data { { qint16(category + 1), QString::fromUtf8(categoryTitles[category]),
                                    u"%1/images/categories/%2.jpg"_s.arg(local).arg(category + 1),
                                    (c * 7) % 5 },
                {} };
            for (int i = category; i < items; i += categoryCount) {
                const QString number = QString::number(i);
                AudioStoryData item;
                item.id = 1 + i % distinctItemIds;
                item.title = title(random);
                item.image = u"%1/images/audio/%2.jpg"_s.arg(local, number);
                item.maleFile = number + u"_male.mp3"_s;
                item.maleDuration = u"%1 min"_s.arg(5 + i % 40);
                item.maleAudioURL = u"%1/audio/%2_male.mp3"_s.arg(local, number);
                if (i % 2 == 0) {
                    item.femaleFile = number + u"_female.mp3"_s;
                    item.femaleDuration = u"%1 min"_s.arg(6 + i % 40);
                    item.femaleAudioURL = u"%1/audio/%2_female.mp3"_s.arg(local, number);
                }
                item.sortID = i;
                data.audio_stories.push_back(std::move(item));
            }
            type.categories.push_back(std::move(data));
        }
        types.push_back(std::move(type));
    }
    return types;
}

// The folder as a launch a few days after this week's sync finds it: the catalogue
// stored, the refresh date this week and the schema current, so the start fetches
// nothing.
void prepareFolder(const QString &folder, int items)
{
    const DataDirectory data(folder);
    QString error;
    if (!data.ensure(&error))
        fail(u"cannot make the data folder: "_s + error);
    Preferences preferences(data.preferencesFile());
    AppSettings settings(preferences);
    auto store = PersistenceController::open(data.storeFile(), &error);
    if (!store)
        fail(u"cannot open the store: "_s + error);
    APIManager api;
    SystemClock clock;
    HomeViewModel model(*store, api, settings, clock, Calendar::current());
    if (!model.replaceCatalogue(makeCatalogue(items)))
        fail(u"replaceCatalogue failed"_s);
    preferences.setDouble(u"lastHomeDataRefreshDate"_s, double(clock.now().toMSecsSinceEpoch()) / 1000.0);
    preferences.setInteger(u"homeApiSchemaVersion"_s, HomeViewModel::currentHomeApiSchemaVersion);
    preferences.setString(u"username"_s, u"Alex"_s);
    if (model.shouldRefreshCatalogue())
        fail(u"the prepared catalogue would still be refreshed at start"_s);

    QFile empty(QDir(folder).filePath(QLatin1String(emptyWindowFile)));
    if (!empty.open(QIODevice::WriteOnly) || empty.write("import QtQuick\nItem {}\n") < 0)
        fail(u"cannot write the empty window's QML"_s);
}

// --- The parent: the runs ---------------------------------------------------------------

struct Start {
    double launchToFrame = 0; // ms, the headline figure
    double beforeMain = 0; // exec, dynamic loading, static initialisation
    double models = 0; // main to models made and started
    double qml = 0; // models to the root object created
    double toFrame = 0; // root object to the first frame with the feed
    double toStored = 0; // a first launch: launch to the catalogue stored and its feed built
    double rss = 0; // MB, ru_maxrss
    double highWaterMark = 0; // MB, VmHWM
    qsizetype feedItems = 0;
};

const char *childKind(Screen screen)
{
    switch (screen) {
    case Screen::Home:
        return "home";
    case Screen::Empty:
        return "empty";
    case Screen::FirstLaunch:
        return "first";
    }
    return "";
}

Start runOnce(const QString &program, Screen screen, const QString &folder, const QString &backendUrl = {})
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    child.setProcessEnvironment(environment);
    QStringList arguments { QString::fromLatin1(childOption), QString::fromLatin1(childKind(screen)),
        folder };
    if (!backendUrl.isEmpty())
        arguments.append(backendUrl);

    const qint64 launch = nanosecondsNow();
    child.start(program, arguments);
    if (!child.waitForStarted())
        fail(u"the child did not start: "_s + child.errorString());
    if (!child.waitForFinished(childTimeoutMs + 10'000))
        fail(u"the child did not finish"_s);
    const QByteArray output = child.readAllStandardOutput();
    if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        fail(u"the child failed:\n"_s + QString::fromLocal8Bit(child.readAllStandardError()));

    for (const QByteArray &line : output.split('\n')) {
        const QList<QByteArray> fields = line.trimmed().split(' ');
        if (fields.size() != 11 || fields[0] != resultMarker)
            continue;
        const auto ns = [&](int index) { return fields[index].toLongLong(); };
        const auto ms = [](qint64 from, qint64 to) { return double(to - from) / 1e6; };
        Start start;
        start.launchToFrame = ms(launch, ns(4));
        start.beforeMain = ms(launch, ns(1));
        start.models = ms(ns(1), ns(2));
        start.qml = ms(ns(2), ns(3));
        start.toFrame = ms(ns(3), ns(4));
        start.rss = fields[5].toDouble();
        start.highWaterMark = fields[6].toDouble();
        start.feedItems = ns(7) + ns(8) + ns(9);
        start.toStored = ns(10) ? ms(launch, ns(10)) : 0;
        return start;
    }
    fail(u"the child printed no result:\n"_s + QString::fromLocal8Bit(output));
}

template <typename Field> std::vector<double> column(const std::vector<Start> &starts, Field field)
{
    std::vector<double> values;
    for (const Start &start : starts)
        values.push_back(field(start));
    return values;
}

void printStage(const char *name, const std::vector<Start> &home, const std::vector<Start> &empty,
    double (*field)(const Start &))
{
    std::printf("  %-22s %10.1f %10.1f %13.1f %10.1f\n", name, median(column(home, field)),
        best(column(home, field)), median(column(empty, field)), best(column(empty, field)));
}

// The data folder is filled by a child of its own: ru_maxrss carries the forked
// process's size over exec, so a launcher that had held the catalogue would
// raise every start's peak RSS figure.
int prepareInChild(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    try {
        Console::Capture console;
        prepareFolder(QString::fromLocal8Bit(argv[3]), QByteArray(argv[4]).toInt());
    } catch (const Failure &failure) {
        std::fprintf(stderr, "%s\n", qPrintable(failure.reason));
        return 1;
    }
    return 0;
}

void prepare(const QString &program, const QString &folder, int items)
{
    QProcess child;
    child.start(program, { QString::fromLatin1(childOption), u"prepare"_s, folder, QString::number(items) });
    if (!child.waitForStarted() || !child.waitForFinished(600'000))
        fail(u"the preparation did not run: "_s + child.errorString());
    if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        fail(u"cannot prepare the data folder: "_s + QString::fromLocal8Bit(child.readAllStandardError()));
}

bool isPrepareChild(int argc, char *argv[])
{
    return argc >= 5 && std::strcmp(argv[1], childOption) == 0 && std::strcmp(argv[2], "prepare") == 0;
}

std::optional<Screen> childScreen(int argc, char *argv[])
{
    if (argc >= 4 && std::strcmp(argv[1], childOption) == 0) {
        for (Screen screen : { Screen::Home, Screen::Empty, Screen::FirstLaunch }) {
            if (std::strcmp(argv[2], childKind(screen)) == 0)
                return screen;
        }
    }
    return std::nullopt;
}

// The sync benchmark: the one built beside this benchmark (its path given by the
// build), else one next to this binary, for a copy run from elsewhere.
QString catalogueSyncProgram()
{
    for (const QString &path : QStringList { QString::fromUtf8(VELMO_CATALOGUE_SYNC_BINARY),
             QCoreApplication::applicationDirPath() + u"/bench_catalogue_sync"_s }) {
        if (QFileInfo(path).isExecutable())
            return path;
    }
    return {};
}

// The whole sync's floors (decode, store, feed) at `items`, from bench_catalogue_sync;
// 0, with `why` said, when it is not found or says nothing usable.
double syncFloorMs(int items, QString *why)
{
    const QString program = catalogueSyncProgram();
    if (program.isEmpty()) {
        *why = u"bench_catalogue_sync is neither at %1 nor beside this binary"_s.arg(
            QString::fromUtf8(VELMO_CATALOGUE_SYNC_BINARY));
        return 0;
    }
    QProcess child;
    child.start(program, { u"--items"_s, QString::number(items), u"--runs"_s, u"3"_s });
    if (!child.waitForStarted() || !child.waitForFinished(600'000)
        || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
        *why = program + u" failed: "_s + QString::fromLocal8Bit(child.readAllStandardError()).trimmed();
        return 0;
    }
    bool inWholeSync = false;
    for (const QByteArray &line : child.readAllStandardOutput().split('\n')) {
        if (line.startsWith("Whole sync"))
            inWholeSync = true;
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (inWholeSync && fields.size() == 4 && fields[0].toInt() == items)
            return fields[2].toDouble();
    }
    *why = program + u" printed no whole sync floor for %1 items"_s.arg(items);
    return 0;
}

// A first launch against velmo-backend serving `items`, `runs` times, each in a
// fresh data folder, against the empty window's start plus the plain transfer and
// the sync's floors.
void measureFirstLaunch(const QString &program, int items, int runs, double emptyMedian)
{
    QTemporaryDir content;
    if (!content.isValid())
        fail(u"no temporary folder"_s);
    std::array<qsizetype, GeneratedCatalogue::typeCount> perType {};
    writeFile(content.filePath(u"catalogue.json"_s),
        GeneratedCatalogue::document(items, perType, "{{BASE_URL}}/media"));
    const BackendServer backend(content.path());
    const QString url = backend.baseUrl().toString();

    std::vector<double> transfers;
    qsizetype bodySize = 0;
    for (int run = 0; run < runs; ++run)
        transfers.push_back(backend.fetch(appAcceptEncoding, true, &bodySize));
    const double transfer = median(transfers);
    QString syncFloorMissing;
    const double syncFloor = syncFloorMs(items, &syncFloorMissing);

    std::vector<Start> launches;
    // The warm-up also makes the backend compress its answer once, as any answer after its first.
    for (int run = 0; run <= runs; ++run) {
        QTemporaryDir data;
        if (!data.isValid())
            fail(u"no temporary folder"_s);
        const Start start = runOnce(program, Screen::FirstLaunch, data.path(), url);
        if (start.feedItems != items)
            fail(u"the first launch stored %1 items, not the %2 served"_s.arg(start.feedItems).arg(items));
        if (run > 0)
            launches.push_back(start);
    }
    const double launchMedian = median(column(launches, [](const Start &s) { return s.launchToFrame; }));
    const double storedMedian = median(column(launches, [](const Start &s) { return s.toStored; }));
    const double rss = highest(column(launches, [](const Start &s) { return s.rss; }));
    const double floorMs = emptyMedian + transfer + syncFloor;

    std::printf("\nFirst launch: %d items served by velmo-backend (%.1f kB compressed), a fresh data "
                "folder, median of %d.\n",
        items, double(bodySize) / 1024.0, runs);
    std::printf("  %-36s %10.1f ms\n", "launch to catalogue stored", storedMedian);
    std::printf("  %-36s %10.1f ms\n", "launch to first frame with the feed", launchMedian);
    if (syncFloor > 0) {
        std::printf("  %-36s %10.1f ms  (empty window %.1f + transfer %.1f + sync floors %.1f)\n", "floor",
            floorMs, emptyMedian, transfer, syncFloor);
        std::printf("  %-36s %9.2fx  (target 1.5x at 10,000 items)\n", "ratio", launchMedian / floorMs);
    } else {
        // Without the sync's floors the sum is no floor: no ratio rather than a wrong one.
        std::printf(
            "  %-36s %13s  sync floors not measured: %s\n", "floor", "-", qPrintable(syncFloorMissing));
        std::printf("  %-36s %13s  (target 1.5x at 10,000 items)\n", "ratio", "-");
    }
    std::printf("  %-36s %10.1f MB  (target < %d MB)\n", "peak RSS", rss, items > 10000 ? 250 : 150);
    // Where the launch waits: the catalogue arrives while the window is being built.
    const auto phase = [&launches](double Start::*field) {
        return median(column(launches, [field](const Start &s) { return s.*field; }));
    };
    std::printf(
        "  where the time goes (ms, medians): launch to main %.1f, models started %.1f, QML created %.1f, "
        "root object to the first frame %.1f\n",
        phase(&Start::beforeMain), phase(&Start::models), phase(&Start::qml), phase(&Start::toFrame));
}

// Cold starts over the prepared `folder`, alternated with the empty window's; prints
// the figures and returns the empty window's median start.
double measureColdStarts(const QString &program, const QString &folder, int items, int runs, double prepareMs)
{
    std::vector<Start> home;
    std::vector<Start> empty;
    {
        std::printf(
            "Home start: %d stored items (prepared in %.0f ms), %d measured starts of each kind after one "
            "unmeasured warm-up.\n\n",
            items, prepareMs, runs);
        std::fflush(stdout);

        // The warm-up fills the page cache with the binary, Qt and the fonts, and
        // makes the day's first start (which draws the daily picks) out of the way.
        runOnce(program, Screen::Empty, folder);
        const Start warm = runOnce(program, Screen::Home, folder);
        if (warm.feedItems != items)
            fail(u"the feed holds %1 items, not the %2 stored"_s.arg(warm.feedItems).arg(items));
        // Alternated, so that load from the other helpers on the machine falls on both.
        for (int run = 0; run < runs; ++run) {
            empty.push_back(runOnce(program, Screen::Empty, folder));
            home.push_back(runOnce(program, Screen::Home, folder));
        }
    }

    const auto launch = [](const Start &s) { return s.launchToFrame; };
    const auto rss = [](const Start &s) { return s.rss; };
    const double homeMedian = median(column(home, launch));
    const double homeBest = best(column(home, launch));
    const double emptyMedian = median(column(empty, launch));
    const double emptyBest = best(column(empty, launch));
    const double homeRss = highest(column(home, rss));
    const double emptyRss = highest(column(empty, rss));

    std::printf("%-30s %10s %10s %12s\n", "launch to first frame", "median ms", "best ms", "peak RSS");
    std::printf("%-30s %10.1f %10.1f %9.1f MB\n", "home feed (Velmo)", homeMedian, homeBest, homeRss);
    std::printf(
        "%-30s %10.1f %10.1f %9.1f MB\n", "empty window (baseline)", emptyMedian, emptyBest, emptyRss);
    std::printf("%-30s %9.2fx %9.2fx %11.2fx\n", "ratio", homeMedian / emptyMedian, homeBest / emptyBest,
        homeRss / emptyRss);
    std::printf("%-30s %10.1f %10.1f %9.1f MB\n", "Velmo adds", homeMedian - emptyMedian,
        homeBest - emptyBest, homeRss - emptyRss);
    std::printf("\nTargets: first frame < %.0f ms: median %.1f ms (%s); peak RSS < %.0f MB: %.1f MB (%s).\n",
        frameTargetMs, homeMedian, homeMedian < frameTargetMs ? "within" : "above", rssTargetMb, homeRss,
        homeRss < rssTargetMb ? "within" : "above");

    // ru_maxrss is the figure asked for; VmHWM says whether it is the start's own.
    double inherited = 0;
    for (const std::vector<Start> *starts : { &home, &empty }) {
        for (const Start &start : *starts)
            inherited = std::max(inherited, start.rss - start.highWaterMark);
    }
    if (inherited > 2)
        std::printf("Note: a start's ru_maxrss is up to %.1f MB above its own VmHWM (the launcher's size, "
                    "carried over exec).\n",
            inherited);

    std::printf("\nWhere the time goes (ms):  %10s %10s %13s %10s\n", "home med", "home best", "empty med",
        "empty best");
    printStage("launch to main", home, empty, [](const Start &s) { return s.beforeMain; });
    printStage("main to models started", home, empty, [](const Start &s) { return s.models; });
    printStage("QML created", home, empty, [](const Start &s) { return s.qml; });
    printStage("to first feed frame", home, empty, [](const Start &s) { return s.toFrame; });
    std::printf(
        "\nLaunch = the parent's CLOCK_MONOTONIC reading just before it starts the child; every other "
        "instant is\nthe child's reading of the same clock. Peak RSS is the child's getrusage ru_maxrss "
        "at the frame,\nthe highest of the measured starts. \"main to models started\" is "
        "QGuiApplication, fonts and style in\nboth, plus HushdeckApp::create and start() for the home "
        "feed.\n");

    return emptyMedian;
}

} // namespace

int main(int argc, char *argv[])
{
    // First thing: the child's own clock reading of its main.
    const qint64 mainInstant = nanosecondsNow();
    if (const auto screen = childScreen(argc, argv))
        return runChild(argc, argv, mainInstant, *screen, QString::fromLocal8Bit(argv[3]),
            argc >= 5 ? QString::fromLocal8Bit(argv[4]) : QString());
    if (LibraryBrowse::isChild(argc, argv))
        return LibraryBrowse::runChild(argc, argv);
    if (isPrepareChild(argc, argv))
        return prepareInChild(argc, argv);

    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        u"Times a start of Velmo to the home feed's first frame against an empty Qt Quick window."_s);
    parser.addHelpOption();
    const QCommandLineOption itemsOption(
        u"items"_s, u"Items in the stored catalogue (default 10000)."_s, u"count"_s, u"10000"_s);
    const QCommandLineOption runsOption(
        u"runs"_s, u"Measured starts of each kind (default 5)."_s, u"count"_s, u"5"_s);
    const QCommandLineOption prepareOption(u"prepare"_s,
        u"Only prepare a data folder (created, kept) and print the command of one start, for a profiler."_s,
        u"folder"_s);
    const QCommandLineOption noFirstLaunch(
        u"no-first-launch"_s, u"Skip the first launch against velmo-backend."_s);
    const QCommandLineOption noBrowse(u"no-browse"_s, u"Skip browsing the library in Main.qml."_s);
    const QCommandLineOption browseOnly(
        u"browse-only"_s, u"Only browse the library: no cold starts, no first launch."_s);
    const QCommandLineOption idleSecondsOption(u"idle-seconds"_s,
        u"Seconds of each idle CPU figure while browsing (default 5)."_s, u"seconds"_s, u"5"_s);
    const QCommandLineOption browseTimeoutOption(u"browse-timeout"_s,
        u"Seconds after which a browsing child is stopped and its figures so far printed (default 300)."_s,
        u"seconds"_s, u"300"_s);
    parser.addOptions({ itemsOption, runsOption, prepareOption, noFirstLaunch, noBrowse, browseOnly,
        idleSecondsOption, browseTimeoutOption });
    parser.process(app);

    bool ok = false;
    const int items = parser.value(itemsOption).toInt(&ok);
    if (!ok || items < 1) {
        std::fprintf(stderr, "bench_home_start: bad --items %s\n", qPrintable(parser.value(itemsOption)));
        return 2;
    }
    const int runs = parser.value(runsOption).toInt(&ok);
    if (!ok || runs < 1) {
        std::fprintf(stderr, "bench_home_start: bad --runs %s\n", qPrintable(parser.value(runsOption)));
        return 2;
    }

    const double idleSeconds = parser.value(idleSecondsOption).toDouble(&ok);
    if (!ok || idleSeconds <= 0) {
        std::fprintf(
            stderr, "bench_home_start: bad --idle-seconds %s\n", qPrintable(parser.value(idleSecondsOption)));
        return 2;
    }

    const int browseTimeout = parser.value(browseTimeoutOption).toInt(&ok);
    if (!ok || browseTimeout < 1) {
        std::fprintf(stderr, "bench_home_start: bad --browse-timeout %s\n",
            qPrintable(parser.value(browseTimeoutOption)));
        return 2;
    }

    const QString program = QCoreApplication::applicationFilePath();
    if (parser.isSet(prepareOption)) {
        const QString target = QDir(parser.value(prepareOption)).absolutePath();
        try {
            Console::Capture console;
            prepareFolder(target, items);
        } catch (const Failure &failure) {
            std::fprintf(stderr, "bench_home_start: %s\n", qPrintable(failure.reason));
            return 1;
        }
        std::printf("%s %s home %s\n", qPrintable(program), childOption, qPrintable(target));
        return 0;
    }

    QTemporaryDir folder;
    if (!folder.isValid()) {
        std::fprintf(stderr, "bench_home_start: no temporary folder: %s\n", qPrintable(folder.errorString()));
        return 1;
    }
    try {
        const auto prepareStart = SteadyClock::now();
        prepare(program, folder.path(), items);
        const double prepareMs = millisecondsSince(prepareStart);
        if (!parser.isSet(browseOnly)) {
            const double emptyMedian = measureColdStarts(program, folder.path(), items, runs, prepareMs);
            if (!parser.isSet(noFirstLaunch))
                measureFirstLaunch(program, items, runs, emptyMedian);
        }
        if (!parser.isSet(noBrowse)) {
            QTemporaryDir floorFolder;
            if (!floorFolder.isValid())
                fail(u"no temporary folder: "_s + floorFolder.errorString());
            prepare(program, floorFolder.path(), LibraryBrowse::floorItems());
            LibraryBrowse::measure(
                program, folder.path(), floorFolder.path(), { items, runs, idleSeconds, browseTimeout });
        }
    } catch (const Failure &failure) {
        std::fprintf(stderr, "bench_home_start: %s\n", qPrintable(failure.reason));
        return 1;
    }
    return 0;
}
