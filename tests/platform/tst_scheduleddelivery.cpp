/*
 * Tests how a daily reminder is delivered while the application is closed, either by systemd user
 * units or by a login autostart entry. The tests add requests to a NotificationCenter, attach a
 * ScheduledDelivery or DeliveryWhileClosed to it and read the files that appear in a temporary
 * folder, which is new for each test. A fake systemd manager is on the private bus at the start of
 * each test, and taking it off leads to the autostart way. Work on timers finishes later and is
 * waited for, while the autostart entry is checked directly after each change.
 */
#include "FakeSystemdManager.h"
#include "platform/calendar/Calendar.h"
#include "platform/calendar/Clock.h"
#include "platform/notifications/DeliveryWhileClosed.h"
#include "platform/notifications/NotificationCenter.h"
#include "platform/notifications/ScheduledDelivery.h"
#include "support/PrivateBus.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>

using namespace Qt::StringLiterals;
using Status = NotificationCenter::AuthorizationStatus;
using Way = DeliveryWhileClosed::Way;

namespace {

// The unit name is the application id given in follow(), a dash, the default identifier of daily()
// and the suffix.
const QString timerName = u"app.velmo.Velmo-daily_reminder.timer"_s;

// Builds the reminder request; with repeats false it is a one-shot, which gets neither a timer nor
// an autostart entry.
NotificationRequest daily(
    int hour, int minute, const QString &identifier = u"daily_reminder"_s, bool repeats = true)
{
    return { identifier,
        { u"Velmo"_s, u"Your bedtime story is waiting."_s, NotificationContent::Sound::Default },
        { hour, minute, repeats } };
}

} // namespace

// The reminders' timers follow the requests and the permission, with systemd's
// user manager played by a fake on a private bus. Without one, a login autostart
// entry keeps a windowless Velmo for the session, following them the same way.
class TestScheduledDelivery : public QObject {
    Q_OBJECT

private:
    // Lives for the whole test case, whereas the folder, clock and manager below are replaced by
    // init() for each test. Being declared first, it is destroyed after them.
    std::unique_ptr<PrivateBus> m_bus;
    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<FakeSystemdManager> m_manager;
    std::unique_ptr<FixedClock> m_clock;
    // Not connected until initTestCase() replaces it with a connection to the private bus.
    QDBusConnection m_client { u"none"_s };
    const QStringList m_command { u"/usr/bin/velmo"_s, u"--deliver-reminder"_s };

    [[nodiscard]] QString unitDirectory() const { return m_folder->filePath(u"units"_s); }

    // A file that cannot be opened gives "(none)", so tests can compare for a missing unit as for
    // any other text, and an empty file stays distinct from a missing one.
    [[nodiscard]] QString unitFile(const QString &name) const
    {
        QFile file(unitDirectory() + u'/' + name);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : u"(none)"_s;
    }

    // Cuts out the value after "OnCalendar=", which is 11 characters long, up to the line's end.
    // For "[Timer]\nOnCalendar=*-*-* 01:00:00\n" the key is at 8 and the line break at 33, which
    // leaves 14 characters. Without the key the whole text is returned, so "(none)" passes through
    // and a failed comparison shows the file.
    [[nodiscard]] QString onCalendar() const
    {
        const QString text = unitFile(timerName);
        const qsizetype at = text.indexOf(u"OnCalendar="_s);
        return at < 0 ? text : text.mid(at + 11, text.indexOf(u'\n', at) - at - 11);
    }

    // The calendar is pinned to one locale and time zone so that the machine's settings play no
    // part, and the center's own bus connection is an unconnected one.
    std::unique_ptr<NotificationCenter> makeCenter(Status status)
    {
        auto center = std::make_unique<NotificationCenter>(
            m_folder->filePath(u"notifications.json"_s), *m_clock,
            [] { return Calendar(u"en_US"_s, u"Europe/Berlin"_s); }, QDBusConnection(u"none"_s));
        center->setAuthorizationStatus(status);
        return center;
    }

    // Tests declare the center before the object returned here, so the delivery is destroyed first
    // and never outlasts the center it follows.
    std::unique_ptr<ScheduledDelivery> follow(NotificationCenter &center)
    {
        return std::make_unique<ScheduledDelivery>(
            center, u"app.velmo.Velmo"_s, m_command, unitDirectory(), m_client);
    }

