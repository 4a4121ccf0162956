#include "app/WindowPlacement.h"
#include "platform/prefs/Preferences.h"
#include "preferences/AppSettings.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

using namespace Qt::StringLiterals;

class TestWindowPlacement : public QObject {
    Q_OBJECT

private slots:
    // A screen's free area in points is its pixels over the device-pixel ratio, less
    // the panels: the first window shrinks to it, keeping the phone's shape.
    void firstWindowFitsTheScreen_data()
    {
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QRect>("expected");

        QTest::newRow("1280x1024 at 1x, 32-point panel")
            << QRect(0, 0, 1280, 992) << QRect(445, 74, 390, 844);
        QTest::newRow("1280x1024 at 2x, 16-point panel") << QRect(0, 0, 640, 496) << QRect(205, 0, 229, 496);
        QTest::newRow("1920x1080 at 1.5x, panel on top")
            << QRect(0, 24, 1280, 696) << QRect(479, 24, 321, 696);
        QTest::newRow("3840x2160 at 2x") << QRect(0, 0, 1920, 1080) << QRect(765, 118, 390, 844);
        QTest::newRow("second screen to the right")
            << QRect(1920, 0, 1280, 1024) << QRect(2365, 90, 390, 844);
        QTest::newRow("portrait 1080x1920 at 1x") << QRect(0, 0, 1080, 1920) << QRect(345, 538, 390, 844);
    }

    void firstWindowFitsTheScreen()
    {
        QFETCH(QRect, available);
        QFETCH(QRect, expected);

        const QRect first = WindowPlacement::firstGeometry(available);
        QCOMPARE(first, expected);
        QVERIFY(available.contains(first));
        // The smallest window the screen allows is never larger than the first one.
        const QSize smallest = WindowPlacement::smallest(available);
        QCOMPARE(smallest.boundedTo(first.size()), smallest);
        QCOMPARE(smallest.boundedTo(WindowPlacement::minimumSize), smallest);
    }

    void rememberedGeometryIsRestoredOnlyOnAScreen_data()
    {
        QTest::addColumn<QRect>("saved");
        QTest::addColumn<bool>("restored");

        // Two screens side by side, as the listener has them now.
        QTest::newRow("on the first screen") << QRect(100, 80, 500, 900) << true;
        QTest::newRow("on the second screen") << QRect(2000, 50, 400, 800) << true;
        QTest::newRow("filling the first screen") << QRect(0, 0, 1920, 1050) << true;
        QTest::newRow("off every screen") << QRect(5000, 3000, 390, 844) << false;
        QTest::newRow("above the screens") << QRect(100, -900, 390, 844) << false;
        QTest::newRow("across both screens") << QRect(1700, 100, 400, 800) << false;
        QTest::newRow("taller than the screen now") << QRect(0, 0, 390, 1400) << false;
        QTest::newRow("nothing remembered") << QRect() << false;
    }

    void rememberedGeometryIsRestoredOnlyOnAScreen()
    {
        QFETCH(QRect, saved);
        QFETCH(bool, restored);
        const QList<QRect> screens { QRect(0, 0, 1920, 1050), QRect(1920, 0, 1280, 1024) };
        QCOMPARE(WindowPlacement::restorable(saved, screens), restored);
    }

    // Two starts over the same preferences file: the second window opens where the
    // first one was left, unless that place is off every screen.
    void sizeAndPlaceAreRememberedAcrossStarts_data()
    {
        QTest::addColumn<bool>("onScreen");
        QTest::newRow("left on the screen") << true;
        QTest::newRow("left off every screen") << false;
    }

    void sizeAndPlaceAreRememberedAcrossStarts()
    {
        QFETCH(bool, onScreen);
        QTemporaryDir data;
        const QString file = data.filePath(u"preferences.ini"_s);
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        const QRect left = onScreen
            ? QRect(available.topLeft() + QPoint(20, 10), WindowPlacement::smallest(available))
            : QRect(available.right() + 500, 10, 400, 700);
        {
            Preferences preferences(file);
            AppSettings settings(preferences);
            QWindow window;
            WindowPlacement::attach(&window, settings);
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            // Where it opened the first time: on the screen, frame and all.
            QCOMPARE(window.geometry(), WindowPlacement::firstGeometry(available, window.frameMargins()));
            QVERIFY(available.contains(window.frameGeometry()));
            window.setGeometry(left);
            QTRY_COMPARE(window.geometry(), left);
            // Kept once the window stops moving.
            QTRY_COMPARE(settings.windowGeometry(), left);
        }
        {
            Preferences stored(file);
            QCOMPARE(AppSettings(stored).windowGeometry(), left);
        }

        Preferences preferences(file);
        AppSettings settings(preferences);
        QWindow window;
        WindowPlacement::attach(&window, settings);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.geometry(),
            onScreen ? left : WindowPlacement::firstGeometry(available, window.frameMargins()));
        QCOMPARE(window.minimumSize(), WindowPlacement::smallest(available, window.frameMargins()));
    }

    // Maximised when it was closed maximised, and back at the remembered size
    // when the listener restores it.
    void maximisedIsRememberedAcrossStarts()
    {
        QTemporaryDir data;
        const QString file = data.filePath(u"preferences.ini"_s);
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        const QRect normal(available.topLeft() + QPoint(30, 20), WindowPlacement::smallest(available));
        {
            Preferences preferences(file);
            AppSettings settings(preferences);
            settings.setWindowGeometry(normal);
            QWindow window;
            WindowPlacement::attach(&window, settings);
            window.showMaximized();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            QTRY_VERIFY(settings.windowMaximized());
            QCOMPARE(settings.windowGeometry(), normal);
        }

        Preferences preferences(file);
        AppSettings settings(preferences);
        QWindow window;
        WindowPlacement::attach(&window, settings);
        // Made visible as the QML window is (show() would ask for the normal state).
        window.setVisible(true);
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_COMPARE(window.visibility(), QWindow::Maximized);
        window.showNormal();
        QTRY_COMPARE(window.geometry(), normal);
        QTRY_VERIFY(!settings.windowMaximized());
    }
};

QTEST_MAIN(TestWindowPlacement)
#include "tst_windowplacement.moc"
