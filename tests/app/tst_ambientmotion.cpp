#include "preferences/AppSettings.h"
#include "support/AppWindow.h"
#include "support/FakeSettingsPortal.h"
#include "support/PrivateBus.h"
#include "support/QuickInput.h"
#include "ui/FontRegistry.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlExpression>
#include <QQuickItem>
#include <QScopeGuard>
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
};

QTEST_MAIN(TestAmbientMotion)
#include "tst_ambientmotion.moc"