    // A data folder with a space, a percent sign and a dollar: the Exec line's
    // quoting must bring them back as they are.
    const QStringList m_session { u"/opt/velmo/bin/velmo"_s, u"--background"_s, u"--data-dir"_s,
        u"/home/ann/My 100% $HOME"_s };

    [[nodiscard]] QString autostartDirectory() const { return m_folder->filePath(u"config/autostart"_s); }
    [[nodiscard]] QString entryFile() const { return autostartDirectory() + u"/app.velmo.Velmo.desktop"_s; }

    // The two commands differ: m_command goes into the timer's service, m_session into the
    // autostart entry's Exec line.
    std::unique_ptr<DeliveryWhileClosed> deliverWhileClosed(NotificationCenter &center)
    {
        return std::make_unique<DeliveryWhileClosed>(center,
            DeliveryWhileClosed::Settings {
                u"app.velmo.Velmo"_s, m_command, unitDirectory(), m_session, autostartDirectory() },
            m_client);
    }

    // No user manager on the bus, as on a system without systemd.
    void withoutSystemd()
    {
        // Removes the fake before its time; Qt Test runs cleanup() once more after the test. Call
        // this before creating the delivery, whose way is checked right after construction.
        cleanup();
        QTRY_VERIFY(!SystemdUserTimer::isManagerAvailable(m_client));
    }

    static bool add(NotificationCenter &center, const NotificationRequest &request)
    {
        // Unset means that no answer has come, and an empty string means success. Waiting on
        // has_value() keeps the two apart, so a timeout counts as a failure. The wait also runs
        // the event loop, which lets a delivery already attached make progress.
        std::optional<QString> error;
        center.add(request, [&error](const QString &text) { error = text; });
        return QTest::qWaitFor([&error] { return error.has_value(); }) && error->isEmpty();
    }

private slots:
    void initTestCase()
    {
        m_bus = PrivateBus::startForTestCase();
        if (!m_bus)
            return;
        m_client = m_bus->connect(u"velmo"_s);
    }

    void init()
    {
        // The folder comes first because unitDirectory(), which the fake manager is given below,
        // is a path inside it.
        m_folder = std::make_unique<QTemporaryDir>();
        // A fixed noon in UTC, which is 14:00 in the center's Berlin time, keeps the tests
        // independent of the day they run.
        m_clock = std::make_unique<FixedClock>(QDateTime(QDate(2024, 6, 10), QTime(12, 0), QTimeZone::utc()));
        m_manager = std::make_unique<FakeSystemdManager>(unitDirectory());
        QVERIFY(m_manager->serveOn(*m_bus));
    }

    void cleanup()
    {
        // The connection goes before the object it serves is destroyed.
        m_bus->disconnect(u"systemd"_s);
        m_manager.reset();
    }

    void theTimerFollowsTheReminder()
    {
        auto center = makeCenter(Status::Authorized);
        auto delivery = follow(*center);
        QVERIFY(delivery->isAvailable());
        QVERIFY(add(*center, daily(22, 30)));
        QTRY_COMPARE(onCalendar(), u"*-*-* 22:30:00"_s);
        QVERIFY(unitFile(u"app.velmo.Velmo-daily_reminder.service"_s)
                    .contains(u"ExecStart=\"/usr/bin/velmo\" \"--deliver-reminder\"\n"_s));
        // The timer alone is running; its service is merely written to disk.
        QTRY_COMPARE(m_manager->running, QStringList { timerName });

        // Two changes in a row: the last one stands.
        QVERIFY(add(*center, daily(23, 15)));
        QVERIFY(add(*center, daily(6, 5)));
        // The file may hold 23:15 for a while, so the time is compared once all work is done.
        QTRY_VERIFY(delivery->isSettled());
        QCOMPARE(onCalendar(), u"*-*-* 06:05:00"_s);

        // Turned off (or the account deleted): no timer, no files.
        center->removePendingRequests({ u"daily_reminder"_s });
        QTRY_COMPARE(unitFile(timerName), u"(none)"_s);
        // The missing timer file says nothing yet about the service file or the manager's list, so
        // both are read after settling.
        QTRY_VERIFY(delivery->isSettled());
        QCOMPARE(QDir(unitDirectory()).entryList(QDir::Files), QStringList());
        QVERIFY(m_manager->running.isEmpty());
    }

