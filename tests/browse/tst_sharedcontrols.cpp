/*
 * Drives the shared QML controls and the C++ helpers under them. Most tests hand a piece of QML to
 * Scene, which shows it in a real window and ties the layout scale to that window; they then click
 * or drag at item coordinates and read back properties or the pixels of a grabbed frame. Others
 * call SliderGeometry or OutlinedTextPainter directly, or load a component in a bare engine. Scene
 * reports failure only through isReady(), so a test checks that before it touches the root item.
 */
#include "app/HushdeckApp.h"
#include "ui/ColorResource.h"
#include "ui/FontRegistry.h"
#include "ui/IndicatorRing.h"
#include "ui/OutlinedTextPainter.h"
#include "ui/ScreenScale.h"
#include "ui/SliderGeometry.h"

#include <QGuiApplication>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(VelmoPlugin)

using namespace Qt::StringLiterals;

namespace {

// A window showing one piece of QML, with the layout scale following it.
class Scene {
public:
    // `app`: the application whose models the piece reads (`App`), when it reads any.
    explicit Scene(const QByteArray &qml, QSize size = { 375, 812 }, HushdeckApp *app = nullptr)
    {
        // The module is found in the resources through this path, so it has to be set before the
        // piece below is compiled.
        m_view.engine()->addImportPath(u"qrc:/"_s);
        if (app)
            app->provideTo(m_view.engine());
        m_view.resize(size);
        QQmlComponent component(m_view.engine());
        component.setData("import QtQuick\nimport Velmo\n" + qml, QUrl(u"qrc:/scene.qml"_s));
        m_root.reset(qobject_cast<QQuickItem *>(component.create()));
        // A piece that does not compile, or whose root is not an Item, ends here: the window is
        // not shown, and isReady() stays false.
        if (!m_root) {
            qWarning() << component.errorString();
            return;
        }
        // This sets the visual parent only, which the item needs to be drawn and to get mouse
        // events. Ownership stays with m_root.
        m_root->setParentItem(m_view.contentItem());
        // Done before the window is shown, so the layout already follows this window's size when
        // the first frame is drawn.
        scale()->setWindow(&m_view);
        m_view.show();
        // Clicks and grabbed frames need a window that is really on screen.
        m_exposed = QTest::qWaitForWindowExposed(&m_view);
    }

    [[nodiscard]] bool isReady() const { return m_root && m_exposed; }
    [[nodiscard]] QQuickItem *root() const { return m_root.get(); }
    [[nodiscard]] QQuickView &view() { return m_view; }
    // Searches below the root by objectName and type and gives null when nothing fits. The root
    // itself is not found this way; use root() for it.
    template <typename T = QQuickItem> [[nodiscard]] T *find(const QString &name) const
    {
        return m_root->findChild<T *>(name);
    }
    [[nodiscard]] ScreenScale *scale() { return ScreenScale::of(m_view.engine()); }
    // A point of an item in window coordinates.
    [[nodiscard]] static QPoint at(QQuickItem *item, QPointF local)
    {
        // Mouse events take whole pixels, so the mapped point is rounded.
        return item->mapToScene(local).toPoint();
    }

private:
    // The view owns the engine and is declared before m_root. Members are destroyed in reverse
    // order, so the item goes while its engine is still alive.
    QQuickView m_view;
    std::unique_ptr<QQuickItem> m_root;
    bool m_exposed = false;
};

// The slider starts at x 50, so its own coordinates differ from the window's and tests must map
// them with Scene::at. The handlers only append to `log`, "d" for a drag and "e" for an end; they
// do not write the value back to `progress`.
const QByteArray sliderScene = R"(
Item {
    id: root
    width: 375; height: 200
    property real progress: 0
    property string log: ""
    property real lower: 0
    property real upper: 100
    property real thumb: 10
    CustomSliderView {
        objectName: "slider"
        x: 50; y: 80; width: 200
        value: root.progress
        rangeLower: root.lower
        rangeUpper: root.upper
        thumbSize: root.thumb
        onDrag: root.log += "d"
        onEnd: root.log += "e"
    }
}
)";

// A file with bound components that loads them by id, as the screens do.
const QByteArray boundLoaderScene = R"(pragma ComponentBehavior: Bound
import QtQuick
import Velmo
Item {
    id: root
    width: 300; height: 400
    property bool wide: false
    property bool shown: true
    property string label: "outer"
    BoundLoader {
        id: loader
        objectName: "loader"
        active: root.shown
        sourceComponent: root.wide ? wideBox : smallBox
    }
    Component {
        id: smallBox
        Rectangle { objectName: "small"; implicitWidth: 40; implicitHeight: 30; property string seen: root.label }
    }
    Component {
        id: wideBox
        Rectangle { objectName: "wide"; implicitWidth: 200; implicitHeight: 50; property string seen: root.label }
    }
}
)";

} // namespace

