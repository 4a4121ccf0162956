/*
 * Checks a notification center against a hand-set clock, a swappable calendar and a fake server on
 * a private D-Bus, so that no case waits for real time. A test builds a center over a settings
 * file in a temporary folder, gives it a permission and adds requests. It then moves the clock,
 * tells the center to look for due requests, and counts what the server received. A second center
 * over the same file stands for a restarted program. The count is only meaningful after a round
 * trip over the same connection, because notifications travel asynchronously.
 */
#include "platform/calendar/Calendar.h"
#include "platform/calendar/Clock.h"
#include "platform/notifications/NotificationCenter.h"
#include "support/DebugLines.h"
#include "support/FakeNotificationServer.h"
#include "support/PrivateBus.h"
#include "support/ScriptedPermissionPrompter.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>
#include <memory>

using namespace Qt::StringLiterals;
using Status = NotificationCenter::AuthorizationStatus;
using Answer = PermissionPrompter::Answer;

// Lets a trigger travel through a QTest data column, which stores its values by meta type.
Q_DECLARE_METATYPE(NotificationTrigger)

namespace {

// The text carries no offset, so it is first read as local time. Setting the zone keeps the digits
// and changes the instant they mean, whereas a conversion would shift them by the test machine's
// own offset.
QDateTime utc(const QString &isoText)
{
    QDateTime instant = QDateTime::fromString(isoText, Qt::ISODate);
    instant.setTimeZone(QTimeZone::utc());
    Q_ASSERT(instant.isValid());
    return instant;
}

// Requests compare by value in these tests, so calling this twice with the same arguments gives an
// expected value that equals the stored one.
NotificationRequest request(
    const QString &identifier, int hour, int minute, const QString &body = u"Sleep"_s, bool repeats = true)
{
    return { identifier, { u"Velmo"_s, body, NotificationContent::Sound::Default },
        { hour, minute, repeats } };
}

} // namespace

// Each test holds its center in a local variable, so the center is gone before cleanup closes the
// connections and before the next init replaces the clock it refers to.
class TestNotificationCenter : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<PrivateBus> m_bus;
    // Fresh for each test, so requests and permission kept by one test can't reach the next, while
    // several centers within one test share the file.
    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<FixedClock> m_clock;
    // The center gets a function that reads this member, not a fixed calendar. Assigning a new
    // value here is therefore how a test moves the device to another time zone while a center is
    // running.
    Calendar m_calendar { u"en_US"_s, u"Europe/Berlin"_s };
    FakeNotificationServer m_server;
    // Tells cleanup whether the fake server's connection was opened in this test, as many tests
    // run without it.
    bool m_serving = false;

    [[nodiscard]] QString file() const { return m_folder->filePath(u"notifications.json"_s); }

    // The default names a connection that nobody opened, which Qt gives back as a disconnected
    // one. Tests that only deal with storage or permission use it, and so does the case without a
    // session bus.
    std::unique_ptr<NotificationCenter> makeCenter(QDBusConnection bus = QDBusConnection(u"none"_s))
    {
        return std::make_unique<NotificationCenter>(
            file(), *m_clock, [this] { return m_calendar; }, std::move(bus));
    }

    // The session bus Velmo sees, with the fake server on it.
    QDBusConnection serveNotifications()
    {
        // The server takes its name before Velmo's connection opens, so the first notification
        // already finds somebody to receive it.
        m_bus->serve(u"fake-notifications"_s, u"org.freedesktop.Notifications"_s,
            u"/org/freedesktop/Notifications"_s, &m_server);
        m_serving = true;
        return m_bus->connect(u"velmo"_s);
    }

    // Returns the error text, where an empty string means the request was accepted. It runs the
    // event loop until the callback has come, so it works whether the answer is given inside the
    // call or later.
    static QString add(NotificationCenter &center, const NotificationRequest &added)
    {
        std::optional<QString> error;
        center.add(added, [&error](const QString &text) { error = text; });
        // The optional tells "not answered yet" from "answered with an empty error". A timeout
        // gives a text that equals none of the expected errors, so the caller's comparison fails.
        if (!QTest::qWaitFor([&error] { return error.has_value(); }))
            return u"no answer"_s;
        return *error;
    }

    // D-Bus keeps one connection's messages in order: once this answer is back, the
    // server has seen everything Velmo sent before.
    [[nodiscard]] static bool settle()
    {
        const QString service = u"org.freedesktop.Notifications"_s;
        // Looks up the open connection by its name, the one the center sends on. A separate
        // connection would have no order relative to the center's messages. The test must have
        // called serveNotifications() first: without a server the call ends in an error and this
        // returns false.
        QDBusPendingCallWatcher watcher(
            QDBusConnection(u"velmo"_s)
                .asyncCall(QDBusMessage::createMethodCall(
                    service, u"/org/freedesktop/Notifications"_s, service, u"GetCapabilities"_s)));
        return QTest::qWaitFor([&watcher] { return watcher.isFinished(); }) && !watcher.isError();
    }

    // Moves the clock to `instant` and lets the center look.
    void at(NotificationCenter &center, const QDateTime &instant)
    {
        // The clock has to move first, because checkDue() judges what is due by the time it finds
        // there.
        m_clock->setNow(instant);
        center.checkDue();
    }

