#include "LibraryBrowse.h"

#include "BenchFailure.h"
#include "GeneratedCatalogue.h"
#include "IdleCpu.h"
#include "ProcessFigures.h"
#include "SceneItems.h"
#include "app/HushdeckApp.h"
#include "catalogue/HomeViewModel.h"
#include "platform/prefs/Preferences.h"
#include "ui/FontRegistry.h"

#include <QAbstractItemModel>
#include <QDateTime>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QPointer>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickView>
#include <QQuickWindow>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <cstring>
#include <functional>
#include <optional>
#include <tuple>

using namespace Qt::StringLiterals;

namespace LibraryBrowse {

namespace {

const char *const childOption = "--child";
const char *const browseKind = "browse";
const char *const idleKind = "idle";
const char *const gridKind = "grid";
const char *const resultMarker = "velmo-bench-browse";

// A frame counts once what it shows has stopped changing: this long after the
// first frame that shows the awaited screen, its last frame is the settled one.
constexpr int settleMs = 800;
constexpr int screenTimeoutMs = 120'000;
// The scripted fling: a flick at the fastest velocity Flickable allows, again
// every half second, as a listener flicking on through a long list.
constexpr int flickCount = 8;
constexpr int flickEveryMs = 500;
constexpr int restingFramesMs = 2000;
// A tap that takes longer is not repeated: one sample says enough, and the run
// stays within minutes.
constexpr double repeatLimitMs = 5000;

// --- The child --------------------------------------------------------------------

// Every frame swapped while recording, with what `probe` read of the scene when that
// frame was synchronised: the awaited content's height once it shows, else -1.
class FrameLog {
public:
    using Probe = std::function<double()>;

    explicit FrameLog(QQuickWindow *window)
    {
        // The software render loop runs on this thread; direct either way.
        QObject::connect(
            window, &QQuickWindow::beforeSynchronizing, window, [this] { m_seen = m_probe ? m_probe() : -1; },
            Qt::DirectConnection);
        QObject::connect(
            window, &QQuickWindow::frameSwapped, window,
            [this] {
                if (m_recording)
                    m_frames.push_back({ nanosecondsNow(), m_seen });
            },
            Qt::DirectConnection);
    }

    void start(Probe probe = {})
    {
        m_probe = std::move(probe);
        m_seen = -1;
        m_frames.clear();
        m_recording = true;
    }

    // Milliseconds from `from` to the first frame swapped after it that shows the
    // awaited content as it settled.
    double untilSettled(qint64 from, const char *what)
    {
        const auto shown = [this] {
            return std::any_of(m_frames.begin(), m_frames.end(), [](const Frame &f) { return f.seen >= 0; });
        };
        if (!QTest::qWaitFor(shown, screenTimeoutMs))
            fail(u"no frame showed "_s + QLatin1String(what));
        QTest::qWait(settleMs);
        m_recording = false;
        const double settled = m_frames.back().seen;
        for (const Frame &frame : m_frames) {
            if (frame.swapped > from && frame.seen >= 0 && std::abs(frame.seen - settled) < 0.5)
                return millisecondsBetween(from, frame.swapped);
        }
        fail(u"the last frame did not show "_s + QLatin1String(what));
    }

    // The intervals between the frames swapped since start().
    std::vector<double> stop()
    {
        m_recording = false;
        std::vector<double> intervals;
        for (size_t i = 1; i < m_frames.size(); ++i)
            intervals.push_back(millisecondsBetween(m_frames[i - 1].swapped, m_frames[i].swapped));
        return intervals;
    }

private:
    struct Frame {
        qint64 swapped;
        double seen;
    };
    Probe m_probe;
    double m_seen = -1;
    bool m_recording = false;
    std::vector<Frame> m_frames;
};

// The height of a shown, laid-out Flickable, else -1.
double shownHeight(const QQuickItem *flickable)
{
    if (!flickable || !flickable->isVisible())
        return -1;
    const double height = flickable->property("contentHeight").toDouble();
    return height > 0 ? height : -1;
}

// The named item under the main view's current tab screen, looked up once per screen.
class TabContent {
public:
    TabContent(QQuickItem *mainView, QString name)
        : m_mainView(mainView)
        , m_name(std::move(name))
    {
    }

    QQuickItem *screen() const { return m_mainView->property("tabScreen").value<QQuickItem *>(); }

    QQuickItem *find()
    {
        QQuickItem *current = screen();
        if (current != m_screen) {
            m_screen = current;
            m_item = SceneItems::findNamed(current, m_name);
        }
        return m_item;
    }