class TestSharedControls : public QObject {
    Q_OBJECT

private slots:
    // The handler logs selectedGender as it is when `action` arrives. "Female" in the log
    // therefore shows that the selection changed before the signal was sent, and the single entry
    // that it was sent once.
    void narrationVoiceSelectsThenActs()
    {
        Scene scene("Item { width: 375; height: 812\n"
                    "  property var log: []\n"
                    "  NarrationVoiceView { objectName: 'voices'; width: 343; selectedGender: 'Male'\n"
                    "    onAction: parent.log = parent.log.concat([selectedGender]) } }");
        QVERIFY(scene.isReady());
        auto *voices = scene.find(u"voices"_s);
        QVERIFY(voices);
        // The second button, on the right half.
        QTest::mouseClick(
            &scene.view(), Qt::LeftButton, {}, Scene::at(voices, { 300, voices->height() - 20 }));
        QCOMPARE(voices->property("selectedGender").toString(), u"Female"_s);
        QCOMPARE(scene.root()->property("log").toStringList(), QStringList { u"Female"_s });
    }

    void tabBarSelectsTheTappedTab()
    {
        // The tabs are the application's: a whole one, with no catalogue to fetch.
        QTemporaryDir data;
        // `data` is declared before the application and the application before the scene, so on
        // the way out the window goes first, then the models it reads, then their folder.
        HushdeckApp::Settings settings;
        settings.dataDirectory = data.path();
        settings.backendBaseUrl = u"http://127.0.0.1:9"_s;
        QString error;
        const auto app = HushdeckApp::create(settings, &error);
        QVERIFY2(app, qPrintable(error));
        Scene scene("Item { width: 375; height: 812\n"
                    "  MainView { objectName: 'main'; anchors.fill: parent } }",
            { 375, 812 }, app.get());
        QVERIFY(scene.isReady());
        auto *main = scene.find(u"main"_s);
        QVERIFY(main);
        QCOMPARE(main->property("selectedTab").toInt(), 0);
        // The fifth cell is Settings; tapping it twice keeps it selected.
        for (int tap = 0; tap < 2; ++tap) {
            // Tabs count from 0, so the fifth is 4. Both taps aim 40 points in from a lower corner
            // of the 375 x 812 window.
            QTest::mouseClick(&scene.view(), Qt::LeftButton, {}, QPoint(375 - 40, 812 - 40));
            QCOMPARE(main->property("selectedTab").toInt(), 4);
        }
        QTest::mouseClick(&scene.view(), Qt::LeftButton, {}, QPoint(40, 812 - 40));
        QCOMPARE(main->property("selectedTab").toInt(), 0);

        // The home screen and the three library tabs open the player through the
        // main screen's one navigator.
        QObject *navigator = nullptr;
        // The tab is set directly here, since tapping was covered above. Each of the four screens
        // must offer a `players` object.
        for (int tab = 0; tab < 4; ++tab) {
            main->setProperty("selectedTab", tab);
            auto *screen = main->property("tabScreen").value<QQuickItem *>();
            QVERIFY(screen);
            auto *players = screen->property("players").value<QObject *>();
            QVERIFY2(players, screen->metaObject()->className());
            // The first round has nothing to compare with and only records the object; the later
            // ones must find the very same one.
            QVERIFY(!navigator || players == navigator);
            navigator = players;
        }
    }

    void streakCardShowsTheCountAndReportsTaps()
    {
        Scene scene("Item { width: 375; height: 812\n"
                    "  property int taps: 0\n"
                    "  StreckContainterView { objectName: 'card'; width: 375; totalDayStreak: 12; onTapped: "
                    "parent.taps++ } }");
        QVERIFY(scene.isReady());
        auto *card = scene.find(u"card"_s);
        QVERIFY(card);
        // 95 is the height in design units; the window's factor turns it into points.
        QCOMPARE(card->height(), 95 * scene.scale()->factor());
        QStringList texts;
        for (auto *painter : card->findChildren<OutlinedTextPainter *>())
            texts.append(painter->property("text").toString());
        // The comparison covers the order of the two texts and the blank at the end of the second.
        QCOMPARE(texts, (QStringList { u"12 day streak"_s, u"Keep it up! "_s }));
        QTest::mouseClick(&scene.view(), Qt::LeftButton, {}, Scene::at(card, { 40, 40 }));
        QCOMPARE(scene.root()->property("taps").toInt(), 1);
    }

    // Qt Test calls this once before the first test function, wherever it stands in the class, so
    // the bundled fonts are there for every scene.
    void initTestCase() { FontRegistry::registerBundledFonts(); }

    // A screen's components reach its ids only when bound, and Qt's own Loader
    // cannot create bound components: the screen would stay empty.
    void boundLoaderCreatesTheFilesComponents_data()
    {
        // `sizing` is a line of QML put into the loader; the two sizes are what the item and the
        // loader must then have.
        QTest::addColumn<QByteArray>("sizing");
        QTest::addColumn<QSizeF>("itemSize");
        QTest::addColumn<QSizeF>("loaderSize");
        QTest::newRow("unsized: the item's size") << QByteArray() << QSizeF(40, 30) << QSizeF(40, 30);
        QTest::newRow("filling: the loader's size")
            << QByteArray("anchors.fill: parent") << QSizeF(300, 400) << QSizeF(300, 400);
        // The given width reaches the item, while the missing height comes from the item's
        // implicit 30 and sizes the loader.
        QTest::newRow("width only") << QByteArray("width: 120") << QSizeF(120, 30) << QSizeF(120, 30);
    }

