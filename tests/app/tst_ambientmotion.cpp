#include "preferences/AppSettings.h"
#include "streaks/ImageManager.h"
#include "support/AccessibleTree.h"
#include "support/AppWindow.h"
#include "support/FakeSettingsPortal.h"
#include "support/PrivateBus.h"
#include "support/QuickInput.h"
#include "ui/FontRegistry.h"
#include "ui/IndicatorRing.h"

#include <QJsonArray>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlExpression>
#include <QQuickItem>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(VelmoPlugin)

using namespace Qt::StringLiterals;

namespace {

// The sample content when the test runner has it, else the backend's minimal one.
QString content(const QTemporaryDir &fallback)
{
    const QString sample = qEnvironmentVariable("VELMO_SAMPLE_CONTENT");
    return !sample.isEmpty() && QFile::exists(sample + u"/catalogue.json"_s) ? sample : fallback.path();
}

void collectSkies(QQuickItem *item, QList<QQuickItem *> &skies)
{
    if (QByteArray(item->metaObject()->className()).startsWith("NightSky"))
        skies.append(item);
    for (QQuickItem *child : item->childItems())
        collectSkies(child, skies);
}

// Every night sky in the window, shown or not.
QList<QQuickItem *> skies(QQuickWindow *window)
{
    QList<QQuickItem *> found;
    collectSkies(window->contentItem(), found);
    return found;
}

// How many of the window's skies move now.
qsizetype movingSkies(QQuickWindow *window)
{
    const QList<QQuickItem *> all = skies(window);
    return std::count_if(
        all.cbegin(), all.cend(), [](QQuickItem *sky) { return sky->property("moving").toBool(); });
}

// A catalogue of every type whose artwork lives where nothing answers, as for a
// listener offline: every card keeps its progress indicator.
bool writeCatalogueWithUnreachableArtwork(const QString &folder)
{
    const QStringList types { u"Stories"_s, u"Music"_s, u"Meditation"_s };
    QJsonArray data;
    for (int type = 1; type <= types.size(); ++type) {
        QJsonArray items;
        for (int item = 1; item <= 4; ++item) {
            const int id = type * 100 + item;
            items.append(QJsonObject {
                { u"id"_s, id },
                { u"sort_id"_s, item },
                { u"title"_s, u"Night %1"_s.arg(id) },
                { u"image"_s, u"http://127.0.0.1:9/art/%1.jpg"_s.arg(id) },
                { u"male_audio_url"_s, u"http://127.0.0.1:9/audio/%1.mp3"_s.arg(id) },
                { u"male_duration"_s, u"10:00"_s },
            });
        }
        const QJsonObject category { { u"id"_s, type * 10 }, { u"title"_s, types[type - 1] + u" to rest"_s },
            { u"image"_s, u"http://127.0.0.1:9/art/category-%1.png"_s.arg(type) }, { u"rank"_s, 1 } };
        data.append(QJsonObject {
            { u"type_id"_s, type },
            { u"type_name"_s, types[type - 1] },
            { u"categories"_s,
                QJsonArray { QJsonObject { { u"category"_s, category }, { u"audio_stories"_s, items } } } },
        });
    }
    QFile file(folder + u"/catalogue.json"_s);
    return file.open(QIODevice::WriteOnly)
        && file.write(QJsonDocument(QJsonObject { { u"status"_s, true }, { u"data"_s, data } }).toJson()) > 0;
}

void collectIndicators(QQuickItem *item, QList<QQuickItem *> &indicators)
{
    if (QByteArray(item->metaObject()->className()).startsWith("ActivityIndicator"))
        indicators.append(item);
    for (QQuickItem *child : item->childItems())
        collectIndicators(child, indicators);
}

// The progress indicators the window shows inside its frame.
QList<QQuickItem *> shownIndicators(QQuickWindow *window)
{
    QList<QQuickItem *> all;
    collectIndicators(window->contentItem(), all);
    QList<QQuickItem *> shown;
    const QRectF frame(QPointF(0, 0), window->size());
    for (QQuickItem *indicator : all) {
        if (AccessibleTree::shown(indicator)
            && frame.contains(
                indicator->mapToScene(QPointF(indicator->width() / 2, indicator->height() / 2))))
            shown.append(indicator);
    }
    return shown;
}

// Where the indicator's brightest dot is drawn now, in the window.
QPointF brightestDot(QQuickItem *indicator)
{
    const auto *ring = indicator->findChild<IndicatorRing *>();
    if (!ring)
        return {};
    return ring->mapToScene(ring->dotCentre(ring->dots() - 1));
}

// The frames the window draws in the next second.
qsizetype framesInASecond(QQuickWindow *window)
{
    QSignalSpy swapped(window, &QQuickWindow::frameSwapped);
    QTest::qWait(1000);
    return swapped.count();
}

// Whether the window stops drawing for half a second within ten.
// The share pictures' maker of the screen under `item`, if any.
ImageManager *imageManagerUnder(QQuickItem *item)
{
    if (auto *found = item->findChild<ImageManager *>(QString(), Qt::FindDirectChildrenOnly))
        return found;
    for (QQuickItem *child : item->childItems())
        if (ImageManager *found = imageManagerUnder(child))
            return found;
    return nullptr;
}

bool fallsQuiet(QQuickWindow *window)
{
    QSignalSpy swapped(window, &QQuickWindow::frameSwapped);
    for (int waited = 0; waited < 10'000; waited += 500) {
        swapped.clear();
        QTest::qWait(500);
        if (swapped.isEmpty())
            return true;
    }
    return false;
}

// The text item showing exactly `text` under `item`, if any.
QQuickItem *findText(QQuickItem *item, const QString &text)
{
    if (item->inherits("QQuickText") && item->property("text").toString() == text)
        return item;
    for (QQuickItem *child : item->childItems())
        if (QQuickItem *found = findText(child, text))
            return found;
    return nullptr;
}

QQuickItem *findButton(QQuickItem *item)
{
    if (item->inherits("QQuickAbstractButton"))
        return item;
    for (QQuickItem *child : item->childItems())
        if (QQuickItem *found = findButton(child))
            return found;
    return nullptr;
}

} // namespace