    // The content's height once `tab` is selected and its content shows, else -1.
    double heightOn(int tab)
    {
        if (m_mainView->property("selectedTab").toInt() != tab)
            return -1;
        return shownHeight(find());
    }

private:
    QQuickItem *m_mainView;
    QString m_name;
    QPointer<QQuickItem> m_screen;
    QPointer<QQuickItem> m_item;
};

// A fresh remote configuration: the start asks the network for nothing else.
void writeRemoteConfig(const QString &folder)
{
    QFile file(QDir(folder).filePath(u"remote-config.json"_s));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        fail(u"cannot write the remote configuration"_s);
    file.write(QJsonDocument(QJsonObject { { u"fetchedAt"_s, QDateTime::currentSecsSinceEpoch() - 60 },
                                 { u"values"_s, QJsonObject { { u"isForceUpdateRequired"_s, false } } } })
                   .toJson());
}

QByteArray joined(const std::vector<double> &values)
{
    QByteArray out;
    for (double value : values) {
        if (!out.isEmpty())
            out += ',';
        out += QByteArray::number(value, 'f', 2);
    }
    return out.isEmpty() ? "-" : out;
}

void setupPlatform()
{
    // The platform of the screenshot tool and the tests: no display, the software scene graph.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
}

int childFailed(const QString &reason)
{
    std::fprintf(stderr, "bench_home_start (browse): %s\n", qPrintable(reason));
    return 1;
}

int runIdleChild(int argc, char *argv[], double seconds)
{
    setupPlatform();
    QGuiApplication app(argc, argv);
    double idle = 0;
    if (!IdleCpu::measureBareWindow(seconds, &idle))
        return childFailed(u"the bare window was never exposed"_s);
    std::printf(
        "%s idle=%.3f hwm=%.1f rss=%.1f\n", resultMarker, idle, highWaterMarkMegabytes(), peakRssMegabytes());
    return 0;
}

struct Browse {
    QString folder;
    QString tab; // the tab bar's title of the library tab
    QString chip; // the chip's category title
    int runs = 0;
    double idleSeconds = 0;
};

// Each figure is printed as it is taken: a parent that gives up on a slow step
// still has the ones before it.
void report(const char *key, const QByteArray &value)
{
    std::printf("%s %s=%s\n", resultMarker, key, value.constData());
    std::fflush(stdout);
}

// The peak so far, after a step.
void reportMemory(const char *key)
{
    report(key, QByteArray::number(highWaterMarkMegabytes(), 'f', 1));
    report("rss", QByteArray::number(peakRssMegabytes(), 'f', 1));
}

// Runs the event loop until `done` holds or `ms` have passed; false if it never held.
// Unlike QTest::qWaitFor it never sleeps between passes: the software render loop
// draws on this thread, and a sleep would delay frames that are being timed.
bool runEventsUntil(const std::function<bool()> &done, int ms)
{
    QEventLoop loop;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    if (done())
        return true;
    poll.start();
    loop.exec();
    return done();
}

// What the fling is flung through: the grid's place in its window, its cells and
// cards, its margins, its items and its flick physics. The floor's grid copies it.
struct GridShape {
    double windowWidth = 0, windowHeight = 0;
    double x = 0, y = 0, width = 0, height = 0;
    double cellWidth = 0, cellHeight = 0;
    double cardX = 0, cardWidth = 0, cardHeight = 0;
    double topMargin = 0, bottomMargin = 0;
    double count = 0;
    double maximumFlickVelocity = 0, flickDeceleration = 0;

