#include "support/AppWindow.h"
#include "support/QuickInput.h"
#include "support/SampleContent.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusReply>
#include <QGuiApplication>
#include <QProcess>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>
#include <unistd.h>
#include <vector>

Q_IMPORT_QML_PLUGIN(VelmoPlugin)

using namespace Qt::StringLiterals;

// The real window as a screen reader on the desktop reads it: Qt's AT-SPI bridge
// on, the accessibility bus of this (private) session, and a separate pyatspi
// client that looks for the player's play button by its name.
class TestAtSpi : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (QGuiApplication::platformName() != u"xcb"_s)
            QSKIP("Qt's accessibility bridge needs a desktop platform (xcb); no X server could be had");
        const QString content = sampleContentFolder();
        if (content.isEmpty())
            QSKIP("no generated sample content (VELMO_SAMPLE_CONTENT)");
        // The accessibility bus is started on demand by the session bus.
        QDBusConnection session = QDBusConnection::sessionBus();
        if (!session.isConnected())
            QSKIP("no session bus");
        QDBusConnectionInterface *bus = session.interface();
        if (!bus->isServiceRegistered(u"org.a11y.Bus"_s).value()) {
            const QDBusReply<void> started = bus->startService(u"org.a11y.Bus"_s);
            if (!started.isValid())
                QSKIP(qPrintable(u"the accessibility bus cannot start: "_s + started.error().message()));
        }
        QString error;
        QVERIFY2(m_app.start(content, &ComposedWindow::skipOnboarding, &error), qPrintable(error));
        QTRY_VERIFY_WITH_TIMEOUT(m_app.app().homeViewModel().sleepStories().size() > 0, 15'000);
        m_app.window()->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(m_app.window()));
    }

    void aScreenReaderFindsThePlayButtonByName()
    {
        // The player, opened from Home with the keyboard.
        QQuickItem *play = nullptr;
        for (int step = 0; step < 200 && !play; ++step) {
            QTest::keyClick(m_app.window(), Qt::Key_Tab);
            QQuickItem *focused = m_app.window()->activeFocusItem();
            if (focused && focused->property("audioStory").isValid()) {
                QTest::keyClick(m_app.window(), Qt::Key_Return);
                QTRY_VERIFY(
                    play = QuickInput::findNamed(m_app.window()->contentItem(), u"playPauseButton"_s));
            }
        }
        QVERIFY(play);

        QProcess reader;
        reader.start(QStringLiteral(VELMO_DEBIAN_PYTHON),
            { QStringLiteral(ATSPI_FIND_BUTTON),
                QCoreApplication::applicationName() + u',' + QGuiApplication::applicationDisplayName(),
                u"Play"_s, u"Pause"_s });
        QVERIFY(reader.waitForStarted());
        // The event loop keeps running while the reader asks: this process answers it.
        QSignalSpy finished(&reader, &QProcess::finished);
        QVERIFY(finished.wait(30'000));
        const QByteArray said = reader.readAllStandardOutput() + reader.readAllStandardError();
        if (reader.exitCode() == 77)
            QSKIP(qPrintable(u"no AT-SPI to ask: "_s + QString::fromUtf8(said)));
        QVERIFY2(reader.exitCode() == 0, said.constData());
        QVERIFY2(said.startsWith("found: P"), said.constData());
    }

private:
    AppWindow m_app;
};

int main(int argc, char *argv[])
{
    // Qt's bridge reports to AT-SPI only when told a reader listens.
    qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
    // The bridge comes with a desktop platform, not with the offscreen one: the test
    // runs itself again on a private X server.
    const char *xvfbRun = "/usr/bin/xvfb-run";
    if (qgetenv("QT_QPA_PLATFORM") != "xcb" && QFile::exists(QString::fromLatin1(xvfbRun))) {
        qputenv("QT_QPA_PLATFORM", "xcb");
        std::vector<char *> arguments { const_cast<char *>(xvfbRun), const_cast<char *>("-a") };
        arguments.insert(arguments.end(), argv, argv + argc);
        arguments.push_back(nullptr);
        execv(xvfbRun, arguments.data());
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    TestAtSpi test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_atspi.moc"
