#include "app/HushdeckApp.h"
#include "platform/paths/DataDirectory.h"
#include "platform/system/ApplicationActivation.h"
#include "support/PrivateBus.h"

#include <QDBusConnectionInterface>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

using namespace Qt::StringLiterals;

// The real `velmo` program as a desktop starts it: what its console shows a pipe,
// and what a second start over the same data folder does.
class TestVelmoProcess : public QObject {
    Q_OBJECT

    std::unique_ptr<PrivateBus> m_bus;

    // `velmo` over `dataFolder` on the private bus, offscreen, with nothing to fetch
    // from: the backend address is a closed port.
    void startVelmo(QProcess &velmo, const QString &dataFolder, const QString &loggingRules = {}) const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"DBUS_SESSION_BUS_ADDRESS"_s, m_bus->address());
        environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
        // Tells a debug message from a console line.
        environment.insert(u"QT_MESSAGE_PATTERN"_s, u"%{if-debug}debug %{category}: %{endif}%{message}"_s);
        environment.remove(u"QT_LOGGING_RULES"_s);
        environment.remove(u"QT_LOGGING_CONF"_s);
        if (!loggingRules.isEmpty())
            environment.insert(u"QT_LOGGING_RULES"_s, loggingRules);
        velmo.setProcessEnvironment(environment);
        velmo.start(QStringLiteral(VELMO_BINARY),
            { u"--data-dir"_s, dataFolder, u"--backend"_s, u"http://127.0.0.1:9"_s });
    }

    static void stop(QProcess &velmo)
    {
        velmo.terminate();
        if (!velmo.waitForFinished(10'000))
            velmo.kill();
        velmo.waitForFinished();
    }

    // Reads stderr lines until `wanted` arrives or the process ends; every line read.
    static QStringList readUntil(QProcess &velmo, const QString &wanted)
    {
        QStringList lines;
        while (!lines.contains(wanted)) {
            if (!velmo.canReadLine() && !velmo.waitForReadyRead(20'000) && !velmo.canReadLine())
                break;
            while (velmo.canReadLine())
                lines << QString::fromUtf8(velmo.readLine()).chopped(1);
        }
        return lines;
    }

private slots:
    void initTestCase()
    {
        m_bus = PrivateBus::startForTestCase();
        if (!m_bus)
            return;
    }

    // A console line reaches a pipe when it is written, not when the program ends.
    void consoleLinesReachAPipeAsTheyHappen()
    {
        QTemporaryDir data;
        QProcess velmo;
        velmo.setReadChannel(QProcess::StandardError);
        startVelmo(velmo, data.path());
        const QString launched = u"✅ Social app events client initialised"_s;
        const QStringList lines = readUntil(velmo, launched);
        const bool running = velmo.state() == QProcess::Running;
        stop(velmo);
        QVERIFY2(lines.contains(launched), qPrintable(lines.join(u'\n')));
        QVERIFY2(running, "the line came only when the program ended");
    }

    void debugMessagesAreOffUnlessAsked_data()
    {
        QTest::addColumn<QString>("rules");
        QTest::addColumn<bool>("debugShown");
        QTest::newRow("no rules") << QString() << false;
        QTest::newRow("rules turn Velmo's on") << u"velmo.*.debug=true"_s << true;
        QTest::newRow("rules about others") << u"qt.qpa.*.debug=false"_s << false;
    }

    void debugMessagesAreOffUnlessAsked()
    {
        QFETCH(QString, rules);
        QFETCH(bool, debugShown);
        QTemporaryDir data;
        QProcess velmo;
        velmo.setReadChannel(QProcess::StandardError);
        startVelmo(velmo, data.path(), rules);
        // The attribution client writes debug messages as it starts, before this line.
        const QString launched = u"✅ Social app events client initialised"_s;
        const QStringList lines = readUntil(velmo, launched);
        stop(velmo);
        QVERIFY2(lines.contains(launched), qPrintable(lines.join(u'\n')));
        const QStringList debug = lines.filter(QRegularExpression(u"^debug velmo\\."_s));
        QVERIFY2(debug.isEmpty() != debugShown, qPrintable(lines.join(u'\n')));
    }

    void eachDataFolderHasItsOwnName()
    {
        const QString home = u"/home/ann/.local/share/velmo"_s;
        QCOMPARE(ApplicationActivation::serviceNameFor(home, home), u"app.velmo.Velmo"_s);
        const QString demo = ApplicationActivation::serviceNameFor(u"/tmp/demo"_s, home);
        const QString other = ApplicationActivation::serviceNameFor(u"/tmp/demo2"_s, home);
        QVERIFY(demo != other);
        // A name the bus accepts.
        QVERIFY(
            QRegularExpression(u"^app\\.velmo\\.Velmo\\.[A-Za-z_][A-Za-z0-9_]*$"_s).match(demo).hasMatch());
        QVERIFY(demo.size() <= 255);
    }

    // The second start asks the first to show its window and leaves; the first
    // window, hidden until then, is shown.
    void aSecondStartRaisesTheFirstWindow()
    {
        QTemporaryDir data;
        const DataDirectory folder(data.path());
        QDBusConnection first = m_bus->connect(u"first-velmo"_s);
        ApplicationActivation activation(first,
            ApplicationActivation::serviceNameFor(
                folder.root(), DataDirectory(DataDirectory::defaultRoot()).root()));
        QCOMPARE(activation.claim(), ApplicationActivation::Claim::Owned);
        HushdeckApp::Settings settings;
        settings.dataDirectory = folder.root();
        settings.backendBaseUrl = u"http://127.0.0.1:9"_s;
        settings.activation = &activation;
        QString error;
        const auto app = HushdeckApp::create(settings, &error);
        QVERIFY2(app, qPrintable(error));
        QWindow window;
        window.resize(200, 300);
        app->setWindow(&window);
        QVERIFY(!window.isVisible());

        QProcess second;
        second.setProcessChannelMode(QProcess::MergedChannels);
        startVelmo(second, data.path());
        // The first answers from this event loop while the second waits.
        QTRY_VERIFY_WITH_TIMEOUT(second.state() == QProcess::NotRunning, 30'000);
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QVERIFY2(second.exitCode() == 0, second.readAll().constData());
        QVERIFY(window.isVisible());
        // The first keeps answering for the folder.
        QVERIFY(first.interface()->isServiceRegistered(activation.serviceName()));
        m_bus->disconnect(u"first-velmo"_s);
    }
};

QTEST_MAIN(TestVelmoProcess)
#include "tst_velmoprocess.moc"