    void theTimerFollowsThePermission_data()
    {
        QTest::addColumn<Status>("status");
        QTest::addColumn<bool>("timer");
        QTest::newRow("authorized") << Status::Authorized << true;
        QTest::newRow("provisional") << Status::Provisional << true;
        QTest::newRow("denied") << Status::Denied << false;
        QTest::newRow("not asked yet") << Status::NotDetermined << false;
    }

    void theTimerFollowsThePermission()
    {
        QFETCH(Status, status);
        QFETCH(bool, timer);
        auto center = makeCenter(Status::Authorized);
        QVERIFY(add(*center, daily(22, 30)));
        // The identifier gives any unit wrongly made for this request a name that the "*once*"
        // pattern below finds.
        QVERIFY(add(*center, daily(7, 0, u"once"_s, false)));
        auto delivery = follow(*center);
        // The delivery starts out with permission, so in the refused rows whatever it began for
        // the timer has to be undone.
        center->setAuthorizationStatus(status);
        QTRY_VERIFY(delivery->isSettled());
        QCOMPARE(onCalendar(), timer ? u"*-*-* 22:30:00"_s : u"(none)"_s);
        // A one-shot request needs no timer.
        QCOMPARE(QDir(unitDirectory()).entryList({ u"*once*"_s }, QDir::Files), QStringList());

        // The request is still pending after a refusal, so the permission alone brings the timer
        // back without another add().
        center->setAuthorizationStatus(Status::Authorized);
        QTRY_COMPARE(onCalendar(), u"*-*-* 22:30:00"_s);
    }

    // What an earlier run left is made right at the start: a stale time is
    // rewritten, a timer whose reminder is gone is removed.
    void unitsOfAnEarlierRun()
    {
        QVERIFY(QDir().mkpath(unitDirectory()));
        // The first timer has a stale time, the old pair has no matching request, and the last
        // name lacks the application's prefix and must be left alone.
        for (const QString &name : { timerName, u"app.velmo.Velmo-old.timer"_s,
                 u"app.velmo.Velmo-old.service"_s, u"someone-else.timer"_s }) {
            QFile file(unitDirectory() + u'/' + name);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("[Timer]\nOnCalendar=*-*-* 01:00:00\n");
        }
        auto center = makeCenter(Status::Authorized);
        QVERIFY(add(*center, daily(21, 0)));
        auto delivery = follow(*center);
        QTRY_VERIFY(delivery->isSettled());
        QCOMPARE(onCalendar(), u"*-*-* 21:00:00"_s);
        // The list is sorted by name. The reminder's service was not there before and is created
        // along with the rewritten timer.
        QCOMPARE(QDir(unitDirectory()).entryList(QDir::Files),
            QStringList({ u"app.velmo.Velmo-daily_reminder.service"_s, timerName, u"someone-else.timer"_s }));
    }

    void withoutSystemdNothingIsWritten()
    {
        cleanup();
        QTRY_VERIFY(!SystemdUserTimer::isManagerAvailable(m_client));
        auto center = makeCenter(Status::Authorized);
        auto delivery = follow(*center);
        QVERIFY(!delivery->isAvailable());
        QVERIFY(add(*center, daily(22, 30)));
        // There is no event to wait for when nothing should happen, so a short pause gives an
        // unwanted write time to show.
        QTest::qWait(50);
        QVERIFY(!QFile::exists(unitDirectory()));
        // Puts a fresh fake back, so the cleanup() that follows finds the state it normally does.
        init();
    }

    void theAutostartEntryFollowsTheReminder_data()
    {
        QTest::addColumn<Status>("status");
        QTest::addColumn<bool>("repeats");
        QTest::addColumn<bool>("entry");
        QTest::newRow("daily, allowed") << Status::Authorized << true << true;
        QTest::newRow("daily, provisional") << Status::Provisional << true << true;
        QTest::newRow("daily, refused") << Status::Denied << true << false;
        QTest::newRow("daily, not asked yet") << Status::NotDetermined << true << false;
        QTest::newRow("only a one-shot request") << Status::Authorized << false << false;
    }