    void boundLoaderCreatesTheFilesComponents()
    {
        QFETCH(QByteArray, sizing);
        QFETCH(QSizeF, itemSize);
        QFETCH(QSizeF, loaderSize);
        QQmlEngine engine;
        engine.addImportPath(u"qrc:/"_s);
        QQmlComponent component(&engine);
        QByteArray qml = boundLoaderScene;
        // Adds the sizing line after the loader's `active` line, a text that occurs once in the
        // scene. If that line is reworded there, nothing is replaced and the sized rows fail.
        qml.replace("active: root.shown", "active: root.shown\n        " + sizing);
        component.setData(qml, QUrl(u"qrc:/boundloader.qml"_s));
        std::unique_ptr<QObject> root(component.create());
        QVERIFY2(root, qPrintable(component.errorString()));
        auto *loader = root->findChild<QQuickItem *>(u"loader"_s);
        QVERIFY(loader);
        // Attached when the first item already exists, so the count starts at 0 and covers later
        // changes only. The string form finds the signal by name, without a C++ type for the
        // loader.
        QSignalSpy itemChanged(loader, SIGNAL(itemChanged()));

        auto *small = loader->property("item").value<QQuickItem *>();
        QVERIFY(small);
        QCOMPARE(small->objectName(), u"small"_s);
        QCOMPARE(small->parentItem(), loader);
        // The text comes through the id `root` from outside the component, which is the access
        // that binding the components is meant to give.
        QCOMPARE(small->property("seen").toString(), u"outer"_s);
        QCOMPARE(small->size(), itemSize);
        QCOMPARE(loader->size(), loaderSize);

        // Another component replaces the item; the first one goes.
        QPointer<QQuickItem> first = small;
        // Bindings are evaluated within setProperty(), so the new item can be read straight away.
        root->setProperty("wide", true);
        auto *wide = loader->property("item").value<QQuickItem *>();
        QVERIFY(wide);
        QCOMPARE(wide->objectName(), u"wide"_s);
        QCOMPARE(itemChanged.count(), 1);
        // The old item is hidden at once but deleted only later by the event loop. The QPointer
        // turns null when that happens, hence the retrying check after this one.
        QVERIFY(!first->isVisible());
        QTRY_VERIFY(!first);
        // The new item is bound to the label, not just given a copy: a later change must arrive
        // too.
        root->setProperty("label", u"changed"_s);
        QCOMPARE(wide->property("seen").toString(), u"changed"_s);

        // Inactive, it shows nothing; active again, a fresh item.
        root->setProperty("shown", false);
        // Leaving the inactive state and entering it both change the item; here it becomes null,
        // the second change after the swap.
        QCOMPARE(loader->property("item").value<QQuickItem *>(), nullptr);
        QCOMPARE(itemChanged.count(), 2);
        root->setProperty("shown", true);
        auto *again = loader->property("item").value<QQuickItem *>();
        QVERIFY(again);
        QVERIFY(again != wide);
        QCOMPARE(again->objectName(), u"wide"_s);
    }

    // The rows fit one rule: progress is (value - lower) / max(upper - lower, 1) of the track, and
    // the thumb is centred on its end but not moved left of 0.
    void sliderGeometry_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("lower");
        QTest::addColumn<double>("upper");
        QTest::addColumn<double>("progress"); // of a 200-point track
        QTest::addColumn<double>("thumbX"); // thumb of 10 points

