#include "app/ReminderDelivery.h"
#include "platform/calendar/Calendar.h"
#include "platform/calendar/Clock.h"
#include "platform/notifications/NotificationCenter.h"
#include "platform/paths/DataDirectory.h"
#include "platform/system/ApplicationActivation.h"
#include "support/FakeNotificationServer.h"
#include "support/PrivateBus.h"

#include <QDBusConnectionInterface>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <signal.h>

using namespace Qt::StringLiterals;
using Status = NotificationCenter::AuthorizationStatus;

// `velmo --deliver-reminder`, the real program, as the reminder's timer runs it:
// against a notification server and a session of its own, with what an earlier
// Velmo stored.
class TestReminderDelivery : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<PrivateBus> m_bus;
    std::unique_ptr<QTemporaryDir> m_data;
    FakeNotificationServer m_server;

    // What Velmo keeps after the listener set a daily reminder `minutesAgo` before
    // now (negative: still to come) and answered the permission with `status`.
    void storeReminder(int minutesAgo, Status status)
    {
        const SystemClock clock;
        NotificationCenter center(m_data->filePath(u"notifications.json"_s), clock,
            &NotificationCenter::systemCalendar, QDBusConnection(u"none"_s));
        center.setAuthorizationStatus(Status::Authorized);
        const QTime time = QTime::currentTime().addSecs(-60 * minutesAgo);
        std::optional<QString> error;
        center.add(
            { u"daily_reminder"_s,
                { u"Velmo"_s, u"Your bedtime story is waiting."_s, NotificationContent::Sound::Default },
                { time.hour(), time.minute(), true } },
            [&error](const QString &text) { error = text; });
        QTRY_VERIFY(error.has_value());
        QCOMPARE(*error, QString());
        center.setAuthorizationStatus(status);
    }

    // Starts it over the test's data folder, the session bus being the test's own.
    // No display: the run must not need one.
    void start(QProcess &velmo, const QProcessEnvironment &extra = {},
        const QString &action = u"--deliver-reminder"_s)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"DBUS_SESSION_BUS_ADDRESS"_s, m_bus->address());
        environment.insert(u"XDG_CONFIG_HOME"_s, m_data->filePath(u"config"_s));
        environment.remove(u"DISPLAY"_s);
        environment.remove(u"WAYLAND_DISPLAY"_s);
        environment.remove(u"QT_QPA_PLATFORM"_s);
        environment.insert(extra);
        velmo.setProcessEnvironment(environment);
        velmo.start(QStringLiteral(VELMO_BINARY), { action, u"--data-dir"_s, m_data->path() });
    }

    // For a Velmo with a window: an offscreen display, and a backend never reached.
    static QProcessEnvironment display()
    {
        QProcessEnvironment environment;
        environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
        environment.insert(u"VELMO_BACKEND_URL"_s, u"http://127.0.0.1:9"_s);
        return environment;
    }

    // Waits for its end; its exit code.
    int finish(QProcess &velmo)
    {
        // The fake server answers from this thread: wait without blocking it.
        if (!QTest::qWaitFor([&velmo] { return velmo.state() == QProcess::NotRunning; }, 30'000))
            return -2;
        PrivateBus::flush(m_bus->connect(u"settle"_s));
        m_bus->disconnect(u"settle"_s);
        const QByteArray output = velmo.readAllStandardOutput() + velmo.readAllStandardError();
        if (!output.isEmpty())
            qWarning().noquote() << "velmo said:" << output;
        return velmo.exitStatus() == QProcess::NormalExit ? velmo.exitCode() : -3;
    }

    // Runs it to its end; its exit code.
    int deliver()
    {
        QProcess velmo;
        start(velmo);
        if (!velmo.waitForStarted())
            return -1;
        return finish(velmo);
    }

    // A reminder due now, shown by a run that then waits for the listener.
    void startShown(QProcess &velmo, const QProcessEnvironment &extra = {})
    {
        m_server.closeAtOnce = false;
        storeReminder(0, Status::Authorized);
        start(velmo, extra);
        QTRY_COMPARE_WITH_TIMEOUT(m_server.shown.size(), 1, 30'000);
        QCOMPARE(velmo.state(), QProcess::Running);
    }

    [[nodiscard]] QString instanceName() const
    {
        return ApplicationActivation::serviceNameFor(DataDirectory(m_data->path()).root(), QString());
    }

private slots:
    void initTestCase()
    {
        m_bus = PrivateBus::startForTestCase();
        if (!m_bus)
            return;
        m_bus->serve(u"notifications"_s, u"org.freedesktop.Notifications"_s,
            u"/org/freedesktop/Notifications"_s, &m_server);
    }

    void init()
    {
        m_data = std::make_unique<QTemporaryDir>();
        m_server.shown.clear();
        // The listener dismisses it; the run waits for nothing else.
        m_server.closeAtOnce = true;
    }

    void deliversWhatIsDueOnce_data()
    {
        QTest::addColumn<int>("minutesAgo");
        QTest::addColumn<Status>("status");
        QTest::addColumn<int>("shown");
        QTest::newRow("just now") << 0 << Status::Authorized << 1;
        QTest::newRow("a computer woken 20 minutes late") << 20 << Status::Authorized << 1;
        QTest::newRow("woken 45 minutes late") << 45 << Status::Authorized << 0;
        QTest::newRow("woken the next morning") << 9 * 60 << Status::Authorized << 0;
        QTest::newRow("still to come") << -10 << Status::Authorized << 0;
        QTest::newRow("permission refused") << 0 << Status::Denied << 0;
        QTest::newRow("permission provisional") << 0 << Status::Provisional << 1;
    }

    void deliversWhatIsDueOnce()
    {
        QFETCH(int, minutesAgo);
        QFETCH(Status, status);
        QFETCH(int, shown);
        storeReminder(minutesAgo, status);
        QCOMPARE(deliver(), 0);
        QCOMPARE(m_server.shown.size(), shown);
        if (shown > 0) {
            QCOMPARE(m_server.shown.first().summary, u"Velmo"_s);
            QCOMPARE(m_server.shown.first().appIcon, u"app.velmo.Velmo"_s);
            QCOMPARE(m_server.shown.first().body, u"Your bedtime story is waiting."_s);
            QCOMPARE(m_server.shown.first().hints.value(u"desktop-entry"_s).toString(), u"app.velmo.Velmo"_s);
            const QStringList actions = m_server.shown.first().actions;
            QCOMPARE(actions.size(), 4);
            QCOMPARE(actions.at(0), u"default"_s);
            QCOMPARE(actions.at(2), u"play-daily-pick"_s);
            QCOMPARE(actions.at(3), u"Play tonight's pick"_s);
        }
        // The timer runs it once a day; a second run in the same minute (a restarted
        // timer) does not repeat what the first one showed.
        QCOMPARE(deliver(), 0);
        QCOMPARE(m_server.shown.size(), shown);
    }

    // The running window delivers its own reminders; the timer's run stays quiet.
    void aRunningVelmoDeliversItself()
    {
        storeReminder(0, Status::Authorized);
        QDBusConnection running = m_bus->connect(u"running-velmo"_s);
        // The data folder is not the user's own: its instance has a name of its own.
        const QString root = DataDirectory(m_data->path()).root();
        const QString name = ApplicationActivation::serviceNameFor(root, QString());
        QVERIFY(running.registerService(name));
        // Another folder's Velmo does not count.
        QDBusConnection other = m_bus->connect(u"other-velmo"_s);
        QVERIFY(other.registerService(ApplicationActivation::serviceNameFor(root + u"/other"_s, QString())));
        QCOMPARE(deliver(), 0);
        QCOMPARE(m_server.shown.size(), 0);
        // Closed: the next run delivers.
        QVERIFY(running.unregisterService(name));
        QCOMPARE(deliver(), 0);
        QCOMPARE(m_server.shown.size(), 1);
    }

    // The desktop tells only the run that showed the reminder what the listener
    // chose: it waits, and a Velmo started meanwhile is asked to show the window,
    // or the pick in the player.
    void anActionOpensTheRunningVelmo_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("forwarded");
        QTest::newRow("the reminder clicked") << u"default"_s << QString();
        QTest::newRow("Play tonight's pick") << u"play-daily-pick"_s << u"play-daily-pick"_s;
    }

    void anActionOpensTheRunningVelmo()
    {
        QFETCH(QString, action);
        QFETCH(QString, forwarded);
        QProcess velmo;
        startShown(velmo);
        if (QTest::currentTestFailed())
            return;

        ApplicationActivation running(m_bus->connect(u"running-velmo"_s), instanceName());
        QCOMPARE(running.claim(), ApplicationActivation::Claim::Owned);
        QSignalSpy activated(&running, &ApplicationActivation::activated);
        QSignalSpy actionActivated(&running, &ApplicationActivation::actionActivated);
        m_server.invoke(0, action);
        QCOMPARE(finish(velmo), 0);
        QCOMPARE(activated.size(), forwarded.isEmpty() ? 1 : 0);
        QCOMPARE(actionActivated.size(), forwarded.isEmpty() ? 0 : 1);
        if (!forwarded.isEmpty())
            QCOMPARE(actionActivated.first().first().toString(), forwarded);
        m_bus->disconnect(u"running-velmo"_s);
    }

    // With no Velmo running, the pick's button starts one over the same folder,
    // asked for the pick.
    void anActionStartsVelmo()
    {
        QProcess velmo;
        // The window it starts needs a display; the backend is never reached.
        startShown(velmo, display());
        if (QTest::currentTestFailed())
            return;
        m_server.invoke(0, u"play-daily-pick"_s);
        QCOMPARE(finish(velmo), 0);

        QDBusConnection observer = m_bus->connect(u"observer"_s);
        QTRY_VERIFY_WITH_TIMEOUT(observer.interface()->isServiceRegistered(instanceName()).value(), 30'000);
        const uint pid = observer.interface()->servicePid(instanceName()).value();
        QVERIFY(pid > 0);
        QFile commandLine(u"/proc/%1/cmdline"_s.arg(pid));
        QVERIFY(commandLine.open(QIODevice::ReadOnly));
        const QList<QByteArray> arguments = commandLine.readAll().split('\0');
        // The Velmo it started; it ends here.
        ::kill(pid_t(pid), SIGTERM);
        QVERIFY(arguments.contains("--play-daily-pick"));
        QVERIFY(arguments.contains(QFileInfo(m_data->path()).absoluteFilePath().toLocal8Bit()));
        QTRY_VERIFY_WITH_TIMEOUT(!observer.interface()->isServiceRegistered(instanceName()).value(), 30'000);
        m_bus->disconnect(u"observer"_s);
    }

    // It waits for an answer only so long; nobody answering ends it (a short bound
    // here, an hour in use).
    void waitingEnds()
    {
        m_server.closeAtOnce = false;
        storeReminder(0, Status::Authorized);
        const SystemClock clock;
        const ReminderDelivery::Run run {
            DataDirectory(m_data->path()).root(),
            instanceName(),
            {},
            std::chrono::milliseconds(100),
        };
        QDBusConnection connection = m_bus->connect(u"in-process"_s);
        QCOMPARE(ReminderDelivery::run(run, connection, clock), 0);
        QCOMPARE(m_server.shown.size(), 1);
        m_bus->disconnect(u"in-process"_s);
    }

    // Dismissed, it ends at once.
    void aDismissedReminderEndsTheRun()
    {
        QProcess velmo;
        startShown(velmo);
        if (QTest::currentTestFailed())
            return;
        m_server.close(0);
        QCOMPARE(finish(velmo), 0);
    }

    // Where no systemd runs, the login autostart entry starts a windowless Velmo: it
    // shows the reminder once and stays as the session's one deliverer; the timer's
    // run and a second one started at login leave it to it.
    void aVelmoStartedAtLoginDelivers()
    {
        storeReminder(0, Status::Authorized);
        QProcess background;
        start(background, display(), u"--background"_s);
        QTRY_COMPARE_WITH_TIMEOUT(m_server.shown.size(), 1, 30'000);
        QDBusConnection observer = m_bus->connect(u"observer"_s);
        QTRY_VERIFY_WITH_TIMEOUT(observer.interface()->isServiceRegistered(instanceName()).value(), 30'000);
        QCOMPARE(background.state(), QProcess::Running);

        QCOMPARE(deliver(), 0);
        QProcess second;
        start(second, display(), u"--background"_s);
        QCOMPARE(finish(second), 0);
        QCOMPARE(m_server.shown.size(), 1);

        background.terminate();
        QVERIFY(background.waitForFinished());
        m_bus->disconnect(u"observer"_s);
    }

    void nothingScheduledNothingWritten()
    {
        QCOMPARE(deliver(), 0);
        QCOMPARE(m_server.shown.size(), 0);
        QCOMPARE(QDir(m_data->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    }
};

QTEST_GUILESS_MAIN(TestReminderDelivery)
#include "tst_reminderdelivery.moc"