private slots:
    void initTestCase()
    {
        m_bus = PrivateBus::startForTestCase();
        if (!m_bus)
            return;
    }

    void init()
    {
        m_folder = std::make_unique<QTemporaryDir>();
        // Noon UTC is 14:00 in Berlin in June, so a reminder for 22:30 still lies ahead on the
        // same day unless a test sets another time.
        m_clock = std::make_unique<FixedClock>(utc(u"2024-06-10T12:00:00"_s));
        // Tests assign other zones to this member, so it has to return to Berlin each time.
        m_calendar = Calendar(u"en_US"_s, u"Europe/Berlin"_s);
        // The server object lives as long as the whole test case, and the tests compare absolute
        // counts.
        m_server.shown.clear();
    }

    // Runs after a failed test as well. Closing the connections by name lets the next test open
    // the same names afresh, and takes the fake server off the bus for the test that needs nobody
    // there.
    void cleanup()
    {
        m_bus->disconnect(u"velmo"_s);
        if (m_serving)
            m_bus->disconnect(u"fake-notifications"_s);
        m_serving = false;
    }

    void cleanupTestCase() { m_bus.reset(); }

    void addReplacesByIdentifierAndSurvivesRestart()
    {
        auto center = makeCenter();
        center->setAuthorizationStatus(Status::Authorized);
        QSignalSpy changed(center.get(), &NotificationCenter::pendingRequestsChanged);
        QCOMPARE(add(*center, request(u"daily_reminder"_s, 22, 30, u"first"_s)), QString());
        QCOMPARE(add(*center, request(u"other"_s, 7, 0)), QString());
        QCOMPARE(add(*center, request(u"daily_reminder"_s, 23, 15, u"second"_s)), QString());
        // Replacing a request signals a change just as adding one does: two additions and one
        // replacement make three.
        QCOMPARE(changed.count(), 3);
        // The replaced request keeps its first place in the list and takes over both the new time
        // and the new body.
        const QList<NotificationRequest> expected { request(u"daily_reminder"_s, 23, 15, u"second"_s),
            request(u"other"_s, 7, 0) };
        QCOMPARE(center->pendingRequests(), expected);

        // A new process finds the same requests and permission.
        center.reset();
        center = makeCenter();
        QCOMPARE(center->pendingRequests(), expected);
        QCOMPARE(center->authorizationStatus(), Status::Authorized);

        // An identifier that matches nothing is passed over and doesn't stop the others from being
        // removed.
        center->removePendingRequests({ u"daily_reminder"_s, u"unknown"_s });
        QCOMPARE(center->pendingRequests(), QList<NotificationRequest> { request(u"other"_s, 7, 0) });
        center.reset();
        QCOMPARE(makeCenter()->pendingRequests(), QList<NotificationRequest> { request(u"other"_s, 7, 0) });
    }

    void unreadableFileStartsEmpty()
    {
        QFile damaged(file());
        QVERIFY(damaged.open(QIODevice::WriteOnly));
        // The array and the object are never closed, so this can't be parsed as JSON.
        damaged.write("{\"pendingRequests\": [");
        damaged.close();
        // Has to stand before the center is built, since the warning comes while it loads the
        // file. The test also fails if the warning doesn't appear.
        QTest::ignoreMessage(
            QtWarningMsg, QRegularExpression(u"Ignoring unreadable notification settings"_s));
        auto center = makeCenter();
        QVERIFY(center->pendingRequests().isEmpty());
        QCOMPARE(center->authorizationStatus(), Status::NotDetermined);
        QCOMPARE(add(*center, request(u"daily_reminder"_s, 22, 30)), QString());
        // The new request has replaced the damaged content on disk: another center reads it back
        // without a second warning being expected.
        QCOMPARE(makeCenter()->pendingRequests().size(), 1);
    }

    // An empty error marks a request that is accepted. The rows sit on both sides of the limits:
    // 23:59 passes, while 24:00, 10:60 and -1:00 are refused. Only a denied permission refuses a
    // valid request; an undecided one lets it in.
    void addRefusals_data()
    {
        QTest::addColumn<Status>("status");
        QTest::addColumn<QString>("identifier");
        QTest::addColumn<NotificationTrigger>("trigger");
        QTest::addColumn<QString>("error");

        const NotificationTrigger valid { 22, 30, true };
        QTest::newRow("held while not determined") << Status::NotDetermined << u"a"_s << valid << QString();
        QTest::newRow("denied") << Status::Denied << u"a"_s << valid
                                << u"Notifications are not allowed for this application"_s;
        QTest::newRow("provisional") << Status::Provisional << u"a"_s << valid << QString();
        QTest::newRow("last minute of the day")
            << Status::Authorized << u"a"_s << NotificationTrigger { 23, 59, true } << QString();
        QTest::newRow("hour 24") << Status::Authorized << u"a"_s << NotificationTrigger { 24, 0, true }
                                 << u"The trigger's hour and minute are not a time of day"_s;
        QTest::newRow("minute 60") << Status::Authorized << u"a"_s << NotificationTrigger { 10, 60, true }
                                   << u"The trigger's hour and minute are not a time of day"_s;
        QTest::newRow("negative hour") << Status::Authorized << u"a"_s << NotificationTrigger { -1, 0, true }
                                       << u"The trigger's hour and minute are not a time of day"_s;
        QTest::newRow("no identifier")
            << Status::Authorized << QString() << valid << u"The notification request has no identifier"_s;
    }

    void addRefusals()
    {
        QFETCH(Status, status);
        QFETCH(QString, identifier);
        QFETCH(NotificationTrigger, trigger);
        QFETCH(QString, error);

        auto center = makeCenter();
        center->setAuthorizationStatus(status);
        const NotificationRequest added { identifier, { u"Velmo"_s, u"Sleep"_s }, trigger };
        QCOMPARE(add(*center, added), error);
        // A refused request must leave no trace in the list, and an accepted one must be stored
        // unchanged.
        QCOMPARE(center->pendingRequests(),
            error.isEmpty() ? QList<NotificationRequest> { added } : QList<NotificationRequest> {});
    }

    // A refusal is an answer and not a failure, so it gives no error text. Allow and refuse are
    // both remembered, so the second round needs no prompt and the total stays at 1. A closed
    // dialog decides nothing, so each round asks again and the total is 2.
    void authorization_data()
    {
        QTest::addColumn<bool>("hasPrompter");
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<bool>("granted");
        QTest::addColumn<bool>("failed");
        QTest::addColumn<Status>("kept");
        QTest::addColumn<int>("promptsForTwoRounds");

        QTest::newRow("allowed") << true << Answer::Allow << true << false << Status::Authorized << 1;
        QTest::newRow("refused") << true << Answer::DontAllow << false << false << Status::Denied << 1;
        QTest::newRow("dialog closed")
            << true << Answer::Unavailable << false << true << Status::NotDetermined << 2;
        QTest::newRow("no dialog") << false << Answer::Allow << false << true << Status::NotDetermined << 0;
    }

    void authorization()
    {
        QFETCH(bool, hasPrompter);
        QFETCH(Answer, answer);
        QFETCH(bool, granted);
        QFETCH(bool, failed);
        QFETCH(Status, kept);
        QFETCH(int, promptsForTwoRounds);

        // Declared before the center, which holds only a pointer to it, so that it is destroyed
        // after the center.
        ScriptedPermissionPrompter prompter(answer);
        auto center = makeCenter();
        if (hasPrompter)
            center->setPermissionPrompter(&prompter);

        for (int round = 0; round < 2; ++round) {
            // Two requests while the dialog is open share one prompt and one answer.
            QList<std::pair<bool, QString>> answers;
            const auto collect = [&answers](bool ok, const QString &error) { answers.append({ ok, error }); };
            const auto options
                = NotificationCenter::Alert | NotificationCenter::Sound | NotificationCenter::Badge;
            center->requestAuthorization(options, collect);
            center->requestAuthorization(options, collect);
            QVERIFY(answers.isEmpty()); // never inside the call
            // Both callbacks write into a list that belongs to this round, so the round waits for
            // both before it ends.
            QTRY_COMPARE(answers.size(), 2);
            for (const auto &[ok, error] : std::as_const(answers)) {
                QCOMPARE(ok, granted);
                QCOMPARE(!error.isEmpty(), failed);
            }
            QCOMPARE(center->authorizationStatus(), kept);
            // Holds in the second round even when no prompt was shown, because the prompter still
            // has the options from the first.
            if (hasPrompter)
                QCOMPARE(prompter.lastOptions(), options);
        }
        QCOMPARE(prompter.prompts(), promptsForTwoRounds);
        // A new center reads the decision from the file, which shows that it was saved and not
        // just held in memory.
        QCOMPARE(makeCenter()->authorizationStatus(), kept);
    }

    void answersFromTheKeptStatus_data()
    {
        QTest::addColumn<Status>("status");
        QTest::addColumn<bool>("granted");

        QTest::newRow("authorized") << Status::Authorized << true;
        QTest::newRow("provisional") << Status::Provisional << true;
        QTest::newRow("ephemeral") << Status::Ephemeral << true;
        QTest::newRow("denied") << Status::Denied << false;
    }

    // The prompter would allow everything, so in the denied row a false answer can only come from
    // the kept status. The count of 0 prompts shows the same for the rows that are granted.
    void answersFromTheKeptStatus()
    {
        QFETCH(Status, status);
        QFETCH(bool, granted);

        ScriptedPermissionPrompter prompter(Answer::Allow);
        auto center = makeCenter();
        center->setPermissionPrompter(&prompter);
        center->setAuthorizationStatus(status);
        std::optional<std::pair<bool, QString>> answer;
        center->requestAuthorization(NotificationCenter::Alert, [&answer](bool ok, const QString &error) {
            answer = { ok, error };
        });
        QTRY_VERIFY(answer.has_value());
        QCOMPARE(answer->first, granted);
        QCOMPARE(answer->second, QString());
        QCOMPARE(prompter.prompts(), 0);
        QCOMPARE(center->authorizationStatus(), status);
    }

    // Expected times are UTC instants for a fixed wall clock time. Berlin's 22:30 is 21:30 UTC in
    // winter and 20:30 UTC in summer. The skipped 02:30 is read with the winter offset, giving
    // 01:30 UTC, when clocks show 03:30. In New York the repeated 01:30 is 05:30 UTC and again
    // 06:30 UTC, and the second is the expected one.
    void deliversAtTheWallClockTime_data()
    {
        QTest::addColumn<QString>("zone");
        QTest::addColumn<int>("hour");
        QTest::addColumn<int>("minute");
        QTest::addColumn<QDateTime>("start");
        QTest::addColumn<QList<QDateTime>>("fires");

        // Berlin is two hours ahead of UTC on both days, so the two times are exactly 24 hours
        // apart.
        QTest::newRow("an ordinary day")
            << u"Europe/Berlin"_s << 22 << 30 << utc(u"2024-06-10T12:00:00"_s)
            << QList<QDateTime> { utc(u"2024-06-10T20:30:00"_s), utc(u"2024-06-11T20:30:00"_s) };
        // 23 hours apart.
        QTest::newRow("into summer time")
            << u"Europe/Berlin"_s << 22 << 30 << utc(u"2024-03-30T12:00:00"_s)
            << QList<QDateTime> { utc(u"2024-03-30T21:30:00"_s), utc(u"2024-03-31T20:30:00"_s) };
        // A day of 24 hours after 23:30 would end past the next midnight.
        QTest::newRow("late evening into summer time")
            << u"Europe/Berlin"_s << 23 << 30 << utc(u"2024-03-30T12:00:00"_s)
            << QList<QDateTime> { utc(u"2024-03-30T22:30:00"_s), utc(u"2024-03-31T21:30:00"_s) };
        // 25 hours apart.
        QTest::newRow("out of summer time")
            << u"Europe/Berlin"_s << 22 << 30 << utc(u"2024-10-26T12:00:00"_s)
            << QList<QDateTime> { utc(u"2024-10-26T20:30:00"_s), utc(u"2024-10-27T21:30:00"_s) };
        // 02:30 does not exist that night: the reminder comes when the clock jumps past it.
        QTest::newRow("in the skipped hour")
            << u"Europe/Berlin"_s << 2 << 30 << utc(u"2024-03-30T12:00:00"_s)
            << QList<QDateTime> { utc(u"2024-03-31T01:30:00"_s), utc(u"2024-04-01T00:30:00"_s) };
        // 01:30 comes twice that night: one reminder.
        QTest::newRow("in the repeated hour")
            << u"America/New_York"_s << 1 << 30 << utc(u"2024-11-02T12:00:00"_s)
            << QList<QDateTime> { utc(u"2024-11-03T06:30:00"_s), utc(u"2024-11-04T06:30:00"_s) };
        // Tokyo is nine hours ahead of UTC. The start is 21:00 there, so the next midnight comes
        // three hours later, at 15:00 UTC.
        QTest::newRow("midnight") << u"Asia/Tokyo"_s << 0 << 0 << utc(u"2024-06-10T12:00:00"_s)
                                  << QList<QDateTime> { utc(u"2024-06-10T15:00:00"_s),
                                         utc(u"2024-06-11T15:00:00"_s) };
    }

    void deliversAtTheWallClockTime()
    {
        QFETCH(QString, zone);
        QFETCH(int, hour);
        QFETCH(int, minute);
        QFETCH(QDateTime, start);
        QFETCH(QList<QDateTime>, fires);

        // Zone and start time are set before the request is added, since the first date to fire
        // depends on both.
        m_calendar = Calendar(u"en_US"_s, zone);
        m_clock->setNow(start);
        auto center = makeCenter(serveNotifications());
        center->setAuthorizationStatus(Status::Authorized);
        QCOMPARE(
            add(*center, request(u"daily_reminder"_s, hour, minute, u"Your bedtime story is waiting."_s)),
            QString());

        qsizetype shown = 0;
        for (const QDateTime &fire : std::as_const(fires)) {
            // In the second turn this also checks that a delivery moves the next date on to the
            // following day's time.
            QCOMPARE(center->nextTriggerDate(u"daily_reminder"_s), fire);
            at(*center, fire.addSecs(-1));
            // One millisecond early catches a comparison that rounds to whole seconds.
            at(*center, fire.addMSecs(-1));
            // Without this wait, an early notification could still be on its way and the unchanged
            // count would prove nothing.
            QVERIFY(settle());
            QCOMPARE(m_server.shown.size(), shown);
            at(*center, fire);
            // A second look within the same minute must not show the reminder again.
            at(*center, fire.addSecs(30));
            QVERIFY(settle());
            QCOMPARE(m_server.shown.size(), ++shown);
        }
        const FakeNotificationServer::Shown &last = m_server.shown.last();
        QCOMPARE(last.appName, u"Velmo"_s);
        QCOMPARE(last.summary, u"Velmo"_s);
        QCOMPARE(last.body, u"Your bedtime story is waiting."_s);
        QVERIFY(last.hints.contains(u"sound-name"_s));
        // The launcher entry that names and draws the notification's sender.
        QCOMPARE(last.hints.value(u"desktop-entry"_s).toString(), u"app.velmo.Velmo"_s);
        // A repeating request stays.
        QCOMPARE(center->pendingRequests().size(), 1);
    }

    void followsTheTimeZoneAfterAJourney()
    {
        // Set in Berlin, then the device moves to Tokyo before the evening.
        m_clock->setNow(utc(u"2024-06-10T08:00:00"_s));
        auto center = makeCenter(serveNotifications());
        center->setAuthorizationStatus(Status::Authorized);
        QCOMPARE(add(*center, request(u"daily_reminder"_s, 22, 30)), QString());
        QCOMPARE(center->nextTriggerDate(u"daily_reminder"_s), utc(u"2024-06-10T20:30:00"_s));

        m_calendar = Calendar(u"en_US"_s, u"Asia/Tokyo"_s);
        // The same center gives a new date with no call to tell it of the move. 22:30 in Tokyo is
        // 13:30 UTC, seven hours before Berlin's 22:30.
        QCOMPARE(center->nextTriggerDate(u"daily_reminder"_s), utc(u"2024-06-10T13:30:00"_s));
        at(*center, utc(u"2024-06-10T13:29:59"_s));
        QVERIFY(settle());
        QCOMPARE(m_server.shown.size(), 0);
        at(*center, utc(u"2024-06-10T13:30:00"_s));
        QVERIFY(settle());
        QCOMPARE(m_server.shown.size(), 1);
        // Not again at Berlin's 22:30.
        at(*center, utc(u"2024-06-10T20:30:00"_s));
        QVERIFY(settle());
        QCOMPARE(m_server.shown.size(), 1);
    }

    void missedDaysAndClockJumps()
    {
        m_clock->setNow(utc(u"2024-06-10T12:00:00"_s));
        auto center = makeCenter(serveNotifications());
        center->setAuthorizationStatus(Status::Authorized);
        // Added just after today's time: the first reminder is tomorrow's.
        m_clock->setNow(utc(u"2024-06-10T20:30:10"_s));
        // It is 22:30:10 in Berlin, ten seconds past the time. A late reminder may otherwise still
        // be shown, but not one whose time had passed before the request was added.
        QCOMPARE(add(*center, request(u"daily_reminder"_s, 22, 30)), QString());
        at(*center, utc(u"2024-06-10T20:31:00"_s));
        QVERIFY(settle());
        QCOMPARE(m_server.shown.size(), 0);

        // Asleep for three days (a suspended laptop): one reminder on waking, not three.
        at(*center, utc(u"2024-06-13T21:00:00"_s));
        QVERIFY(settle());
        // It is 23:00 in Berlin, exactly 30 minutes after that evening's time, which is still
        // early enough. The reminders of the 11th and 12th are dropped.
        QCOMPARE(m_server.shown.size(), 1);
        at(*center, utc(u"2024-06-13T21:01:00"_s));

        // The clock set back over the time shows nothing; the next evening does.
        at(*center, utc(u"2024-06-13T20:00:00"_s));
        at(*center, utc(u"2024-06-13T20:45:00"_s));
        QVERIFY(settle());
        // 20:45 UTC is again shortly after the reminder's time, but that evening's has already
        // been shown.
        QCOMPARE(m_server.shown.size(), 1);
        at(*center, utc(u"2024-06-14T20:30:00"_s));
        QVERIFY(settle());
        QCOMPARE(m_server.shown.size(), 2);

        // Yesterday's, missed until after midnight, is not shown at 1:30 and does not
        // stand in for tonight's.
        at(*center, utc(u"2024-06-16T23:30:00"_s));
        at(*center, utc(u"2024-06-17T20:29:00"_s));
        QVERIFY(settle());
        // The first of these looks is at 01:30 in Berlin on the 17th, three hours after the time
        // on the 16th. The second is one minute before the time on the 17th.
        QCOMPARE(m_server.shown.size(), 2);
        at(*center, utc(u"2024-06-17T20:30:00"_s));
        QVERIFY(settle());
        QCOMPARE(m_server.shown.size(), 3);
    }

    // Waking a computer that slept through the reminder: on time enough to still
    // help, or skipped until the next evening.
    void aReminderMissedAsleepComesOnlyOnAnEarlyWake_data()
    {
        QTest::addColumn<QDateTime>("wake");
        QTest::addColumn<int>("shown");
        // 22:30 in Berlin is 20:30 UTC.
        QTest::newRow("on time") << utc(u"2024-06-11T20:30:00"_s) << 1;
        QTest::newRow("29 minutes late") << utc(u"2024-06-11T20:59:00"_s) << 1;
        QTest::newRow("30 minutes late") << utc(u"2024-06-11T21:00:00"_s) << 1;
        QTest::newRow("30 minutes and a second") << utc(u"2024-06-11T21:00:01"_s) << 0;
        QTest::newRow("2 a.m.") << utc(u"2024-06-12T00:00:00"_s) << 0;
        QTest::newRow("days later, late evening") << utc(u"2024-06-14T21:45:00"_s) << 0;
        // Lateness counts from the latest evening and not from the first one missed: this wake is
        // 15 minutes after the 14th's time, while the row above is 75 minutes after it.
        QTest::newRow("days later, in time") << utc(u"2024-06-14T20:45:00"_s) << 1;
    }

    void aReminderMissedAsleepComesOnlyOnAnEarlyWake()
    {
        QFETCH(QDateTime, wake);
        QFETCH(int, shown);
        auto center = makeCenter(serveNotifications());
        center->setAuthorizationStatus(Status::Authorized);
        QCOMPARE(add(*center, request(u"daily_reminder"_s, 22, 30)), QString());
        // Passes the evening of the 10th, by now more than 23 hours late, so that the next one at
        // stake is the 11th's at 20:30 UTC.
        at(*center, utc(u"2024-06-11T20:00:00"_s));
        at(*center, wake);
        QVERIFY(settle());
        QCOMPARE(m_server.shown.size(), shown);
        // Skipped means skipped: the clock set back over the time does not bring it.
        at(*center, wake.addSecs(-3600));
        // The row that wakes at 21:45 tests this hardest. An hour back is 20:45, only 15 minutes
        // after the time, which would be early enough had that evening not been given up already.
        at(*center, wake.addSecs(60));
        QVERIFY(settle());
        QCOMPARE(m_server.shown.size(), shown);
        // The next evening's comes as usual.
        at(*center, utc(u"2024-06-15T20:30:00"_s));
        QVERIFY(settle());
        QCOMPARE(m_server.shown.size(), shown + 1);
    }

    void deliveryFollowsThePermission_data()
    {
        QTest::addColumn<Status>("status");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<bool>("quiet");

        QTest::newRow("authorized") << Status::Authorized << true << false;
        QTest::newRow("provisional: quietly") << Status::Provisional << true << true;
        QTest::newRow("ephemeral") << Status::Ephemeral << true << false;
        QTest::newRow("not determined: held") << Status::NotDetermined << false << false;
        QTest::newRow("denied after adding") << Status::Denied << false << false;
    }

    void deliveryFollowsThePermission()
    {
        QFETCH(Status, status);
        QFETCH(bool, shown);
        QFETCH(bool, quiet);

        const DebugLines debugLines("velmo.notifications");
        auto center = makeCenter(serveNotifications());
        // Added while the status is still undecided, because a denied center would refuse the
        // request and there would be nothing to hold back.
        QCOMPARE(add(*center, request(u"daily_reminder"_s, 22, 30)), QString());
        center->setAuthorizationStatus(status);
        at(*center, utc(u"2024-06-10T20:30:00"_s));
        if (shown) {
            QVERIFY(settle());
            QCOMPARE(m_server.shown.size(), 1);
            const QVariantMap &hints = m_server.shown.first().hints;
            // A quiet notification leaves out the sound's name, asks the server to suppress sound,
            // and is the only kind here that carries an urgency.
            QCOMPARE(hints.contains(u"sound-name"_s), !quiet);
            QCOMPARE(hints.value(u"suppress-sound"_s).toBool(), quiet);
            QCOMPARE(hints.contains(u"urgency"_s), quiet);
            QVERIFY(debugLines.lines().isEmpty());
        } else {
            QVERIFY(settle());
            QCOMPARE(m_server.shown.size(), 0);
            // Holding a request back is not silent: exactly one debug line names it and says that
            // it stays pending.
            QCOMPARE(debugLines.lines().size(), 1);
            QVERIFY2(debugLines.lines().first().contains(u"daily_reminder"_s)
                    && debugLines.lines().first().contains(u"stays pending"_s),
                qPrintable(debugLines.lines().first()));
        }
        QCOMPARE(center->pendingRequests().size(), 1);
    }

    void withoutANotificationServiceStaysPending_data()
    {
        QTest::addColumn<bool>("bus");
        QTest::addColumn<QString>("reason");

        QTest::newRow("nobody serves notifications")
            << true << u"org.freedesktop.DBus.Error.ServiceUnknown"_s;
        QTest::newRow("no session bus") << false << u"no session bus"_s;
    }

    void withoutANotificationServiceStaysPending()
    {
        QFETCH(bool, bus);
        QFETCH(QString, reason);

        const DebugLines debugLines("velmo.notifications");
        // The first kind has a working connection but no server behind it, so the failure comes
        // back as a D-Bus error. The second has no connection to send on.
        auto center = bus ? makeCenter(m_bus->connect(u"velmo"_s)) : makeCenter();
        center->setAuthorizationStatus(Status::Authorized);
        // A one-shot request too: it ends only once shown.
        QCOMPARE(add(*center, request(u"daily_reminder"_s, 22, 30)), QString());
        QCOMPARE(add(*center, request(u"once"_s, 22, 30, u"Sleep"_s, false)), QString());
        at(*center, utc(u"2024-06-10T20:30:00"_s));
        // The bus answers asynchronously, so the lines are waited for, one for each request.
        // settle() can't be used here, as its own call needs the server.
        QTRY_COMPARE(debugLines.lines().size(), 2);
        for (const QString &line : debugLines.lines())
            QVERIFY2(line.contains(u"stays pending"_s) && line.contains(reason), qPrintable(line));
        QCOMPARE(center->pendingRequests().size(), 2);
    }

    void oneShotRequestEndsWhenShown()
    {
        auto center = makeCenter(serveNotifications());
        center->setAuthorizationStatus(Status::Authorized);
        QCOMPARE(add(*center, request(u"once"_s, 22, 30, u"Sleep"_s, false)), QString());
        QCOMPARE(add(*center, request(u"daily_reminder"_s, 22, 30)), QString());
        at(*center, utc(u"2024-06-10T20:30:00"_s));
        QVERIFY(settle());
        QCOMPARE(m_server.shown.size(), 2);
        // The server having seen the notification doesn't mean that the center has dropped the
        // request yet, so this waits for it. The repeating request due at the same minute must
        // remain.
        QTRY_COMPARE(
            center->pendingRequests(), QList<NotificationRequest> { request(u"daily_reminder"_s, 22, 30) });
        // The removal is also on disk, so a restart doesn't bring the finished request back.
        QCOMPARE(makeCenter()->pendingRequests().size(), 1);
    }
};

// Gives the tests an event loop, which the D-Bus replies and the waits need, without requiring a
// display.
QTEST_GUILESS_MAIN(TestNotificationCenter)
#include "tst_notificationcenter.moc"