        QTest::newRow("start") << 0.0 << 0.0 << 100.0 << 0.0 << 0.0;
        QTest::newRow("middle") << 50.0 << 0.0 << 100.0 << 100.0 << 95.0;
        QTest::newRow("end") << 100.0 << 0.0 << 100.0 << 200.0 << 195.0;
        // 2 of 100 is 4 points on a 200-point track. Centring a 10-point thumb there would start
        // it at -1, so it is held at 0.
        QTest::newRow("thumb never left of the track") << 2.0 << 0.0 << 100.0 << 4.0 << 0.0;
        // (30 - 20) / (60 - 20) is a quarter of the track, 50 points, and half a thumb less gives
        // 45.
        QTest::newRow("offset range") << 30.0 << 20.0 << 60.0 << 50.0 << 45.0;
        // A span below 1 is measured as 1: the upper bound reaches only part of the track.
        QTest::newRow("span 0.5 at its end") << 0.5 << 0.0 << 0.5 << 100.0 << 95.0;
        QTest::newRow("span 0.5 halfway") << 0.25 << 0.0 << 0.5 << 50.0 << 45.0;
        // An empty range draws no progress and keeps the thumb at the start.
        QTest::newRow("0...0") << 0.0 << 0.0 << 0.0 << 0.0 << 0.0;
        QTest::newRow("value below the range") << -10.0 << 0.0 << 100.0 << 0.0 << 0.0;
    }

    void sliderGeometry()
    {
        QFETCH(double, value);
        QFETCH(double, lower);
        QFETCH(double, upper);
        QFETCH(double, progress);
        QFETCH(double, thumbX);
        QCOMPARE(SliderGeometry::progressWidth(value, lower, upper, 200), progress);
        // QCOMPARE compares doubles relative to their size, so an expected 0 is matched by nothing
        // but 0. The clamped rows must therefore give a true zero.
        QCOMPARE(SliderGeometry::thumbOffset(value, lower, upper, 200, 10), thumbX);
    }

    // The rows fit lower + x / 200 * (upper - lower), with x held to the track. For 20...60 a
    // touch at 100 gives 20 + 0.5 * 40 = 40.
    void sliderValueAt_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("lower");
        QTest::addColumn<double>("upper");
        QTest::addColumn<double>("value");
        QTest::newRow("quarter") << 50.0 << 0.0 << 100.0 << 25.0;
        QTest::newRow("past the end clamps") << 260.0 << 0.0 << 100.0 << 100.0;
        QTest::newRow("before the start clamps") << -40.0 << 0.0 << 100.0 << 0.0;
        QTest::newRow("offset range") << 100.0 << 20.0 << 60.0 << 40.0;
        // A touch maps over the real range, even one shorter than 1.
        QTest::newRow("span 0.5") << 100.0 << 0.0 << 0.5 << 0.25;
        QTest::newRow("0...0") << 150.0 << 0.0 << 0.0 << 0.0;
    }

    void sliderValueAt()
    {
        QFETCH(double, x);
        QFETCH(double, lower);
        QFETCH(double, upper);
        QFETCH(double, value);
        // For a span below 1 this is not the reverse of progressWidth(). A touch at 100 in 0...0.5
        // gives 0.25, and progressWidth() draws 0.25 at 50, not at 100. Changing one of the two to
        // match the other breaks rows in these tables.
        QCOMPARE(SliderGeometry::valueAt(x, 200, lower, upper), value);
    }

    void sliderHeightHasAFloor()
    {
        // The height follows the thumb but does not go below 10, which keeps a small thumb easy to
        // hit.
        QCOMPARE(SliderGeometry::height(4), 10.0);
        QCOMPARE(SliderGeometry::height(10), 10.0);
        QCOMPARE(SliderGeometry::height(24), 24.0);
        // With no width there is nothing to divide by; the lower bound, 5, is the answer.
        QCOMPARE(SliderGeometry::valueAt(10, 0, 5, 9), 5.0); // a track of no width
    }

    void sliderTapWritesValueThenDragThenEnd_data()
    {
        QTest::addColumn<double>("lower");
        QTest::addColumn<double>("upper");
        QTest::addColumn<double>("tapX");
        QTest::addColumn<double>("expected");
        QTest::newRow("quarter") << 0.0 << 100.0 << 50.0 << 25.0;
        QTest::newRow("0...0 stays 0") << 0.0 << 0.0 << 150.0 << 0.0;
        QTest::newRow("span 0.5") << 0.0 << 0.5 << 100.0 << 0.25;
    }

    // A tap counts as a very short drag: the value is written, then one `drag` and one `end` are
    // sent, in that order.
    void sliderTapWritesValueThenDragThenEnd()
    {
        QFETCH(double, lower);
        QFETCH(double, upper);
        QFETCH(double, tapX);
        QFETCH(double, expected);
        Scene scene(sliderScene);
        QVERIFY(scene.isReady());
        scene.root()->setProperty("lower", lower);
        scene.root()->setProperty("upper", upper);
        // Starts the slider at its lower bound, so the expected value is the tap's doing, except
        // in the empty range, where it must stay.
        scene.root()->setProperty("progress", lower);
        auto *slider = scene.find(u"slider"_s);
        QTest::mouseClick(
            &scene.view(), Qt::LeftButton, {}, Scene::at(slider, { tapX, slider->height() / 2 }));
        // Read from the slider itself, because the scene's handlers leave `progress` as it was.
        QCOMPARE(slider->property("value").toDouble(), expected);
        QCOMPARE(scene.root()->property("log").toString(), u"de"_s);
    }

    void sliderProgressOnScreen()
    {
        Scene scene(sliderScene);
        QVERIFY(scene.isReady());
        auto *slider = scene.find(u"slider"_s);
        // Both bounds and value are changed through the root, so this checks that the control
        // feeds its bound properties to the geometry, as the table tests did with plain numbers.
        scene.root()->setProperty("upper", 0.5);
        scene.root()->setProperty("progress", 0.5);
        QCOMPARE(slider->property("progressWidth").toDouble(), 100.0); // half of the 200-point track
        scene.root()->setProperty("upper", 0.0);
        scene.root()->setProperty("progress", 0.0);
        QCOMPARE(slider->property("progressWidth").toDouble(), 0.0);
        QCOMPARE(slider->property("thumbX").toDouble(), 0.0);
        // A thumb of 4 points would make the slider 4 high; the floor of 10 applies on screen as
        // well.
        scene.root()->setProperty("thumb", 4.0);
        QCOMPARE(slider->height(), 10.0);
    }

    void sliderThumbDragFollowsAndClamps()
    {
        Scene scene(sliderScene);
        QVERIFY(scene.isReady());
        auto *slider = scene.find(u"slider"_s);
        // At 50 of 100 the progress ends at 100 and the 10-point thumb covers 95 to 105, so the
        // press below lands on the thumb.
        scene.root()->setProperty("progress", 50.0);
        const double y = slider->height() / 2;
        QTest::mousePress(&scene.view(), Qt::LeftButton, {}, Scene::at(slider, { 100, y }));
        // Under the minimum distance the thumb does not move yet.
        QTest::mouseMove(&scene.view(), Scene::at(slider, { 105, y }));
        QCOMPARE(slider->property("value").toDouble(), 50.0);
        QCOMPARE(scene.root()->property("log").toString(), QString());
        // 150 of 200 points is 75 of 100. The value follows the pointer's place on the track.
        QTest::mouseMove(&scene.view(), Scene::at(slider, { 150, y }));
        QCOMPARE(slider->property("value").toDouble(), 75.0);
        // Beyond the 200-point track the value stays at the upper bound. The point is x 370 in the
        // window, still inside its 375 points.
        QTest::mouseMove(&scene.view(), Scene::at(slider, { 320, y }));
        QCOMPARE(slider->property("value").toDouble(), 100.0);
        QTest::mouseRelease(&scene.view(), Qt::LeftButton, {}, Scene::at(slider, { 320, y }));
        QCOMPARE(slider->property("value").toDouble(), 100.0);
        // Two moves that counted and one end. The first, short move left no "d", and the release
        // added no further drag.
        QCOMPARE(scene.root()->property("log").toString(), u"dde"_s);

        // At 100 the thumb starts at 195, so x 198 is on it. The drag then runs past the left end,
        // where the value must stop at 0.
        QTest::mousePress(&scene.view(), Qt::LeftButton, {}, Scene::at(slider, { 198, y }));
        QTest::mouseMove(&scene.view(), Scene::at(slider, { 150, y }));
        QTest::mouseMove(&scene.view(), Scene::at(slider, { -30, y }));
        QTest::mouseRelease(&scene.view(), Qt::LeftButton, {}, Scene::at(slider, { -30, y }));
        QCOMPARE(slider->property("value").toDouble(), 0.0);
        QVERIFY(scene.root()->property("log").toString().endsWith(u"de"_s));
    }

    // A plain assignment in QML would remove the binding `value: root.progress`. The slider has to
    // write its own value on a tap and still follow its owner afterwards.
    void sliderKeepsItsOwnersBinding()
    {
        Scene scene(sliderScene);
        QVERIFY(scene.isReady());
        auto *slider = scene.find(u"slider"_s);
        QTest::mouseClick(
            &scene.view(), Qt::LeftButton, {}, Scene::at(slider, { 150, slider->height() / 2 }));
        // `progress` is still 0 at this point, so setting it to 10 next is a real change and makes
        // the binding run again.
        QCOMPARE(slider->property("value").toDouble(), 75.0);
        // The owner's value takes over again at its next change.
        scene.root()->setProperty("progress", 10.0);
        QCOMPARE(slider->property("value").toDouble(), 10.0);
    }

    // The row is 300 wide with its text at the left and the switch at the right end. A click at x
    // 20 hits the text and must do nothing; one 8 points from the right edge hits the switch.
    void toggleFlipsOnlyOnTheSwitch()
    {
        Scene scene(R"(
            Item {
                id: root
                width: 375; height: 100
                property bool on: false
                CustomToggleStyle {
                    objectName: "toggle"
                    width: 300
                    text: "Bedtime reminder"
                    checked: root.on
                    onToggled: root.on = checked
                }
            }
        )");
        QVERIFY(scene.isReady());
        auto *toggle = scene.find(u"toggle"_s);
        QSignalSpy toggled(toggle, SIGNAL(toggled()));
        const double y = toggle->height() / 2;
        QTest::mouseClick(&scene.view(), Qt::LeftButton, {}, Scene::at(toggle, { 20, y }));
        QCOMPARE(toggled.size(), 0);
        QCOMPARE(scene.root()->property("on").toBool(), false);

        QTest::mouseClick(&scene.view(), Qt::LeftButton, {}, Scene::at(toggle, { toggle->width() - 8, y }));
        QCOMPARE(toggled.size(), 1);
        QCOMPARE(scene.root()->property("on").toBool(), true);
        QCOMPARE(toggle->property("checked").toBool(), true);

        // The tap changed `checked` inside the control. Following the owner back to false shows
        // that the binding to root.on survived it.
        scene.root()->setProperty("on", false);
        QCOMPARE(toggle->property("checked").toBool(), false);
    }

    void toggleSwitchGeometry()
    {
        Scene scene(R"(
            Item {
                width: 375; height: 100
                CustomToggleStyle { objectName: "on"; width: 300; text: "On"; checked: true }
                CustomToggleStyle { objectName: "off"; y: 50; width: 300; text: "Off"; checked: false }
            }
        )");
        QVERIFY(scene.isReady());
        for (const char *name : { "on", "off" }) {
            auto *toggle = scene.find(QString::fromLatin1(name));
            const auto switches = toggle->findChildren<QQuickItem *>();
            QQuickItem *track = nullptr;
            // The track has no name to search for, so it is recognised by having a `radius` and
            // measuring 44 x 24. A change to either size makes the check below fail with the name
            // of the toggle.
            for (QQuickItem *item : switches) {
                if (item->property("radius").isValid() && qFuzzyCompare(item->width(), 44.0)
                    && qFuzzyCompare(item->height(), 24.0))
                    track = item;
            }
            QVERIFY2(track, name);
            const QColor colour = track->property("color").value<QColor>();
            if (qstrcmp(name, "on") == 0) {
                QCOMPARE(colour, ColorResource::appPurple());
            } else {
                // rgb() leaves out the transparency, so the colour and its alpha are compared
                // apart. Rounding to whole percent absorbs the small error in how QColor stores
                // 0.5.
                QCOMPARE(colour.rgb(), ColorResource::appF1F5F9().rgb());
                QCOMPARE(qRound(colour.alphaF() * 100), 50);
            }
        }
    }

    void pressedButtonDimsOnlyItsLabel()
    {
        Scene scene(R"(
            Item {
                width: 375; height: 200
                CustomButtonStyle { objectName: "button"; x: 16; y: 40; width: 343; text: "Continue" }
            }
        )");
        // The default window, 375 x 812, is the design frame, so the sizes below are the design's
        // own numbers.
        QVERIFY(scene.isReady());
        auto *button = scene.find(u"button"_s);
        QCOMPARE(button->height(), 60.0);
        auto *label = button->property("contentItem").value<QQuickItem *>();
        auto *capsule = button->property("background").value<QQuickItem *>();
        QCOMPARE(label->opacity(), 1.0);
        // Half of the height of 60, which makes the ends full half circles.
        QCOMPARE(capsule->property("radius").toDouble(), 30.0);
        QCOMPARE(capsule->property("color").value<QColor>(), ColorResource::appPurple());

        const QPoint centre = Scene::at(button, { button->width() / 2, button->height() / 2 });
        // Pressed and not yet released, so the pressed look can be read. It must apply at once, as
        // the check does not wait, and the capsule must keep its full colour.
        QTest::mousePress(&scene.view(), Qt::LeftButton, {}, centre);
        QCOMPARE(label->opacity(), 0.5);
        QCOMPARE(capsule->property("color").value<QColor>(), ColorResource::appPurple());
        QTest::mouseRelease(&scene.view(), Qt::LeftButton, {}, centre);
        QCOMPARE(label->opacity(), 1.0);
    }

    // Body is 16 and title 32 in the design, but each is turned into whole pixels on its own: at
    // 360 x 640 they are 13 and 25, not 13 and 26.
    void textStylesFollowTheWindow_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<int>("bodyPixels");
        QTest::addColumn<int>("titlePixels");
        QTest::newRow("design frame") << QSize(375, 812) << 16 << 32;
        QTest::newRow("smallest window") << QSize(360, 640) << 13 << 25;
        QTest::newRow("tablet") << QSize(768, 1024) << 20 << 40;
        QTest::newRow("desktop window") << QSize(1280, 1000) << 20 << 39;
        // no larger than the tablet sizes, however large the window
        QTest::newRow("large monitor") << QSize(2560, 1600) << 22 << 45;
    }

    // A resize reaches every text through its style, as it does through an inline size.
    void textStylesFollowTheWindow()
    {
        QFETCH(QSize, window);
        QFETCH(int, bodyPixels);
        QFETCH(int, titlePixels);
        Scene scene(R"(
            Item {
                Text { objectName: "body"; text: "Sleep"; font: TextStyles.body }
                Text { objectName: "inline"; text: "Sleep"; font: Fonts.named("Lexend-ExtraLight", Scaling.scaledFontSize(16)) }
                Text { objectName: "title"; text: "Sleep"; font: TextStyles.title }
                Text { objectName: "button"; text: "Sleep"; font: TextStyles.button }
                Text { objectName: "inlineButton"; text: "Sleep"; font: Fonts.named("Lexend-Medium", Scaling.scaledFontSize(16), 0.14) }
            }
        )");
        QVERIFY(scene.isReady());
        // The scene was built at 375 x 812 and is resized only now, so the fonts have to change in
        // items that already exist.
        scene.view().resize(window);
        // The new size reaches the scale through window events. Once it has, the fonts are
        // compared without waiting.
        QTRY_COMPARE(scene.scale()->screenWidth(), qreal(window.width()));

        const QFont body = scene.find(u"body"_s)->property("font").value<QFont>();
        QCOMPARE(body.pixelSize(), bodyPixels);
        // Comparing whole fonts covers family, weight and spacing besides the size, so a style
        // cannot drift from the inline form of the same text.
        QCOMPARE(body, scene.find(u"inline"_s)->property("font").value<QFont>());
        QCOMPARE(body.weight(), QFont::ExtraLight);
        QCOMPARE(scene.find(u"title"_s)->property("font").value<QFont>().pixelSize(), titlePixels);
        const QFont button = scene.find(u"button"_s)->property("font").value<QFont>();
        QCOMPARE(button.weight(), QFont::Medium);
        QVERIFY(button.letterSpacing() > 0);
        QCOMPARE(button, scene.find(u"inlineButton"_s)->property("font").value<QFont>());
    }

    // The rows fit a factor of points / 11, held between 1 and 2. At 16.5 points it is 1.5, so
    // body goes from 16 to 24 and title from 32 to 48; 9 points would shrink the text and is
    // raised to 1, and 40 is cut to 2.
    void textFollowsTheDesktopsTextSize_data()
    {
        QTest::addColumn<qreal>("desktopPoints");
        QTest::addColumn<int>("bodyPixels");
        QTest::addColumn<int>("titlePixels");
        QTest::newRow("a small desktop font keeps the design sizes") << 9.0 << 16 << 32;
        QTest::newRow("the usual desktop font") << 11.0 << 16 << 32;
        QTest::newRow("150 %") << 16.5 << 24 << 48;
        QTest::newRow("200 %") << 22.0 << 32 << 64;
        QTest::newRow("no further than 200 %") << 40.0 << 32 << 64;
    }

    // A listener who asks the desktop for larger text gets it in Velmo, in every
    // style and in sizes given inline, and at once when the desktop changes it.
    void textFollowsTheDesktopsTextSize()
    {
        QFETCH(qreal, desktopPoints);
        QFETCH(int, bodyPixels);
        QFETCH(int, titlePixels);
        const QFont before = QGuiApplication::font();
        // The application font is shared by all tests in the program. The guard puts it back on
        // every way out, including the early return of a failed check.
        const auto restore = qScopeGuard([&before] { QGuiApplication::setFont(before); });
        Scene scene(R"(
            Item {
                Text { objectName: "body"; text: "Sleep"; font: TextStyles.body }
                Text { objectName: "inline"; text: "Sleep"; font: Fonts.named("Lexend-ExtraLight", Scaling.scaledFontSize(16)) }
                Text { objectName: "title"; text: "Sleep"; font: TextStyles.title }
            }
        )");
        QVERIFY(scene.isReady());
        scene.view().resize(375, 812);
        QTRY_COMPARE(scene.scale()->screenWidth(), 375.0);
        QFont desktop = before;
        desktop.setPointSizeF(desktopPoints);
        QGuiApplication::setFont(desktop);
        // The font change travels as an event, so the first check retries; the other two texts
        // must have followed by then.
        QTRY_COMPARE(scene.find(u"body"_s)->property("font").value<QFont>().pixelSize(), bodyPixels);
        QCOMPARE(scene.find(u"inline"_s)->property("font").value<QFont>().pixelSize(), bodyPixels);
        QCOMPARE(scene.find(u"title"_s)->property("font").value<QFont>().pixelSize(), titlePixels);
    }

    void outlinedTextCharacters_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("cells");
        QTest::newRow("empty") << QString() << 0;
        QTest::newRow("ascii") << u"12 day streak"_s << 13;
        // Five code units, since the accent is a character of its own in the string, but four
        // cells: the accent stays with its e.
        QTest::newRow("combining accent is one character") << u"cafe\u0301"_s << 4;
        // The flag is a pair of regional letters, four UTF-16 units in all, and must remain one
        // cell; the exclamation mark is the second.
        QTest::newRow("flag is one character") << u"\U0001F1EB\U0001F1F7!"_s << 2;
    }

    void outlinedTextCharacters()
    {
        QFETCH(QString, text);
        QFETCH(int, cells);
        QCOMPARE(OutlinedTextPainter::characters(text).size(), cells);
        // Joined again, the cells must give the text exactly, so none may be dropped, doubled or
        // normalised.
        QCOMPARE(OutlinedTextPainter::characters(text).join(QString()), text);
    }

    void outlinedTextDrawsHaloAndFill()
    {
        Scene scene(R"(
            Rectangle {
                width: 375; height: 300
                color: "black"
                OutlinedText {
                    objectName: "empty"
                    text: ""
                }
                OutlinedText {
                    objectName: "halo"
                    x: 20; y: 20
                    text: "MM"
                    font: Fonts.named("Lexend-Bold", 60)
                    strokeColor: "red"
                    strokeWidth: 2
                }
                OutlinedText {
                    objectName: "filled"
                    x: 20; y: 140
                    text: "MM"
                    font: Fonts.named("Lexend-Bold", 60)
                    strokeColor: "red"
                    strokeWidth: 2
                    fillColor: "white"
                }
            }
        )");
        QVERIFY(scene.isReady());
        // An empty text takes no room at all, not even the height of a line.
        QCOMPARE(scene.find(u"empty"_s)->implicitWidth(), 0.0);
        QCOMPARE(scene.find(u"empty"_s)->implicitHeight(), 0.0);
        auto *halo = scene.find(u"halo"_s);
        QVERIFY(halo->implicitWidth() > 60);

        // One frame serves all the counts below, so the two texts are judged from the same
        // picture.
        const QImage frame = scene.view().grabWindow();
        // Counts the pixels around an item that satisfy the predicate. The item's box is widened
        // by 8 on each side, so that a halo reaching past it is counted too; the items stand at
        // least 20 from the edges at the left and top, which keeps that inside the frame.
        auto count = [&](QQuickItem *item, auto predicate) {
            const QRect area
                = QRectF(item->mapToScene({ 0, 0 }), item->size()).toRect().adjusted(-8, -8, 8, 8);
            int n = 0;
            for (int y = area.top(); y <= area.bottom(); ++y) {
                for (int x = area.left(); x <= area.right(); ++x)
                    n += predicate(frame.pixelColor(x, y));
            }
            return n;
        };
        // Judged by proportion, so the softened edges of the red stroke, darker against the black,
        // count as well, while white and pale mixtures do not.
        auto reddish = [](const QColor &c) {
            return c.red() > 60 && c.green() < c.red() / 2 && c.blue() < c.red() / 2;
        };
        auto white = [](const QColor &c) { return c.red() > 240 && c.green() > 240 && c.blue() > 240; };
        // Without a fill only the red halo shows; with one, white glyphs sit inside it.
        QVERIFY(count(halo, reddish) > 100);
        QCOMPARE(count(halo, white), 0);
        auto *filled = scene.find(u"filled"_s);
        QVERIFY(count(filled, white) > 100);
        QVERIFY(count(filled, reddish) > 20);
    }

    // The indicator's ring: its dots drawn in their colour, faint to full clockwise,
    // with nothing between them; turned a step, the brightest moves on a place.
    void indicatorDrawsItsRingOfDots()
    {
        // Less motion: the indicator stands, turned only by the test.
        Scene scene(R"(
            Rectangle {
                width: 200; height: 200
                color: "black"
                Binding { target: Motion; property: "reduced"; value: true }
                ActivityIndicator {
                    objectName: "indicator"
                    x: 40; y: 40; width: 96; height: 96
                    color: "lime"
                    running: true
                }
            }
        )");
        QVERIFY(scene.isReady());
        auto *ring = scene.find(u"indicator"_s)->findChild<IndicatorRing *>();
        QVERIFY(ring);
        QCOMPARE(ring->dots(), 8);

        QList<QPoint> places;
        // Places are window points, fixed for the whole test. Turning the ring changes which
        // brightness stands at a place, not the places themselves.
        for (int index = 0; index < ring->dots(); ++index)
            places.append(ring->mapToScene(ring->dotCentre(index)).toPoint());
        const auto greenAt = [&](const QImage &frame, int index) { return frame.pixelColor(places[index]); };
        const QImage frame = scene.view().grabWindow();
        int previous = 0;
        for (int index = 0; index < ring->dots(); ++index) {
            const QColor dot = greenAt(frame, index);
            // Lime on black is pure green at any opacity, so red and blue stay 0 and the green
            // value alone tells how faint a dot is.
            QCOMPARE(dot.red(), 0);
            QCOMPARE(dot.blue(), 0);
            // Starting from 0, this also requires the faintest dot to be visible.
            QVERIFY2(dot.green() > previous,
                qPrintable(u"dot %1: green %2 after %3"_s.arg(index).arg(dot.green()).arg(previous)));
            previous = dot.green();
        }
        // `previous` now holds the last dot's green, the brightest, which must be close to the
        // full 255.
        QVERIFY(previous > 250);
        QCOMPARE(frame.pixelColor(ring->mapToScene({ ring->width() / 2, ring->height() / 2 }).toPoint()),
            QColor(Qt::black));

        // A step on, the brightest dot stands where the faintest was.
        ring->setProperty("step", 1);
        // Each retry grabs a new frame, because the turned ring appears only after the window has
        // drawn again. `previous` is still the brightest value of the first frame.
        QTRY_COMPARE(greenAt(scene.view().grabWindow(), 0).green(), previous);
        // The faintest dot has moved on to place 1, so that place is now well below the brightest.
        QVERIFY(greenAt(scene.view().grabWindow(), 1).green() < previous / 2);
    }

    void backgroundCloudsStartWhereTheScreenSays_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<double>("offset"); // of the cloud layer from its centred position
        QTest::addColumn<bool>("drifts");
        QTest::newRow("phone") << QSize(375, 812) << -30.0 << true;
        QTest::newRow("short phone") << QSize(375, 667) << -10.0 << true;
        QTest::newRow("wide window") << QSize(1280, 1000) << -30.0 << true;
        QTest::newRow("tablet") << QSize(900, 1200) << 0.0 << false;
    }

    void backgroundCloudsStartWhereTheScreenSays()
    {
        QFETCH(QSize, screen);
        QFETCH(double, offset);
        QFETCH(bool, drifts);
        Scene scene(R"(
            NightSky {
                width: 100; height: 100
            }
        )",
            screen);
        QVERIFY(scene.isReady());
        // The sky is the scene's root, which find() would not reach.
        QQuickItem *sky = scene.root();
        // Replaces the 100 x 100 written in the QML, so the sky has to place its clouds anew for
        // the tested screen.
        sky->setSize(screen);
        // The night starts faint and is checked again at the end, where it must have passed 0.5;
        // together the two checks show that it fades in.
        QCOMPARE(sky->property("nightOpacity").toDouble() < 0.45, true);
        QCOMPARE(sky->property("starOpacity").toDouble(), 0.2);
        QCOMPARE(sky->property("cloudY").toDouble(), -100.0);

        // The clouds are never narrower than the window.
        const double factor = ScreenScale::factor(QSizeF(screen));
        // Tablets size the clouds by another rule than phones and wide windows; both are held to
        // at least the window's width.
        const double cloudWidth = ScreenScale::isTablet(QSizeF(screen))
            ? std::max(double(screen.width()), factor * 533 * 683 / 542)
            : std::max(double(screen.width()), factor * 683);
        // Zero or negative, since the clouds are at least as wide as the window. With a factor of
        // 1 on a 375-point phone it is (375 - 683) / 2 = -154, so an offset of -30 starts them at
        // -184.
        const double centred = (screen.width() - cloudWidth) / 2;
        const double start = sky->property("cloudX").toDouble() - centred;
        // The drift may already be under way when this is read, so anything less than a point off
        // is accepted.
        QVERIFY2(qAbs(start - offset) < 1.0, qPrintable(QString::number(start)));
        if (drifts) {
            QTRY_VERIFY(sky->property("cloudX").toDouble() - centred > offset + 2);
        } else {
            // Waiting for the offset to move first gives the next check its meaning: before that,
            // clouds standing still would prove nothing.
            QTRY_VERIFY(sky->property("cloudOffset").toDouble() > -28); // the drift runs ...
            QCOMPARE(sky->property("cloudX").toDouble(), centred); // ... but the tablet clouds stay put
        }
        QTRY_VERIFY(sky->property("nightOpacity").toDouble() > 0.5);
    }
};

QTEST_MAIN(TestSharedControls)
#include "tst_sharedcontrols.moc"