    auto fields()
    {
        return std::tie(windowWidth, windowHeight, x, y, width, height, cellWidth, cellHeight, cardX,
            cardWidth, cardHeight, topMargin, bottomMargin, count, maximumFlickVelocity, flickDeceleration);
    }
};

QByteArray encoded(GridShape shape)
{
    QByteArray out;
    std::apply(
        [&](auto &...field) { ((out += QByteArray::number(field, 'f', 2) + ','), ...); }, shape.fields());
    out.chop(1);
    return out;
}

std::optional<GridShape> decoded(const QByteArray &text)
{
    const QList<QByteArray> parts = text.split(',');
    GridShape shape;
    if (parts.size() != std::tuple_size_v<decltype(shape.fields())>)
        return std::nullopt;
    int at = 0;
    std::apply([&](auto &...field) { ((field = parts[at++].toDouble()), ...); }, shape.fields());
    return shape;
}

GridShape shapeOf(QQuickItem *grid)
{
    GridShape shape;
    const QPointF at = grid->mapToScene(QPointF(0, 0));
    shape.windowWidth = grid->window()->width();
    shape.windowHeight = grid->window()->height();
    shape.x = at.x();
    shape.y = at.y();
    shape.width = grid->width();
    shape.height = grid->height();
    shape.cellWidth = grid->property("cellWidth").toDouble();
    shape.cellHeight = grid->property("cellHeight").toDouble();
    if (QQuickItem *card = SceneItems::findNamed(grid, u"gridCard"_s)) {
        shape.cardX = card->x();
        shape.cardWidth = card->width();
        shape.cardHeight = card->height();
    }
    shape.topMargin = grid->property("topMargin").toDouble();
    shape.bottomMargin = grid->property("bottomMargin").toDouble();
    shape.count = grid->property("count").toDouble();
    shape.maximumFlickVelocity = grid->property("maximumFlickVelocity").toDouble();
    shape.flickDeceleration = grid->property("flickDeceleration").toDouble();
    return shape;
}

// How far the scripted fling carries the content with nothing in its way: each
// flick sets the velocity, which the deceleration takes down until the next.
double flingTravel(double velocity, double deceleration)
{
    const double seconds = flickEveryMs / 1000.0;
    const double stopsAfter = velocity / deceleration;
    const double perFlick = stopsAfter <= seconds ? velocity * velocity / (2 * deceleration)
                                                  : velocity * seconds - deceleration * seconds * seconds / 2;
    return (flickCount - 1) * perFlick + velocity * velocity / (2 * deceleration);
}

// How far the content can scroll from its top.
double scrollRange(const QQuickItem *flickable)
{
    const auto number = [flickable](const char *name) { return flickable->property(name).toDouble(); };
    return number("contentHeight") + number("topMargin") + number("bottomMargin") - flickable->height();
}

// The scripted fling of `flickable` from where it rests, to rest again. The
// figures hold only when the content never reached its end: flicks at the end
// move nothing, and the window's cadence at rest would stand in for frame times.
struct Fling {
    std::vector<double> intervals;
    double travelled = 0;
    bool reachedEnd = false;
};

Fling fling(QQuickItem *flickable, FrameLog &frames)
{
    const double velocity = flickable->property("maximumFlickVelocity").toDouble();
    const double startY = flickable->property("contentY").toDouble();
    Fling result;
    const auto atEnd = [&] {
        result.reachedEnd = result.reachedEnd || flickable->property("atYEnd").toBool();
        return false;
    };
    frames.start();
    for (int flick = 0; flick < flickCount; ++flick) {
        // A negative velocity moves the content up, as a finger flicking upwards.
        QMetaObject::invokeMethod(flickable, "flick", Q_ARG(qreal, 0), Q_ARG(qreal, -velocity));
        runEventsUntil(atEnd, flickEveryMs);
    }
    if (!runEventsUntil([&] { return atEnd() || !flickable->property("moving").toBool(); }, screenTimeoutMs)
        && !result.reachedEnd)
        fail(u"the fling never came to rest"_s);
    result.intervals = frames.stop();
    result.travelled = flickable->property("contentY").toDouble() - startY;
    return result;
}

// Prints the fling's figures, or why it was not flung.
void reportFling(QQuickItem *flickable, FrameLog &frames)
{
    const double velocity = flickable->property("maximumFlickVelocity").toDouble();
    const double deceleration = flickable->property("flickDeceleration").toDouble();
    const double travel = flingTravel(velocity, deceleration);
    const double range = scrollRange(flickable);
    report("velocity", QByteArray::number(velocity, 'f', 0));
    report("deceleration", QByteArray::number(deceleration, 'f', 0));
    report("travelPx", QByteArray::number(travel, 'f', 0));
    report("rangePx", QByteArray::number(range, 'f', 0));
    // A margin for the timeline's rounding: the fling must not come near the end.
    if (range < travel * 1.1) {
        report("notFlung", "short");
        return;
    }
    const Fling flung = fling(flickable, frames);
    report("flingPx", QByteArray::number(flung.travelled, 'f', 0));
    if (flung.reachedEnd) {
        report("notFlung", "end");
        return;
    }
    report("fling", joined(flung.intervals));
}

void browse(const Browse &options)
{
    HushdeckApp::Settings settings;
    settings.dataDirectory = options.folder;
    // Artwork and the backend on a local port nothing listens on: requests fail at once.
    settings.backendBaseUrl = u"http://127.0.0.1:9"_s;
    writeRemoteConfig(options.folder);
    QString error;
    const auto velmo = HushdeckApp::create(settings, &error);
    if (!velmo)
        fail(u"the app cannot start: "_s + error);
    if (velmo->homeViewModel().shouldRefreshCatalogue())
        fail(u"the stored catalogue is due for a refresh; the start would fetch"_s);
    // A listener past the first-run steps opens on Home.
    Preferences &preferences = velmo->preferences();
    preferences.setBool(u"hasFinishedOnboarding"_s, true);
    preferences.setBool(u"hasFinishedAccountDetailView"_s, true);
    preferences.setString(u"trackingAuthorizationStatus"_s, u"authorized"_s);

    QQmlApplicationEngine engine;
    engine.addImportPath(u"qrc:/"_s);
    velmo->provideTo(&engine);
    engine.load(QUrl(u"qrc:/Velmo/app/Main.qml"_s));
    if (engine.rootObjects().size() != 1)
        fail(u"Main.qml made no window"_s);
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
    if (!window)
        fail(u"Main.qml's root is not a window"_s);
    velmo->setWindow(window);
    velmo->start();
    if (!QTest::qWaitForWindowExposed(window))
        fail(u"the window was never exposed"_s);
    FrameLog frames(window);

    // Home, drawn and quiet.
    report("phase", "home");
    QQuickItem *mainView = nullptr;
    if (!QTest::qWaitFor(
            [&] { return (mainView = SceneItems::findNamed(window->contentItem(), u"mainView"_s)); },
            screenTimeoutMs))
        fail(u"the main view never showed"_s);
    TabContent feed(mainView, u"feed"_s);
    TabContent library(mainView, u"libraryContent"_s);
    frames.start([&] { return feed.heightOn(0); });
    frames.untilSettled(nanosecondsNow(), "the home feed");
    if (!QTest::qWaitFor([&] { return IdleCpu::imagesSettled(window->contentItem()); }, screenTimeoutMs))
        fail(u"the home feed's images never settled"_s);
    report("items",
        QByteArray::number(velmo->homeViewModel().sleepStories().size()
            + velmo->homeViewModel().sleepMusic().size() + velmo->homeViewModel().sleepMeditation().size()));
    report("idle", QByteArray::number(IdleCpu::measure(options.idleSeconds), 'f', 3));
    reportMemory("hwmHome");

    // The tab bar lives as long as the main view: its cells are found once.
    QQuickItem *tabBar = SceneItems::findNamed(mainView, u"tabBar"_s);
    QQuickItem *libraryCell = SceneItems::findNamed(tabBar, u"tab:"_s + options.tab);
    QQuickItem *homeCell = SceneItems::findNamed(tabBar, u"tab:Home"_s);
    if (!libraryCell || !homeCell)
        fail(u"no tab bar cell for Home or "_s + options.tab);
    const QPoint libraryAt = SceneItems::centreOf(libraryCell);
    const QPoint homeAt = SceneItems::centreOf(homeCell);
    const int libraryTab = libraryCell->property("index").toInt();
    // The tab bar's tap, from the release (where the tap is taken) to the first
    // frame of the tab laid out; the first switch after the launch comes first.
    const auto tapAndTime = [&](QPoint at, FrameLog::Probe probe, const char *what) {
        SceneItems::press(window, at);
        frames.start(std::move(probe));
        const qint64 from = nanosecondsNow();
        SceneItems::release(window, at);
        return frames.untilSettled(from, what);
    };
    report("phase", "tabs");
    std::vector<double> toLibrary, toHome;
    for (int run = 0; run <= options.runs; ++run) {
        toLibrary.push_back(tapAndTime(
            libraryAt, [&] { return library.heightOn(libraryTab); }, "the library tab"));
        toHome.push_back(tapAndTime(
            homeAt, [&] { return feed.heightOn(0); }, "the home feed"));
        if (toLibrary.back() + toHome.back() > repeatLimitMs)
            break;
    }
    report("switch", joined(toLibrary));
    report("home", joined(toHome));
    reportMemory("hwmTabs");

    // The library tab again, and its category chip: on, then off, then on again.
    tapAndTime(
        libraryAt, [&] { return library.heightOn(libraryTab); }, "the library tab");
    QQuickItem *chip = SceneItems::findNamed(library.screen(), u"chip:"_s + options.chip);
    if (!chip)
        fail(u"no chip for "_s + options.chip);
    const QPoint chipAt = SceneItems::centreOf(chip);
    if (!window->contentItem()->contains(QPointF(chipAt)))
        fail(u"the chip %1 lies outside the window"_s.arg(options.chip));
    const QPointer<QQuickItem> chipItem(chip);
    const auto chipShown = [&](bool selected) {
        return [&, selected] {
            if (!chipItem || chipItem->property("isSelected").toBool() != selected)
                return -1.0;
            return library.heightOn(libraryTab);
        };
    };
    const auto shownItems = [&] {
        auto *model = library.screen()->property("audioStories").value<QAbstractItemModel *>();
        return model ? model->rowCount() : -1;
    };
    report("phase", "chip");
    std::vector<double> chipOn, chipOff;
    for (int run = 0; run <= options.runs; ++run) {
        if (run > 0)
            chipOff.push_back(tapAndTime(chipAt, chipShown(false), "the default page"));
        chipOn.push_back(tapAndTime(chipAt, chipShown(true), "the category's grid"));
        if (chipOn.back() + (chipOff.empty() ? 0 : chipOff.back()) > repeatLimitMs)
            break;
    }
    report("chipOn", joined(chipOn));
    report("chipOff", joined(chipOff));
    report("chipItems", QByteArray::number(shownItems()));
    reportMemory("hwmGrid");

    // The grid at rest, the sky moving: the ambient clock's cadence, not a frame
    // time. Then the fling, whose floor is the same fling over a bare grid of this shape.
    report("phase", "fling");
    QQuickItem *content = library.find();
    runEventsUntil([] { return false; }, 1000); // the chip's scroll to the top ends
    frames.start();
    runEventsUntil([] { return false; }, restingFramesMs);
    report("rest", joined(frames.stop()));
    report("contentPx", QByteArray::number(content->property("contentHeight").toDouble(), 'f', 0));
    report("gridShape", encoded(shapeOf(content)));
    reportFling(content, frames);
    reportMemory("hwmFling");
    report("phase", "done");
}

// The fling's floor: a bare window of Velmo's size with a GridView where Velmo's
// grid lies, of the same cells, margins, item count and flick physics, each cell
// a Rectangle of the card's size and a Text; flung as Velmo's grid is.
const char *const floorGridQml = R"(
import QtQuick
Rectangle {
    property real cardX
    property real cardWidth
    property real cardHeight
    property alias grid: grid
    color: "black"
    GridView {
        id: grid
        clip: true
        reuseItems: true
        boundsBehavior: Flickable.StopAtBounds
        delegate: Item {
            id: cell
            required property int index
            width: grid.cellWidth
            height: grid.cellHeight
            Rectangle {
                x: cardX
                width: cardWidth
                height: cardHeight
                color: "#2a2f4a"
                Text {
                    anchors.centerIn: parent
                    text: "Item " + cell.index
                    color: "white"
                }
            }
        }
    }
}
)";

void flingFloorGrid(const GridShape &shape)
{
    QQuickView view;
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.resize(int(shape.windowWidth), int(shape.windowHeight));
    QQmlComponent component(view.engine());
    component.setData(floorGridQml, QUrl());
    auto *root = qobject_cast<QQuickItem *>(component.create());
    if (!root)
        fail(u"the floor's grid did not load: "_s + component.errorString());
    root->setProperty("cardX", shape.cardX);
    root->setProperty("cardWidth", shape.cardWidth);
    root->setProperty("cardHeight", shape.cardHeight);
    auto *grid = root->property("grid").value<QQuickItem *>();
    grid->setPosition(QPointF(shape.x, shape.y));
    grid->setSize(QSizeF(shape.width, shape.height));
    for (const auto &[name, value] : { std::pair { "cellWidth", shape.cellWidth },
             { "cellHeight", shape.cellHeight }, { "topMargin", shape.topMargin },
             { "bottomMargin", shape.bottomMargin }, { "maximumFlickVelocity", shape.maximumFlickVelocity },
             { "flickDeceleration", shape.flickDeceleration } })
        grid->setProperty(name, value);
    grid->setProperty("model", int(shape.count));
    view.setContent(QUrl(), &component, root);
    view.show();
    if (!QTest::qWaitForWindowExposed(&view))
        fail(u"the floor's window was never exposed"_s);
    grid->setProperty("contentY", -shape.topMargin);
    FrameLog frames(&view);
    frames.start([grid] { return shownHeight(grid); });
    frames.untilSettled(nanosecondsNow(), "the floor's grid");
    runEventsUntil([] { return false; }, 1000);
    report("contentPx", QByteArray::number(grid->property("contentHeight").toDouble(), 'f', 0));
    reportFling(grid, frames);
    report("phase", "done");
}

int runGridChild(int argc, char *argv[], const GridShape &shape)
{
    setupPlatform();
    QGuiApplication app(argc, argv);
    FontRegistry::registerBundledFonts();
    try {
        flingFloorGrid(shape);
    } catch (const Failure &failure) {
        return childFailed(failure.reason);
    }
    return 0;
}

int runBrowseChild(int argc, char *argv[], const Browse &options)
{
    setupPlatform();
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(u"velmo"_s);
    FontRegistry::registerBundledFonts();
    QQuickStyle::setStyle(u"Basic"_s);
    try {
        browse(options);
    } catch (const Failure &failure) {
        return childFailed(failure.reason);
    }
    return 0;
}

// --- The parent ---------------------------------------------------------------------

using Result = QMap<QByteArray, QByteArray>;

// The child's figures; those printed before `timeoutMs` when it takes longer
// ("timedOut" set, "phase" the step it was in).
Result runChildProcess(const QString &program, const QStringList &arguments, int timeoutMs)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    child.setProcessEnvironment(environment);
    child.start(program, QStringList { QString::fromLatin1(childOption) } + arguments);
    if (!child.waitForStarted())
        fail(u"the browsing child did not start: "_s + child.errorString());
    Result result;
    if (!child.waitForFinished(timeoutMs)) {
        child.kill();
        child.waitForFinished();
        result.insert("timedOut", "1");
    } else if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
        fail(u"the browsing child failed:\n"_s + QString::fromLocal8Bit(child.readAllStandardError()));
    }
    for (const QByteArray &line : child.readAllStandardOutput().split('\n')) {
        if (!line.startsWith(resultMarker))
            continue;
        for (const QByteArray &field : line.trimmed().split(' ')) {
            const qsizetype equals = field.indexOf('=');
            if (equals > 0)
                result.insert(field.left(equals), field.mid(equals + 1));
        }
    }
    if (!result.contains("idle") && !result.contains("phase"))
        fail(u"the browsing child gave no figures in %1 s"_s.arg(timeoutMs / 1000));
    return result;
}