class TestAmbientMotion : public QObject {
    Q_OBJECT

public:
    // Whether the shared ambient clock of the window's skies ticks, as Main.qml reads it.
    static bool motionRuns(AppWindow &window)
    {
        QObject *root = window.window();
        QQmlExpression expression(qmlContext(root), root, u"Motion.running"_s);
        const QVariant running = expression.evaluate();
        if (expression.hasError())
            qWarning() << expression.error();
        return running.toBool();
    }

private slots:
    void initTestCase() { FontRegistry::registerBundledFonts(); }

    // Home's sky moves: its values change step by step while the window shows.
    void theSkyMovesOnHome()
    {
        QTemporaryDir folder;
        AppWindow window;
        QString error;
        QVERIFY2(window.start(content(folder), {}, &error), qPrintable(error));
        QTRY_VERIFY(movingSkies(window.window()) > 0);
        QVERIFY(motionRuns(window));
        QQuickItem *sky = skies(window.window()).constLast();
        QVERIFY(sky->property("moving").toBool());
        const qreal night = sky->property("nightOpacity").toReal();
        QTRY_VERIFY(sky->property("nightOpacity").toReal() != night);
    }

    // The listener's "Reduce motion", stored from an earlier launch, holds the sky
    // from the first frame.
    void aStoredReduceMotionHoldsTheSkyFromTheStart()
    {
        QTemporaryDir folder;
        AppWindow window;
        QString error;
        QVERIFY2(window.start(
                     content(folder), [](Preferences &stored) { stored.setBool(u"reduceMotion"_s, true); },
                     &error),
            qPrintable(error));
        QVERIFY(!skies(window.window()).isEmpty());
        QCOMPARE(movingSkies(window.window()), 0);
        QVERIFY(!motionRuns(window));
    }

