#include "platform/calendar/Calendar.h"
#include "platform/calendar/Clock.h"
#include "platform/notifications/NotificationCenter.h"
#include "platform/paths/DataDirectory.h"
#include "platform/system/ApplicationActivation.h"
#include "support/FakeNotificationServer.h"
#include "support/PrivateBus.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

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

    // Runs it to its end; its exit code.
    int deliver()
    {
        QProcess velmo;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"DBUS_SESSION_BUS_ADDRESS"_s, m_bus->address());
        // No display: the run must not need one.
        environment.remove(u"DISPLAY"_s);
        environment.remove(u"WAYLAND_DISPLAY"_s);
        environment.remove(u"QT_QPA_PLATFORM"_s);
        velmo.setProcessEnvironment(environment);
        velmo.start(
            QStringLiteral(VELMO_BINARY), { u"--deliver-reminder"_s, u"--data-dir"_s, m_data->path() });
        if (!velmo.waitForStarted())
            return -1;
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

    void nothingScheduledNothingWritten()
    {
        QCOMPARE(deliver(), 0);
        QCOMPARE(m_server.shown.size(), 0);
        QCOMPARE(QDir(m_data->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    }
};

QTEST_GUILESS_MAIN(TestReminderDelivery)
#include "tst_reminderdelivery.moc"