std::vector<double> values(const Result &result, const char *key)
{
    std::vector<double> out;
    for (const QByteArray &value : result.value(key).split(',')) {
        bool ok = false;
        const double number = value.toDouble(&ok);
        if (ok)
            out.push_back(number);
    }
    return out;
}

double first(const std::vector<double> &list)
{
    return list.empty() ? 0 : list.front();
}

// A figure, or a dash where the step gave none.
QByteArray cell(double value, const char *unit)
{
    return value > 0 ? QByteArray::number(value, 'f', value < 10 ? 2 : 1) + unit : QByteArray("-");
}

std::vector<double> afterFirst(std::vector<double> list)
{
    if (!list.empty())
        list.erase(list.begin());
    return list;
}

// How many of `items` the generator puts in a category and in a type.
int itemsInCategory(int items, int category)
{
    return items > category
        ? (items - category + GeneratedCatalogue::categoryCount - 1) / GeneratedCatalogue::categoryCount
        : 0;
}

struct Choice {
    int type = 0;
    int category = 0;
    int typeItems = 0;
    int categoryItems = 0;
};

// The type with the most items, and its category with the most: the first of
// them in the chips' order (the generator's rank, ties in document order).
Choice largest(int items)
{
    using namespace GeneratedCatalogue;
    Choice choice;
    for (int t = 0; t < typeCount; ++t) {
        int typeItems = 0;
        for (int c = 0; c < categoriesPerType; ++c)
            typeItems += itemsInCategory(items, t * categoriesPerType + c);
        if (typeItems > choice.typeItems)
            choice = { t, 0, typeItems, 0 };
    }
    for (int rank = 0; rank < 5; ++rank) {
        for (int c = 0; c < categoriesPerType; ++c) {
            const int category = choice.type * categoriesPerType + c;
            if ((c * 7) % 5 == rank && itemsInCategory(items, category) > choice.categoryItems)
                choice = { choice.type, category, choice.typeItems, itemsInCategory(items, category) };
        }
    }
    return choice;
}