    // Settings → "Reduce motion", by real taps: the sky stops, and starts again when
    // it is turned off; the choice is stored.
    void reduceMotionInSettingsStopsTheSky()
    {
        QTemporaryDir folder;
        AppWindow window;
        QString error;
        QVERIFY2(window.start(content(folder), {}, &error), qPrintable(error));
        QQuickWindow *shown = window.window();
        QTRY_VERIFY(movingSkies(shown) > 0);

        // The tab bar's "Settings" (the only text saying so on Home).
        QQuickItem *settingsTab = findText(shown->contentItem(), u"Settings"_s);
        QVERIFY(settingsTab);
        QuickInput::tap(shown, settingsTab);
        QQuickItem *row = nullptr;
        QTRY_VERIFY((row = QuickInput::findNamed(shown->contentItem(), u"reduceMotionToggle"_s)));
        QQuickItem *toggle = findButton(row);
        QVERIFY(toggle);
        QTRY_VERIFY(toggle->isVisible() && toggle->isEnabled());
        QVERIFY(!toggle->property("checked").toBool());
        QVERIFY(movingSkies(shown) > 0);

        QuickInput::click(shown, toggle);
        QTRY_COMPARE(movingSkies(shown), 0);
        QVERIFY(!motionRuns(window));
        QVERIFY(toggle->property("checked").toBool());
        QVERIFY(window.app().preferences().boolean(u"reduceMotion"_s, false));

        QuickInput::click(shown, toggle);
        QTRY_VERIFY(movingSkies(shown) > 0);
        QVERIFY(motionRuns(window));
        QVERIFY(!window.app().preferences().boolean(u"reduceMotion"_s, true));
    }

    void nothingMovesWhileTheWindowIsAway_data()
    {
        QTest::addColumn<bool>("minimise");
        QTest::newRow("hidden") << false;
        QTest::newRow("minimised") << true;
    }

    // A hidden or minimised window moves no sky; shown again, it moves.
    void nothingMovesWhileTheWindowIsAway()
    {
        QFETCH(bool, minimise);
        QTemporaryDir folder;
        AppWindow window;
        QString error;
        QVERIFY2(window.start(content(folder), {}, &error), qPrintable(error));
        QQuickWindow *shown = window.window();
        QTRY_VERIFY(movingSkies(shown) > 0);

        if (minimise)
            shown->showMinimized();
        else
            shown->hide();
        QTRY_COMPARE(movingSkies(shown), 0);
        QVERIFY(!motionRuns(window));

        shown->showNormal();
        QTRY_VERIFY(movingSkies(shown) > 0);
        QVERIFY(motionRuns(window));
    }

    // The desktop asking for less motion holds the sky as the listener's setting
    // does, once the portal has answered, and lets it move again when it stops asking.
    void theDesktopsReducedMotionHoldsTheSky()
    {
        // The portal on the session bus the app uses (the test runner's own), on a
        // connection of its own.
        const QString connectionName = u"fake-settings-portal"_s;
        QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, connectionName);
        auto disconnect = qScopeGuard([&] { QDBusConnection::disconnectFromBus(connectionName); });
        if (!bus.isConnected())
            QSKIP("no session bus");
        FakeSettingsPortal portal(FakeSettingsPortal::Version::Two, uint(1));
        QVERIFY(PrivateBus::publish(bus, FakeSettingsPortal::service, FakeSettingsPortal::path, &portal));

        QTemporaryDir folder;
        AppWindow window;
        QString error;
        QVERIFY2(window.start(content(folder), {}, &error), qPrintable(error));
        QQuickWindow *shown = window.window();
        // Velmo asked (tests running beside this one on the runner's bus may ask too).
        QTRY_COMPARE(portal.readers.count(QDBusConnection::sessionBus().baseService()), 1);
        QTRY_VERIFY(!skies(shown).isEmpty());
        PrivateBus::flush(bus);
        PrivateBus::flush(QDBusConnection::sessionBus());
        QCOMPARE(movingSkies(shown), 0);
        QVERIFY(!motionRuns(window));

