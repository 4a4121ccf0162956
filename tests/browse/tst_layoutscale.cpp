/*
 * Checks ScreenScale, which turns a window size into one scale factor for the whole UI, measured
 * against a 375x812 design frame. The first tests compare the factor and the device flags at fixed
 * sizes, then walk between sizes to look for jumps. The others go through an instance: without a
 * window, following a real QWindow, and read by QML bindings. The size enters through the
 * constructor's fallback, setWindow() or setScreenSize(), and every check reads back values
 * derived from it.
 */
#include "ui/ScreenScale.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>
#include <QtQml/qqmlextensionplugin.h>

// The plugin is linked in statically, so it has to be imported by name; the `import Velmo` in the
// QML test below relies on it.
Q_IMPORT_QML_PLUGIN(VelmoPlugin)

using namespace Qt::StringLiterals;

class TestLayoutScale : public QObject {
    Q_OBJECT

private slots:
    void formulas_data()
    {
        QTest::addColumn<QSizeF>("screen");
        QTest::addColumn<bool>("tablet");
        QTest::addColumn<bool>("shortPhone");
        // The expected factor is the smaller of width / 375 and height / 812, capped at 1.4. For
        // 390x844 the sides give 1.04 and about 1.0394, so that row expects the height's ratio.
        QTest::addColumn<double>("factor");

        // design frame: every design value is its own size
        QTest::newRow("375x812 design frame") << QSizeF(375, 812) << false << false << 1.0;
        // the narrower side of the frame decides
        QTest::newRow("390x844 default window") << QSizeF(390, 844) << false << false << 844 / 812.0;
        QTest::newRow("375x667 short phone") << QSizeF(375, 667) << false << true << 667 / 812.0;
        QTest::newRow("360x640 smallest window") << QSizeF(360, 640) << false << true << 640 / 812.0;
        QTest::newRow("414x896 tall phone") << QSizeF(414, 896) << false << false << 896 / 812.0;
        QTest::newRow("768x1024 tablet") << QSizeF(768, 1024) << false << false << 1024 / 812.0;
        QTest::newRow("1280x1000 desktop window") << QSizeF(1280, 1000) << false << false << 1000 / 812.0;
        // The width alone would give 3.41, the height gives 0.862. The height decides, and the
        // window counts as a short phone although it is 1280 wide.
        QTest::newRow("1280x700 wide and short") << QSizeF(1280, 700) << false << true << 700 / 812.0;
        QTest::newRow("600x600 square") << QSizeF(600, 600) << false << true << 600 / 812.0;
        // clamped: text and controls stop growing at the tablet sizes
        QTest::newRow("1024x1366 large tablet") << QSizeF(1024, 1366) << true << false << 1.4;
        QTest::newRow("2560x1600 large monitor") << QSizeF(2560, 1600) << true << false << 1.4;
        // 1.4 times the frame is 525 x 1136.8, so this size clears the limit on both sides and is
        // a tablet. In the next row the width of 520 reaches only 1.387, which is enough to lose
        // the tablet flag.
        QTest::newRow("526x1137 just holds the largest frame") << QSizeF(526, 1137) << true << false << 1.4;
        QTest::newRow("520x1137 just too narrow") << QSizeF(520, 1137) << false << false << 520 / 375.0;
    }

    void formulas()
    {
        QFETCH(QSizeF, screen);
        QFETCH(bool, tablet);
        QFETCH(bool, shortPhone);
        QFETCH(double, factor);

        ScreenScale scale(nullptr);
        scale.setScreenSize(screen);
        QCOMPARE(scale.isPadDevice(), tablet);
        QCOMPARE(scale.isShortPhone(), shortPhone);
        // Both sides are rounded to whole millionths and compared as integers, so the last bits of
        // the division don't matter.
        QCOMPARE(qRound(scale.factor() * 1e6), qRound(factor * 1e6));
        // The static helper must agree with the instance: 100 units scaled and multiplied by 1e4
        // have the same precision as the factor times 1e6.
        QCOMPARE(qRound(ScreenScale::scaled(screen, 100) * 1e4), qRound(factor * 100 * 1e4));
    }

    // The scale grows with the window without a jump anywhere: no size a window
    // passes through on its way from phone to monitor makes text leap.
    void growsSmoothlyUpToTheClamp_data()
    {
        QTest::addColumn<QSizeF>("from");
        QTest::addColumn<QSizeF>("to");

        // The width gains 1240 in 400 steps, 3.1 a step. That is at most 3.1 / 375 = 0.0083 of
        // scale, just under the 4.0 / 400 = 0.01 allowed below; a longer walk needs more steps.
        QTest::newRow("a phone widened") << QSizeF(360, 800) << QSizeF(1600, 800);
        QTest::newRow("a phone made taller") << QSizeF(600, 640) << QSizeF(600, 1400);
        QTest::newRow("both together") << QSizeF(360, 640) << QSizeF(1600, 1400);
    }