void printRow(const char *what, double value, double floor, const char *target)
{
    std::printf("  %-36s %12s %12s %8s   %s\n", what, cell(value, " ms").constData(),
        cell(floor, " ms").constData(), value > 0 && floor > 0 ? cell(value / floor, "x").constData() : "-",
        target);
}

void printFrames(const char *what, const std::vector<double> &intervals)
{
    std::printf("  %-34s %9.1f %9.1f %9.1f %7zu\n", what, median(intervals), percentile(intervals, 99),
        highest(intervals), intervals.size());
}

// Why a child did not fling its grid, or an empty string when it did.
QByteArray whyNotFlung(const Result &r)
{
    const QByteArray why = r.value("notFlung");
    if (why == "short")
        return "not flung: the grid scrolls " + r.value("rangePx")
            + " px, less than the fling carries (about " + r.value("travelPx") + " px at "
            + r.value("velocity") + " px/s, deceleration " + r.value("deceleration") + " px/s²)";
    if (why == "end")
        return "not flung: the content reached its end (" + r.value("flingPx") + " of " + r.value("rangePx")
            + " px), after which the frames would be the window at rest";
    if (!r.contains("fling"))
        return "not flung: the run stopped before, in step \"" + r.value("phase") + "\"";
    return {};
}

// The fling against its floor: the same fling over a bare grid of the same shape,
// flung in a child of its own once Velmo's grid is known.
void printFling(const QString &program, const Result &target, const Options &options)
{
    if (!target.contains("gridShape")) {
        std::printf("\nFling of the grid: not measured, the run stopped before.\n");
        return;
    }
    const GridShape shape = decoded(target.value("gridShape")).value_or(GridShape {});
    std::printf(
        "\nFling of the grid (\"libraryContent\", %.0f items, %s px): %d flicks %d ms apart at %s px/s "
        "(deceleration %s px/s²), to rest.\n",
        shape.count, target.value("contentPx").constData(), flickCount, flickEveryMs,
        target.value("velocity", "-").constData(), target.value("deceleration", "-").constData());
    const QByteArray notFlung = whyNotFlung(target);
    if (!notFlung.isEmpty()) {
        std::printf("  %s.\n", notFlung.constData());
        return;
    }
    const Result floor = runChildProcess(program,
        { QString::fromLatin1(gridKind), QString::fromLatin1(target.value("gridShape")) },
        options.timeoutSeconds * 1000);
    const std::vector<double> fling = values(target, "fling");
    const std::vector<double> bare = values(floor, "fling");
    std::printf("  Velmo travelled %s px, the floor %s px (of %s px).\n", target.value("flingPx").constData(),
        floor.value("flingPx", "-").constData(), floor.value("contentPx", "-").constData());
    std::printf("  %-34s %9s %9s %9s %7s\n", "frame interval (ms)", "median", "p99", "max", "frames");
    printFrames("Velmo's cards", fling);
    const QByteArray floorNotFlung = whyNotFlung(floor);
    if (floorNotFlung.isEmpty()) {
        printFrames("bare grid, same shape (floor)", bare);
        std::printf("  %-34s %8.2fx %8.2fx %21s\n", "ratio", median(fling) / median(bare),
            percentile(fling, 99) / percentile(bare, 99), "target p99 < 33 ms");
    } else {
        std::printf("  floor %s: no ratio.\n", floorNotFlung.constData());
    }
    // At rest the window draws only when the ambient clock steps: its cadence, not a frame time.
    printFrames("at rest, the sky moving (no floor)", values(target, "rest"));
}

} // namespace