        portal.changeSetting(bus, FakeSettingsPortal::appearance, FakeSettingsPortal::reducedMotion, uint(0));
        QTRY_VERIFY(movingSkies(shown) > 0);
        QVERIFY(motionRuns(window));
        // The listener's own choice is untouched.
        QVERIFY(!window.app().settings().reduceMotion());
    }

    // Artwork that cannot be fetched keeps its progress indicator, shown, named for
    // readers and turning; the indicators step on the sky's clock, so the idle window
    // draws a few frames a second, not one per display refresh.
    void indicatorsTurnCalmlyWhereArtworkCannotBeFetched()
    {
        QTemporaryDir content;
        QVERIFY(writeCatalogueWithUnreachableArtwork(content.path()));
        AppWindow window;
        QString error;
        QVERIFY2(window.start(content.path(), {}, &error), qPrintable(error));
        QQuickWindow *shown = window.window();
        QTRY_VERIFY(shownIndicators(shown).size() >= 3);
        for (QQuickItem *indicator : shownIndicators(shown)) {
            QCOMPARE(AccessibleTree::role(indicator), QAccessible::ProgressBar);
            QCOMPARE(AccessibleTree::name(indicator), u"Loading"_s);
        }
        QVERIFY(motionRuns(window));

        // Past the first layout and the failed requests: only the motion draws.
        QTest::qWait(1500);
        const qsizetype frames = framesInASecond(shown);
        QVERIFY2(frames > 0 && frames <= 15, qPrintable(u"%1 frames in a second"_s.arg(frames)));
        QQuickItem *indicator = shownIndicators(shown).constFirst();
        const QPointF before = brightestDot(indicator);
        QTRY_VERIFY(brightestDot(indicator) != before);
    }

    void indicatorsStandStill_data()
    {
        QTest::addColumn<QString>("why");
        QTest::newRow("reduce motion") << u"reduce motion"_s;
        QTest::newRow("hidden") << u"hidden"_s;
        QTest::newRow("minimised") << u"minimised"_s;
    }

    // With "Reduce motion" the indicators still show, standing, and nothing draws;
    // a hidden or minimised window draws nothing and its clock stops until it shows.
    void indicatorsStandStill()
    {
        QFETCH(QString, why);
        const bool reduced = why == u"reduce motion"_s;
        QTemporaryDir content;
        QVERIFY(writeCatalogueWithUnreachableArtwork(content.path()));
        AppWindow window;
        QString error;
        QVERIFY2(window.start(
                     content.path(),
                     [reduced](Preferences &stored) { stored.setBool(u"reduceMotion"_s, reduced); }, &error),
            qPrintable(error));
        QQuickWindow *shown = window.window();
        QTRY_VERIFY(shownIndicators(shown).size() >= 3);
        QQuickItem *indicator = shownIndicators(shown).constFirst();
        QCOMPARE(AccessibleTree::name(indicator), u"Loading"_s);

        if (why == u"hidden"_s)
            shown->hide();
        else if (why == u"minimised"_s)
            shown->showMinimized();
        QTRY_VERIFY(!motionRuns(window));
        // Past the first layout, the failed requests and the share picture Home
        // makes a second after it appears, the window falls quiet.
        ImageManager *shareImages = imageManagerUnder(shown->contentItem());
        QVERIFY(shareImages);
        QTRY_VERIFY(shareImages->imageShareTransferableValue().isValid());
        QVERIFY(fallsQuiet(shown));
        const QPointF standing = brightestDot(indicator);
        QCOMPARE(framesInASecond(shown), 0);
        QCOMPARE(brightestDot(indicator), standing);
        if (reduced) {
            QVERIFY(shownIndicators(shown).contains(indicator));
            return;
        }

        shown->showNormal();
        QTRY_VERIFY(motionRuns(window));
        QTRY_VERIFY(brightestDot(indicator) != standing);
    }
};

QTEST_MAIN(TestAmbientMotion)
#include "tst_ambientmotion.moc"
