/*
 * Checks the unit files SystemdUserTimer writes and the D-Bus calls it makes to get them loaded
 * and started. The text tests compare timerFile() and serviceFile() with complete expected files,
 * while the others run install() and remove() against a fake manager that records its calls. One
 * private bus serves the whole run, but init() gives each test a new home folder and a new
 * manager, so files and recorded calls do not carry over. Completions arrive through the event
 * loop, so the tests go through finished() to wait for them.
 */
#include "FakeSystemdManager.h"
#include "platform/scheduling/SystemdUserTimer.h"
#include "support/PrivateBus.h"

#include <QDBusMessage>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// A file that cannot be opened reads as a null string. The unit texts it is compared with are
// never empty, so a missing file still fails the comparison.
QString readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

class TestSystemdUserTimer : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<PrivateBus> m_bus;
    std::unique_ptr<QTemporaryDir> m_home;
    std::unique_ptr<FakeSystemdManager> m_manager;
    // A connection made from a name that was never connected is simply disconnected. It is a
    // placeholder until initTestCase() assigns the real client.
    QDBusConnection m_client { u"none"_s };

    // Nothing in this class creates this folder up front: install() has to make it, and tests that
    // put files there themselves call mkpath() first.
    [[nodiscard]] QString unitDirectory() const { return m_home->filePath(u"systemd/user"_s); }

    // Only the time varies between callers. Passing QTime(), which is invalid, gives the bad input
    // that install() must refuse.
    static SystemdUserTimer::Daily bedtime(QTime time)
    {
        return { time, { u"/opt/velmo/bin/velmo"_s, u"--deliver-reminder"_s }, u"Velmo bedtime reminder"_s };
    }

    // The completion's error, after waiting for it.
    static QString finished(const std::function<void(SystemdUserTimer::Completion)> &start)
    {
        // Stays unset until the completion runs, which keeps "not called yet" apart from the empty
        // string that means success.
        std::optional<QString> result;
        start([&result](const QString &error) { result = error; });
        // The completion has to come after the call returns. One that runs inside it yields this
        // non-empty text, so a comparison with QString() fails.
        if (result)
            return u"completed inside the call"_s;
        // The wait runs the event loop, which is what delivers the D-Bus replies. It gives up
        // after ten seconds.
        if (!QTest::qWaitFor([&result] { return result.has_value(); }, 10'000))
            return u"never completed"_s;
        return *result;
    }

private slots:
    void initTestCase()
    {
        m_bus = PrivateBus::startForTestCase();
        if (!m_bus)
            return;
        m_client = m_bus->connect(u"velmo"_s);
    }

    // Replacing m_home also deletes the previous test's folder, so a test's files outlive its
    // cleanup() and go only when the next test starts.
    void init()
    {
        m_home = std::make_unique<QTemporaryDir>();
        m_manager = std::make_unique<FakeSystemdManager>(unitDirectory());
        QVERIFY(m_manager->serveOn(*m_bus));
    }

    // The connection goes first and the manager second, so the bus is closed by the time the
    // object behind it is destroyed.
    void cleanup()
    {
        m_bus->disconnect(u"systemd"_s);
        m_manager.reset();
    }

    // systemd reads the time as local wall-clock time and in its own 24-hour
    // notation, whatever language the listener's desktop speaks.
    void theTimerFiresDailyAtTheLocalTime_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QTime>("time");
        QTest::addColumn<QString>("onCalendar");
        QTest::newRow("midnight") << u"en_GB"_s << QTime(0, 0) << u"*-*-* 00:00:00"_s;
        QTest::newRow("12-hour desktop, evening") << u"en_US"_s << QTime(21, 5) << u"*-*-* 21:05:00"_s;
        QTest::newRow("12-hour desktop, morning") << u"en_US"_s << QTime(8, 0) << u"*-*-* 08:00:00"_s;
        QTest::newRow("German") << u"de_DE"_s << QTime(22, 30) << u"*-*-* 22:30:00"_s;
        // Qt writes numbers in this locale with Arabic-Indic digits, so a time formatted through
        // the default locale would not come out as 23:59.
        QTest::newRow("Arabic digits") << u"ar_EG"_s << QTime(23, 59) << u"*-*-* 23:59:00"_s;
    }

    void theTimerFiresDailyAtTheLocalTime()
    {
        QFETCH(QString, locale);
        QFETCH(QTime, time);
        QFETCH(QString, onCalendar);
        const QLocale before;
        QLocale::setDefault(QLocale(locale));
        const QString timer = SystemdUserTimer::timerFile(bedtime(time));
        // Restored before the comparison because QCOMPARE returns from the function on failure,
        // which would leave the changed locale in place for later tests.
        QLocale::setDefault(before);
        QCOMPARE(timer,
            u"[Unit]\nDescription=Velmo bedtime reminder\n\n[Timer]\nOnCalendar="_s + onCalendar
                + u"\nPersistent=true\nAccuracySec=1s\n\n[Install]\nWantedBy=timers.target\n"_s);
    }

    // What systemd would run is exactly the command, however odd its path: no
    // argument split, no specifier or variable expanded.
    void theServiceRunsTheCommandAsItIs_data()
    {
        QTest::addColumn<QStringList>("command");
        QTest::addColumn<QString>("execStart");
        QTest::newRow("plain") << QStringList { u"/usr/bin/velmo"_s, u"--deliver-reminder"_s }
                               << u"\"/usr/bin/velmo\" \"--deliver-reminder\""_s;
        QTest::newRow("spaces") << QStringList { u"/home/a b/velmo"_s, u"--data-dir"_s,
            u"/home/a b/My Velmo"_s }
                                << u"\"/home/a b/velmo\" \"--data-dir\" \"/home/a b/My Velmo\""_s;
        // systemd expands % specifiers and $ variables in ExecStart. Doubling both characters
        // makes it read them as plain ones: 100% is written 100%% and $HOME is written $$HOME.
        QTest::newRow("specifiers and variables")
            << QStringList { u"/opt/100%/velmo"_s, u"$HOME"_s } << u"\"/opt/100%%/velmo\" \"$$HOME\""_s;
        QTest::newRow("quotes and backslashes")
            << QStringList { u"/tmp/say \"hi\"\\velmo"_s } << u"\"/tmp/say \\\"hi\\\"\\\\velmo\""_s;
        QTest::newRow("a prefix character is not a prefix") << QStringList { u"-velmo"_s } << u"\"-velmo\""_s;
        // A null string still produces a pair of quotes. Dropping it would change the number of
        // arguments the command receives.
        QTest::newRow("empty argument")
            << QStringList { u"/usr/bin/velmo"_s, QString() } << u"\"/usr/bin/velmo\" \"\""_s;
        // A raw line break would end the ExecStart setting in the middle, so it is written as a
        // backslash and an n inside the quotes.
        QTest::newRow("a line break stays in its argument")
            << QStringList { u"/usr/bin/velmo"_s, u"a\nb"_s } << u"\"/usr/bin/velmo\" \"a\\nb\""_s;
    }

    void theServiceRunsTheCommandAsItIs()
    {
        QFETCH(QStringList, command);
        QFETCH(QString, execStart);
        SystemdUserTimer::Daily daily = bedtime(QTime(22, 30));
        daily.command = command;
        // The description needs its own treatment: the percent sign is doubled, as in the command,
        // but the line break becomes a space, which keeps the setting on one line.
        daily.description = u"100% asleep\nsoon"_s;
        QCOMPARE(SystemdUserTimer::serviceFile(daily),
            u"[Unit]\nDescription=100%% asleep soon\n\n[Service]\nType=oneshot\nExecStart="_s + execStart
                + u'\n');
    }

    // systemd's own reading of the pair, where the machine has it.
    void systemdAcceptsTheUnits()
    {
        const QString analyze = QStandardPaths::findExecutable(u"systemd-analyze"_s);
        if (analyze.isEmpty())
            QSKIP("systemd-analyze is not installed");
        SystemdUserTimer::Daily daily = bedtime(QTime(7, 5));
        // One argument for each kind of escaping: a space with quotes, a variable and a specifier.
        daily.command = QStringList { u"/bin/echo"_s, u"a \"b\""_s, u"$HOME"_s, u"100%"_s };
        daily.description = u"100% asleep"_s;
        QVERIFY(QDir().mkpath(unitDirectory()));
        // Both units share the base name v because a timer without a Unit= setting starts the
        // service of the same name.
        for (const auto &[unit, text] : { std::pair { u"v.timer"_s, SystemdUserTimer::timerFile(daily) },
                 std::pair { u"v.service"_s, SystemdUserTimer::serviceFile(daily) } }) {
            // The file is local to the loop body, so it is closed and its text is on disk before
            // the tool starts.
            QFile file(unitDirectory() + u'/' + unit);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(text.toUtf8());
        }
        QProcess verify;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Points the tool at the temporary folder instead of the runtime folder of the session the
        // test runs in.
        environment.insert(u"XDG_RUNTIME_DIR"_s, m_home->path());
        verify.setProcessEnvironment(environment);
        verify.setProcessChannelMode(QProcess::MergedChannels);
        verify.setWorkingDirectory(unitDirectory());
        verify.start(analyze, { u"--user"_s, u"verify"_s, u"./v.timer"_s, u"./v.service"_s });
        QVERIFY(verify.waitForFinished(30'000));
        const QByteArray output = verify.readAll();
        // A complaint need not change the exit code, so the merged output must be empty as well.
        QVERIFY2(verify.exitCode() == 0 && output.isEmpty(), output.constData());
    }

    void installingWritesEnablesAndStartsTheTimer()
    {
        SystemdUserTimer timer(u"app.velmo.Velmo-reminder"_s, unitDirectory(), m_client);
        QCOMPARE(finished([&](auto done) { timer.install(bedtime(QTime(22, 30)), done); }), QString());
        QCOMPARE(readFile(unitDirectory() + u"/app.velmo.Velmo-reminder.timer"_s),
            SystemdUserTimer::timerFile(bedtime(QTime(22, 30))));
        QCOMPARE(readFile(unitDirectory() + u"/app.velmo.Velmo-reminder.service"_s),
            SystemdUserTimer::serviceFile(bedtime(QTime(22, 30))));
        // The order matters: the first Reload lets the manager read the new files, enabling then
        // changes the links on disk, and the second Reload takes those in before the timer is
        // started.
        QCOMPARE(m_manager->calls,
            QStringList({ u"Reload"_s, u"EnableUnitFiles app.velmo.Velmo-reminder.timer persistent force"_s,
                u"Reload"_s, u"RestartUnit app.velmo.Velmo-reminder.timer replace"_s }));
        QCOMPARE(m_manager->running, QStringList { u"app.velmo.Velmo-reminder.timer"_s });

        // A new time replaces the old one and restarts the timer on it.
        m_manager->calls.clear();
        QCOMPARE(finished([&](auto done) { timer.install(bedtime(QTime(6, 45)), done); }), QString());
        QVERIFY(
            readFile(unitDirectory() + u"/app.velmo.Velmo-reminder.timer"_s).contains(u"*-*-* 06:45:00"_s));
        // It must be a restart, because starting a unit that is already active does nothing.
        QCOMPARE(m_manager->calls.last(), u"RestartUnit app.velmo.Velmo-reminder.timer replace"_s);
    }

    void removingStopsDisablesAndDeletes()
    {
        SystemdUserTimer timer(u"velmo-reminder"_s, unitDirectory(), m_client);
        QCOMPARE(finished([&](auto done) { timer.install(bedtime(QTime(22, 30)), done); }), QString());
        m_manager->calls.clear();
        QCOMPARE(finished([&](auto done) { timer.remove(done); }), QString());
        // The timer is stopped and disabled before the final Reload, which lets the manager forget
        // units whose files are gone.
        QCOMPARE(m_manager->calls,
            QStringList({ u"StopUnit velmo-reminder.timer replace"_s,
                u"DisableUnitFiles velmo-reminder.timer persistent"_s, u"Reload"_s }));
        QVERIFY(m_manager->running.isEmpty());
        QCOMPARE(QDir(unitDirectory()).entryList(QDir::Files), QStringList());
        QVERIFY(m_manager->loaded.isEmpty());

        // Nothing left: nothing to ask.
        m_manager->calls.clear();
        // A second removal succeeds without a single call to the manager, and its completion still
        // comes after the call returns.
        QCOMPARE(finished([&](auto done) { timer.remove(done); }), QString());
        QCOMPARE(m_manager->calls, QStringList());
    }

    // Files left by a run the manager never read (it was not running then) are
    // still removed.
    void removingUnitsTheManagerNeverLoaded()
    {
        QVERIFY(QDir().mkpath(unitDirectory()));
        // Empty files are enough here, as the removal must not depend on what the units contain.
        for (const QString &unit : { u"velmo-reminder.timer"_s, u"velmo-reminder.service"_s }) {
            QFile file(unitDirectory() + u'/' + unit);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        SystemdUserTimer timer(u"velmo-reminder"_s, unitDirectory(), m_client);
        // No install() has told this test's manager about the units. Removal still has to report
        // success and leave no file behind.
        QCOMPARE(finished([&](auto done) { timer.remove(done); }), QString());
        QCOMPARE(QDir(unitDirectory()).entryList(QDir::Files), QStringList());
    }

    // The expected calls in each row end with the refused one. In the "reload" row that is the
    // first of the two reloads, so enabling is never reached.
    void aRefusalEndsTheChainAndIsReported_data()
    {
        QTest::addColumn<QString>("failing");
        QTest::addColumn<QStringList>("calls");
        QTest::newRow("reload") << u"Reload"_s << QStringList { u"Reload"_s };
        QTest::newRow("enable") << u"EnableUnitFiles"_s
                                << QStringList { u"Reload"_s, u"EnableUnitFiles t.timer persistent force"_s };
        QTest::newRow("start") << u"RestartUnit"_s
                               << QStringList { u"Reload"_s, u"EnableUnitFiles t.timer persistent force"_s,
                                      u"Reload"_s, u"RestartUnit t.timer replace"_s };
    }

    void aRefusalEndsTheChainAndIsReported()
    {
        QFETCH(QString, failing);
        QFETCH(QStringList, calls);
        m_manager->failing = failing;
        SystemdUserTimer timer(u"t"_s, unitDirectory(), m_client);
        const QString error = finished([&](auto done) { timer.install(bedtime(QTime(22, 30)), done); });
        // The error is the D-Bus error name, a colon and the message. Only the name is checked, so
        // the wording of the message stays free.
        QVERIFY2(error.startsWith(u"org.freedesktop.DBus.Error.AccessDenied: "_s), qPrintable(error));
        QCOMPARE(m_manager->calls, calls);
    }

    void failuresBeforeTheManagerIsAsked()
    {
        // A file where the unit folder should be.
        QFile blocker(m_home->filePath(u"systemd"_s));
        // With a regular file named "systemd" in place, the folder systemd/user cannot be created,
        // so the unit files have nowhere to go.
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        SystemdUserTimer blocked(u"t"_s, unitDirectory(), m_client);
        QVERIFY(!finished([&](auto done) { blocked.install(bedtime(QTime(22, 30)), done); }).isEmpty());

        // This timer writes straight into the home folder, which exists, so the invalid time is
        // the only thing left to fail on.
        SystemdUserTimer timer(u"t"_s, m_home->path(), m_client);
        QVERIFY(!finished([&](auto done) { timer.install(bedtime(QTime()), done); }).isEmpty());
        QCOMPARE(m_manager->calls, QStringList());
    }

    void theManagerIsThereOnlyWhenItAnswers()
    {
        QVERIFY(SystemdUserTimer::isManagerAvailable(m_client));
        // Called by hand to take the manager off the bus in the middle of the test.
        cleanup();
        QTRY_VERIFY(!SystemdUserTimer::isManagerAvailable(m_client));
        QVERIFY(!SystemdUserTimer::isManagerAvailable(QDBusConnection(u"not connected"_s)));
        // Puts a manager back, since the framework runs cleanup() once more after this test and
        // expects something to take down.
        init();
    }
};

// Creates a QCoreApplication without a GUI, which gives the waits above their event loop.
QTEST_GUILESS_MAIN(TestSystemdUserTimer)
#include "tst_systemdusertimer.moc"