int floorItems()
{
    return GeneratedCatalogue::categoryCount;
}

bool isChild(int argc, char *argv[])
{
    return argc >= 3 && std::strcmp(argv[1], childOption) == 0
        && (std::strcmp(argv[2], browseKind) == 0 || std::strcmp(argv[2], idleKind) == 0
            || std::strcmp(argv[2], gridKind) == 0);
}

int runChild(int argc, char *argv[])
{
    if (std::strcmp(argv[2], idleKind) == 0 && argc >= 4)
        return runIdleChild(argc, argv, QByteArray(argv[3]).toDouble());
    if (std::strcmp(argv[2], gridKind) == 0) {
        const std::optional<GridShape> shape = argc >= 4 ? decoded(argv[3]) : std::nullopt;
        return shape ? runGridChild(argc, argv, *shape) : childFailed(u"usage: --child grid SHAPE"_s);
    }
    if (argc < 8)
        return childFailed(u"usage: --child browse FOLDER TAB CHIP RUNS IDLE_SECONDS"_s);
    Browse options { QString::fromLocal8Bit(argv[3]), QString::fromUtf8(argv[4]), QString::fromUtf8(argv[5]),
        QByteArray(argv[6]).toInt(), QByteArray(argv[7]).toDouble() };
    return runBrowseChild(argc, argv, options);
}