    void growsSmoothlyUpToTheClamp()
    {
        QFETCH(QSizeF, from);
        QFETCH(QSizeF, to);

        const int steps = 400;
        qreal previous = ScreenScale::factor(from);
        for (int step = 1; step <= steps; ++step) {
            const qreal t = qreal(step) / steps;
            const QSizeF screen = from + (to - from) * t;
            const qreal now = ScreenScale::factor(screen);
            // Neither side shrinks on any of these walks, so the factor may stand still, as it
            // does once clamped, but must not drop.
            QVERIFY2(
                now >= previous, qPrintable(u"shrank at %1x%2"_s.arg(screen.width()).arg(screen.height())));
            // A step of the window moves the scale by no more than the step's share of a side.
            QVERIFY2(now - previous <= 4.0 / steps,
                qPrintable(u"jumped at %1x%2"_s.arg(screen.width()).arg(screen.height())));
            QVERIFY(now <= ScreenScale::maximumFactor);
            previous = now;
        }
    }

    void withoutAWindowTheDesignFrameIsTheScreen()
    {
        const ScreenScale scale(nullptr);
        QCOMPARE(scale.screen(), QSizeF(375, 812));
        QCOMPARE(scale.factor(), 1.0);
    }

    void followsTheWindowItIsGiven()
    {
        ScreenScale scale(nullptr);
        // One signal is expected for the whole size, although width and height both differ from
        // the design frame.
        QSignalSpy changed(&scale, &ScreenScale::screenChanged);
        auto window = std::make_unique<QWindow>();
        window->resize(390, 844);
        scale.setWindow(window.get());
        QCOMPARE(scale.screen(), QSizeF(390, 844));
        QCOMPARE(changed.size(), 1);

        window->resize(1280, 1000);
        // The new size may arrive after resize() has returned, so the comparison is retried while
        // events are processed.
        QTRY_COMPARE(scale.screen(), QSizeF(1280, 1000));
        QCOMPARE(scale.factor(), 1000 / 812.0);

        // A closed window leaves the last size in place.
        window.reset();
        QCOMPARE(scale.window(), nullptr);
        QCOMPARE(scale.screen(), QSizeF(1280, 1000));
    }

    void qmlBindingsFollowTheScreen()
    {
        QQmlEngine engine;
        engine.addImportPath(u"qrc:/"_s);
        QQmlComponent component(&engine);
        component.setData(R"(
            import QtQuick
            import Velmo
            Item {
                width: Scaling.scaledWidth(100)
                height: Scaling.scaledHeight(100)
                property real gap: Scaling.scaledSize(60)
                property real text: Scaling.scaledFontSize(16)
                property bool tablet: Scaling.isPadDevice
                property bool shortPhone: Scaling.isShortPhone
            }
        )",
            QUrl(u"qrc:/scaled.qml"_s));
        // Created before a size is set, so the width starts at 100. The item is not created again
        // below: later sizes have to reach it through change notification.
        std::unique_ptr<QObject> item(component.create());
        QVERIFY2(item, qPrintable(component.errorString()));
        QCOMPARE(item->property("width").toDouble(), 100.0);

        auto *scale = ScreenScale::of(&engine);
        QVERIFY(scale);
        // Wide: every helper follows the one factor, so the item stays square.
        scale->setScreenSize({ 1280, 1000 });
        const double factor = 1000 / 812.0;
        QCOMPARE(item->property("width").toDouble(), 100 * factor);
        QCOMPARE(item->property("height").toDouble(), 100 * factor);
        QCOMPARE(item->property("gap").toDouble(), 60 * factor);
        QCOMPARE(item->property("text").toDouble(), 16 * factor);
        QCOMPARE(item->property("tablet").toBool(), false);

        // The sides give 6.83 and 1.97, both above the cap, so 100 becomes 140.
        scale->setScreenSize({ 2560, 1600 });
        QCOMPARE(item->property("width").toDouble(), 140.0);
        QCOMPARE(item->property("height").toDouble(), 140.0);
        QCOMPARE(item->property("tablet").toBool(), true);

        // Going back down must work too: the clamp and the tablet size leave nothing behind, and
        // 100 becomes about 82.1.
        scale->setScreenSize({ 375, 667 });
        QCOMPARE(item->property("shortPhone").toBool(), true);
        QCOMPARE(item->property("width").toDouble(), 100 * 667 / 812.0);
    }
};

QTEST_MAIN(TestLayoutScale)
#include "tst_layoutscale.moc"