    void theAutostartEntryFollowsTheReminder()
    {
        QFETCH(Status, status);
        QFETCH(bool, repeats);
        QFETCH(bool, entry);
        withoutSystemd();
        auto center = makeCenter(Status::Authorized);
        QVERIFY(add(*center, daily(22, 30, u"daily_reminder"_s, repeats)));
        center->setAuthorizationStatus(status);
        // Created after the request and the status are set, so the next checks show what
        // construction alone does with them.
        auto delivery = deliverWhileClosed(*center);
        QCOMPARE(delivery->way(), Way::LoginAutostart);
        QCOMPARE(QFile::exists(entryFile()), entry);
        QCOMPARE(delivery->hasAutostartEntry(), entry);

        // Allowed with a daily reminder; turned off (the account deletion does the
        // same), set again, refused.
        center->setAuthorizationStatus(Status::Authorized);
        // In the one-shot row this replaces the request of the same identifier with a repeating
        // one, so the entry appears there too.
        QVERIFY(add(*center, daily(22, 30)));
        QVERIFY(QFile::exists(entryFile()));
        center->removePendingRequests({ u"daily_reminder"_s });
        QVERIFY(!QFile::exists(entryFile()));
        QVERIFY(!delivery->hasAutostartEntry());
        QVERIFY(add(*center, daily(22, 30)));
        QVERIFY(QFile::exists(entryFile()));
        center->setAuthorizationStatus(Status::Denied);
        QVERIFY(!QFile::exists(entryFile()));
        QCOMPARE(QDir(autostartDirectory()).entryList(QDir::Files), QStringList());
        // The autostart way must not create even the folder for units.
        QVERIFY(!QFile::exists(unitDirectory()));
    }

    // A desktop reads it: valid for desktop-file-validate, its Exec line quoted so
    // that it splits back into the command.
    void theAutostartEntryIsValid()
    {
        withoutSystemd();
        auto center = makeCenter(Status::Authorized);
        QVERIFY(add(*center, daily(22, 30)));
        auto delivery = deliverWhileClosed(*center);
        QVERIFY(QFile::exists(entryFile()));
        QFile file(entryFile());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        // A lone percent sign starts a field code in an Exec line, so it is doubled. Inside quotes
        // a dollar needs a backslash, and that backslash is itself escaped in a desktop file's
        // string, which gives two. Arguments without special characters stay unquoted.
        QVERIFY2(text.contains(
                     uR"(Exec=/opt/velmo/bin/velmo --background --data-dir "/home/ann/My 100%% \\$HOME")"_s),
            qPrintable(text));

        const QString validator = QStandardPaths::findExecutable(u"desktop-file-validate"_s);
        if (validator.isEmpty())
            QSKIP("desktop-file-validate is not installed (desktop-file-utils)");
        QProcess validate;
        validate.start(validator, { entryFile() });
        QVERIFY(validate.waitForFinished());
        // Any output fails the test, so a warning counts even if the exit code is 0.
        QCOMPARE(
            QString::fromUtf8(validate.readAllStandardOutput() + validate.readAllStandardError()), QString());
        QCOMPARE(validate.exitCode(), 0);
    }

    void whereNeitherWorks()
    {
        withoutSystemd();
        // The autostart folder's place is taken by a file.
        QFile blocker(m_folder->filePath(u"config"_s));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        auto center = makeCenter(Status::Authorized);
        QVERIFY(add(*center, daily(22, 30)));
        auto delivery = deliverWhileClosed(*center);
        QCOMPARE(delivery->way(), Way::None);
        QVERIFY(!delivery->hasAutostartEntry());
    }

    // With systemd's user manager the timers deliver, and an entry left by a
    // session without it goes.
    void timersTakeOverFromTheAutostartEntry()
    {
        // The fake manager is left on the bus here, so the leftover entry meets a working systemd.
        QVERIFY(QDir().mkpath(autostartDirectory()));
        QFile left(entryFile());
        QVERIFY(left.open(QIODevice::WriteOnly));
        left.close();
        auto center = makeCenter(Status::Authorized);
        QVERIFY(add(*center, daily(22, 30)));
        auto delivery = deliverWhileClosed(*center);
        QCOMPARE(delivery->way(), Way::SystemTimer);
        QVERIFY(!QFile::exists(entryFile()));
        // The way is known and the old entry gone once the object is constructed, but the units
        // still need time.
        QTRY_VERIFY(delivery->timers()->isSettled());
        QCOMPARE(onCalendar(), u"*-*-* 22:30:00"_s);
    }
};

QTEST_GUILESS_MAIN(TestScheduledDelivery)
#include "tst_scheduleddelivery.moc"