void measure(
    const QString &program, const QString &folder, const QString &floorFolder, const Options &options)
{
    const Choice choice = largest(options.items);
    const QString tab = QString::fromUtf8(GeneratedCatalogue::typeNames[choice.type]);
    const QString chip = QString::fromUtf8(GeneratedCatalogue::categoryTitles[choice.category]);
    const auto browseIn = [&](const QString &dataFolder) {
        return runChildProcess(program,
            { QString::fromLatin1(browseKind), dataFolder, tab, chip, QString::number(options.runs),
                QString::number(options.idleSeconds) },
            options.timeoutSeconds * 1000);
    };
    std::printf(
        "\nLibrary browsing: Main.qml over the stored catalogue, the %s tab (%d items) and its chip "
        "\"%s\" (%d items),\n%d measured taps of each after the first, against the same over %d items "
        "(one per category).\n",
        qPrintable(tab), choice.typeItems, qPrintable(chip), choice.categoryItems, options.runs,
        floorItems());
    std::fflush(stdout);
    const Result bare
        = runChildProcess(program, { QString::fromLatin1(idleKind), QString::number(options.idleSeconds) },
            options.timeoutSeconds * 1000);
    const Result floor = browseIn(floorFolder);
    const Result target = browseIn(folder);
    if (target.value("items").toInt() != options.items)
        fail(u"the window's catalogue holds %1 items, not the %2 stored"_s
                 .arg(QString::fromLatin1(target.value("items")))
                 .arg(options.items));

    for (const auto &[name, r] : { std::pair { "Velmo", target }, std::pair { "The floor", floor } }) {
        if (r.contains("timedOut"))
            std::printf("%s did not finish within %d s: stopped in step \"%s\"; its later figures are "
                        "missing.\n",
                name, options.timeoutSeconds, r.value("phase").constData());
    }
    std::printf("\n  %-36s %12s %12s %8s   %s\n", "tap to first frame laid out", "Velmo",
        qPrintable(u"%1 items"_s.arg(floorItems())), "ratio", "target");
    const auto row = [&](const char *what, const char *key, bool firstOnly, const char *goal) {
        const auto pick = [&](const Result &r) {
            return firstOnly ? first(values(r, key)) : median(afterFirst(values(r, key)));
        };
        printRow(what, pick(target), pick(floor), goal);
    };
    row("tab switch from Home, first", "switch", true, "< 100 ms");
    row("tab switch from Home, median", "switch", false, "< 100 ms");
    row("back to Home, median", "home", false, "");
    row("chip to its grid, first", "chipOn", true, "");
    row("chip to its grid, median", "chipOn", false, "");
    const auto pickOff = [&](const Result &r) { return median(values(r, "chipOff")); };
    printRow("chip off to the default page, median", pickOff(target), pickOff(floor), "");
    if (target.contains("chipItems"))
        std::printf("  The grid shows %s items (%d expected).\n", target.value("chipItems").constData(),
            choice.categoryItems);

    printFling(program, target, options);

    const double idle = target.value("idle").toDouble();
    const double idleFloor = floor.value("idle").toDouble();
    const double idleBare = bare.value("idle").toDouble();
    std::printf("\nIdle CPU on Home, %.0f s after a second to settle (%% of one core, all threads):\n",
        options.idleSeconds);
    std::printf("  %-34s %8.2f %%\n", qPrintable(u"Velmo, %1 items"_s.arg(options.items)), idle);
    std::printf("  %-34s %8.2f %%\n", qPrintable(u"Velmo, %1 items"_s.arg(floorItems())), idleFloor);
    std::printf("  %-34s %8.2f %%   ratio %.1fx (target < 5 %%)\n", "bare Qt Quick window (floor)", idleBare,
        idleBare > 0 ? idle / idleBare : 0.0);

    std::printf("\nPeak RSS (MB): this process's VmHWM after each step, and its ru_maxrss at the end.\n");
    std::printf("  %-16s %10s %10s %10s %10s %10s\n", "", "Home", "tabs", "chip grid", "fling", "ru_maxrss");
    for (const auto &[name, r] : { std::pair { u"%1 items"_s.arg(options.items), target },
             std::pair { u"%1 items"_s.arg(floorItems()), floor } })
        std::printf("  %-16s %10s %10s %10s %10s %10s\n", qPrintable(name), r.value("hwmHome").constData(),
            r.value("hwmTabs").constData(), r.value("hwmGrid").constData(), r.value("hwmFling").constData(),
            r.value("rss").constData());
    std::printf(
        "  %-16s %10s %43s\n", "bare window", bare.value("hwm").constData(), bare.value("rss").constData());
    std::printf("  Target < %d MB.\n", options.items > 10000 ? 250 : 150);
}

} // namespace LibraryBrowse
