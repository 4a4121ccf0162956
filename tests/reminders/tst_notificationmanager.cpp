/*
 * Tests the daily bedtime reminder from the chosen time to the pending notification. A time is
 * stored as text, turned into a daily request with a body drawn at random, and confirmed by a
 * console line; reading goes the other way, from text to a date on the current day. The clock,
 * calendar, notification center and permission prompter come from the shared fixture, set up
 * before each test and taken down after it. Permissions and scheduling results arrive later
 * through the event loop, so those checks wait, while stored values and pending requests are read
 * at once.
 */
#include "platform/calendar/Calendar.h"
#include "platform/calendar/Clock.h"
#include "platform/console/Console.h"
#include "platform/notifications/NotificationCenter.h"
#include "platform/prefs/Preferences.h"
#include "preferences/AppSettings.h"
#include "reminders/BedtimeReminder.h"
#include "reminders/NotificationManager.h"
#include "support/ReminderFixture.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlExtensionPlugin>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>
#include <memory>

using namespace Qt::StringLiterals;
using Status = NotificationCenter::AuthorizationStatus;
using Answer = PermissionPrompter::Answer;

// The last test imports this module to reach the manager from QML; a static build needs the plugin
// to be named here.
Q_IMPORT_QML_PLUGIN(VelmoPlugin)

namespace {

// Used both for the calendar and for the expected instants. Berlin is one or two hours ahead of
// UTC, so mixing up local time and UTC shows as a wrong hour.
const QString zone = u"Europe/Berlin"_s;

// A wall-clock time in Berlin, as an instant.
QDateTime berlin(QDate date, QTime time)
{
    // On 10 June 2024, 22:30 in Berlin is two hours ahead of UTC and becomes 20:30 UTC. The offset
    // is taken from the date, so a day in December gets one hour instead.
    const QDateTime instant(date, time, QTimeZone(zone.toUtf8()));
    Q_ASSERT(instant.isValid());
    return instant.toUTC();
}

} // namespace

// QObject has to stay the first base class, as moc requires. The fixture is a private base and
// supplies the m_ members used below.
class TestNotificationManager : public QObject, ReminderFixture {
    Q_OBJECT

private:
    // Puts each pending request into one line such as "daily_reminder 23:15 daily", so that a
    // single comparison covers identifier, time, repetition, order and the number of requests. The
    // digits are padded here and do not depend on the calendar's language.
    [[nodiscard]] QStringList pendingTexts() const
    {
        QStringList texts;
        for (const NotificationRequest &request : m_center->pendingRequests()) {
            texts.append(request.identifier + u' '
                + QString::asprintf("%02d:%02d", request.trigger.hour, request.trigger.minute)
                + (request.trigger.repeats ? u" daily"_s : u" once"_s));
        }
        return texts;
    }

    // Looks at the first request only, so it suits tests in which the reminder is the sole one.
    // With nothing pending it gives an empty text, which is none of the known bodies.
    [[nodiscard]] QString pendingBody() const
    {
        const auto pending = m_center->pendingRequests();
        return pending.isEmpty() ? QString() : pending.first().content.body;
    }

private slots:
    // The start time has 30 seconds on purpose: a result of "now" can then be told from one that
    // was cut to the minute.
    void init() { setUpReminders(berlin(QDate(2024, 6, 10), QTime(14, 5, 30)), Calendar(u"en_US"_s, zone)); }

    void cleanup() { tearDownReminders(); }

    void schedulingTwiceLeavesOneRequest()
    {
        m_center->setAuthorizationStatus(Status::Authorized);
        Console::Capture console;
        QRandomGenerator draws(7);
        // Same seed, same sequence: this generator foretells the bodies. It works as long as
        // scheduling makes exactly one draw among five for each reminder, so an additional draw
        // there would break this test.
        QRandomGenerator expectedDraws(7);
        const QString firstBody = reminderBodies.at(expectedDraws.bounded(5));
        const QString secondBody = reminderBodies.at(expectedDraws.bounded(5));

        scheduleBedtimeReminder(berlin(QDate(2024, 6, 10), QTime(22, 30)), *m_manager, &draws);
        // The request is pending as soon as the call returns. The console line comes later, which
        // is why it is waited for below.
        QCOMPARE(pendingBody(), firstBody);
        scheduleBedtimeReminder(berlin(QDate(2024, 6, 10), QTime(23, 15)), *m_manager, &draws);
        QTRY_COMPARE(console.lines().size(), 2);
        QCOMPARE(console.lines(),
            (QStringList { u"✅ Daily notification scheduled for 22:30"_s,
                u"✅ Daily notification scheduled for 23:15"_s }));
        // Both calls use the same identifier, so the second request replaces the first instead of
        // adding a second notification each night.
        QCOMPARE(pendingTexts(), QStringList { u"daily_reminder 23:15 daily"_s });
        const NotificationRequest request = m_center->pendingRequests().first();
        QCOMPARE(request.content.title, u"Velmo"_s);
        QCOMPARE(request.content.body, secondBody);
        QCOMPARE(request.content.sound, NotificationContent::Sound::Default);
        QCOMPARE(m_preferences->string(u"reminderTime"_s), u"23:15"_s);
    }

    // The same minute takes two forms: the stored text pads the hour, as in "07:05", while the
    // console line does not, as in "7:05".
    void storedTimeAndConsoleLine_data()
    {
        QTest::addColumn<QDateTime>("date");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("trigger");

        // The 59 seconds are dropped and not rounded up: 7:05:59 stays 07:05.
        QTest::newRow("five past seven") << berlin(QDate(2024, 6, 10), QTime(7, 5, 59)) << u"07:05"_s
                                         << u"✅ Daily notification scheduled for 7:05"_s << u"07:05"_s;
        QTest::newRow("midnight") << berlin(QDate(2024, 6, 11), QTime(0, 0)) << u"00:00"_s
                                  << u"✅ Daily notification scheduled for 0:00"_s << u"00:00"_s;
        // Neither the year nor the season matters, only the time of day in Berlin on that date.
        // The row after it carries 20:30 in UTC, which is 22:30 in Berlin in June.
        QTest::newRow("another day's evening") << berlin(QDate(2023, 12, 24), QTime(21, 45)) << u"21:45"_s
                                               << u"✅ Daily notification scheduled for 21:45"_s << u"21:45"_s;
        // The wheel's time is read in the device's zone, whatever zone the value carries.
        QTest::newRow("a value in another zone")
            << QDateTime(QDate(2024, 6, 10), QTime(20, 30), QTimeZone::utc()) << u"22:30"_s
            << u"✅ Daily notification scheduled for 22:30"_s << u"22:30"_s;
        // An invalid date is not refused: the reminder is set for 08:00.
        QTest::newRow("no date: eight o'clock")
            << QDateTime() << u"08:00"_s << u"✅ Daily notification scheduled for 8:00"_s << u"08:00"_s;
    }

    void storedTimeAndConsoleLine()
    {
        QFETCH(QDateTime, date);
        QFETCH(QString, stored);
        QFETCH(QString, line);
        QFETCH(QString, trigger);

        // Without permission the scheduling would end in an error line instead of the expected
        // one.
        m_center->setAuthorizationStatus(Status::Authorized);
        Console::Capture console;
        m_manager->scheduleBedtimeReminder(date);
        QCOMPARE(m_preferences->string(u"reminderTime"_s), stored);
        QTRY_COMPARE(console.lines(), QStringList { line });
        QCOMPARE(pendingTexts(), QStringList { u"daily_reminder "_s + trigger + u" daily"_s });
    }

    void storedTimeUsesWesternDigits()
    {
        // This locale may write its own digits. The stored text must not follow it, since it has
        // to be readable again after the user changes the language.
        m_calendar = Calendar(u"ar_EG"_s, zone);
        m_manager->scheduleBedtimeReminder(berlin(QDate(2024, 6, 10), QTime(7, 5)));
        QCOMPARE(m_preferences->string(u"reminderTime"_s), u"07:05"_s);
        // The round trip: the stored text gives back the same minute on the clock's current day.
        QCOMPARE(m_manager->reminderDate(u"07:05"_s), berlin(QDate(2024, 6, 10), QTime(7, 5)));
    }

    void bodiesAreDrawnFromTheSecureSource()
    {
        // Compared character by character. The first text has a typographic apostrophe and the
        // third a straight one, so an edit that evens them out fails here.
        QCOMPARE(reminderBodies,
            (QStringList { u"It’s time to sleep stories, unwind, and refresh."_s,
                u"Relax and listen to a soothing sleep music."_s,
                u"Drift into a peaceful sleep with tonight's meditation."_s,
                u"Your bedtime story is waiting."_s, u"Wind down and relax with a calming music."_s }));

        // The default draw: only the five bodies, and each of them (missing one in 200
        // fair draws has a chance of 1e-19).
        QSet<QString> seen;
        // No generator is passed, so the default source is used and the result differs from run to
        // run. The chance follows from 5 × 0.8^200, about 2e-19.
        for (int i = 0; i < 200; ++i) {
            scheduleBedtimeReminder(berlin(QDate(2024, 6, 10), QTime(22, 30)), *m_manager);
            const QString body = pendingBody();
            QVERIFY2(reminderBodies.contains(body), qPrintable(body));
            seen.insert(body);
        }
        QCOMPARE(seen.size(), 5);
    }

    // A valid text gives that time on the day of the clock, even when it has already passed: 07:05
    // asked at 14:05 is this morning, not tomorrow. Any text that is not a plain hour and minute
    // gives the clock's time unchanged, with its seconds.
    void reminderDate_data()
    {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDateTime>("expected");

        const QDateTime june = berlin(QDate(2024, 6, 10), QTime(14, 5, 30));
        QTest::newRow("22:30") << june << u"22:30"_s << berlin(QDate(2024, 6, 10), QTime(22, 30));
        QTest::newRow("07:05") << june << u"07:05"_s << berlin(QDate(2024, 6, 10), QTime(7, 5));
        QTest::newRow("00:00") << june << u"00:00"_s << berlin(QDate(2024, 6, 10), QTime(0, 0));
        QTest::newRow("empty: now") << june << QString() << june;
        QTest::newRow("25:99: now") << june << u"25:99"_s << june;
        QTest::newRow("24:00: now") << june << u"24:00"_s << june;
        QTest::newRow("seconds too: now") << june << u"22:30:00"_s << june;
        QTest::newRow("words: now") << june << u"half ten"_s << june;
        // This day has 23 hours in Berlin. Adding 22 hours 30 minutes to midnight would end at
        // 23:30, so the time has to be set on the date and not counted from its start.
        QTest::newRow("on the day summer time starts") << berlin(QDate(2024, 3, 31),
            QTime(12, 0)) << u"22:30"_s << berlin(QDate(2024, 3, 31), QTime(22, 30));
        // The result lies almost a whole day back, as the date stays that of the clock.
        QTest::newRow("just before midnight") << berlin(QDate(2024, 6, 10), QTime(23, 59, 59)) << u"00:15"_s
                                              << berlin(QDate(2024, 6, 10), QTime(0, 15));
    }

    void reminderDate()
    {
        QFETCH(QDateTime, now);
        QFETCH(QString, text);
        QFETCH(QDateTime, expected);

        m_clock->setNow(now);
        // The leading colons are needed: inside this class the bare name means the test slot.
        // Dates compare as instants, so the zone of the result does not matter.
        QCOMPARE(::reminderDate(text, m_calendar, *m_clock), expected);
        QCOMPARE(m_manager->reminderDate(text), expected);
    }

    void requestPermission_data()
    {
        // The second column is the state before the request, the last two are the state expected
        // after it.
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<bool>("disabledBefore");
        QTest::addColumn<bool>("allow");
        QTest::addColumn<bool>("disable");

        QTest::newRow("granted") << Answer::Allow << false << true << false;
        QTest::newRow("refused") << Answer::DontAllow << false << false << true;
        QTest::newRow("error") << Answer::Unavailable << false << false << false;
        // An error is no decision, so it neither allows anything nor clears a refusal made
        // earlier.
        QTest::newRow("error keeps an earlier refusal") << Answer::Unavailable << true << false << true;
        // Being allowed does not clear the earlier refusal; the two flags are independent and can
        // both be true.
        QTest::newRow("granted keeps an earlier refusal") << Answer::Allow << true << true << true;
    }

    void requestPermission()
    {
        QFETCH(Answer, answer);
        QFETCH(bool, disabledBefore);
        QFETCH(bool, allow);
        QFETCH(bool, disable);

        m_prompter->setAnswer(answer);
        m_manager->setDisablePermission(disabledBefore);
        // Created after the starting state is set, so that the setter above is not counted as a
        // change.
        QSignalSpy allowChanges(m_manager.get(), &NotificationManager::allowPermissionChanged);
        QSignalSpy disableChanges(m_manager.get(), &NotificationManager::disablePermissionChanged);
        // A second request for the open dialog: its answer comes right after the manager's.
        const auto answered = [this] {
            m_manager->requestPermission();
            bool probed = false;
            m_center->requestAuthorization(
                NotificationCenter::Alert, [&probed](bool, const QString &) { probed = true; });
            return QTest::qWaitFor([&probed] { return probed; });
        };
        QVERIFY(answered());
        // Two requests went out but one dialog was shown, so they did share it.
        QCOMPARE(m_prompter->prompts(), 1);
        QCOMPARE(m_manager->allowPermission(), allow);
        QCOMPARE(m_manager->disablePermission(), disable);
        // Signals count only real changes. When a refusal was there before and is still there, the
        // disable signal must stay silent.
        QCOMPARE(allowChanges.count(), allow ? 1 : 0);
        QCOMPARE(disableChanges.count(), disable != disabledBefore ? 1 : 0);
        QCOMPARE(m_prompter->lastOptions(),
            NotificationCenter::Alert | NotificationCenter::Sound | NotificationCenter::Badge);

        // Later requests answer with the kept decision; only an error asks again.
        QVERIFY(answered());
        // An error leaves the question open, so the second round shows a second dialog. An answer
        // of yes or no is kept, and the count stays at 1.
        QCOMPARE(m_prompter->prompts(), answer == Answer::Unavailable ? 2 : 1);
        QCOMPARE(m_manager->allowPermission(), allow);
    }

    void refreshPermission_data()
    {
        QTest::addColumn<Status>("status");
        QTest::addColumn<bool>("allow");

        // Only authorized and provisional count as allowed; the other three do not.
        QTest::newRow("not determined") << Status::NotDetermined << false;
        QTest::newRow("denied") << Status::Denied << false;
        QTest::newRow("authorized") << Status::Authorized << true;
        QTest::newRow("provisional counts as allowed") << Status::Provisional << true;
        QTest::newRow("ephemeral") << Status::Ephemeral << false;
    }

    void refreshPermission()
    {
        QFETCH(Status, status);
        QFETCH(bool, allow);

        m_manager->setDisablePermission(true);
        // Starts from the opposite of the expected result, so the refresh has to change the flag
        // in every row and cannot pass by doing nothing.
        m_manager->setAllowPermission(!allow);
        m_center->setAuthorizationStatus(status);
        m_manager->refreshPermission();
        // Answered later, like reading the platform's settings.
        QCOMPARE(m_manager->allowPermission(), !allow);
        QTRY_COMPARE(m_manager->allowPermission(), allow);
        // The refresh leaves the refusal flag alone, even when the platform reports that
        // notifications are allowed.
        QVERIFY(m_manager->disablePermission());
    }

    void failedSchedulingKeepsTheTime()
    {
        m_center->setAuthorizationStatus(Status::Denied);
        Console::Capture console;
        m_manager->scheduleBedtimeReminder(berlin(QDate(2024, 6, 10), QTime(23, 0)));
        QTRY_COMPARE(console.lines(),
            QStringList {
                u"❌ Error scheduling daily notification: Notifications are not allowed for this application"_s });
        // The time is kept although nothing was scheduled, so the user's choice is not lost while
        // permission is missing.
        QCOMPARE(m_preferences->string(u"reminderTime"_s), u"23:00"_s);
        QVERIFY(m_center->pendingRequests().isEmpty());
    }

    void removeDailyNotification()
    {
        m_center->setAuthorizationStatus(Status::Authorized);
        // A second request under another identifier shows that removal picks out the reminder and
        // does not clear the whole list.
        m_center->add({ u"other"_s, { u"Velmo"_s, u"Other"_s }, { 9, 0, true } });
        m_manager->scheduleDailyNotification(u"Velmo"_s, reminderBodies.at(3), 21, 0);
        QCOMPARE(pendingTexts(), (QStringList { u"other 09:00 daily"_s, u"daily_reminder 21:00 daily"_s }));

        Console::Capture console;
        m_manager->removeDailyNotification();
        // No waiting here: unlike the line for scheduling, this one is written before the call
        // returns.
        QCOMPARE(console.lines(), QStringList { u"Daily notification deleted"_s });
        QCOMPARE(pendingTexts(), QStringList { u"other 09:00 daily"_s });
        // Removing again still says so.
        m_manager->removeDailyNotification();
        QCOMPARE(console.lines().size(), 2);
    }

    void openSettings()
    {
        QCOMPARE(m_manager->openSettingsURL(), QUrl(u"velmo://settings/notifications"_s));
        // The manager opens nothing itself. It announces the address once and leaves the opening
        // to whoever listens.
        QSignalSpy opened(m_manager.get(), &NotificationManager::openUrlRequested);
        m_manager->openSettings();
        QCOMPARE(opened.count(), 1);
        QCOMPARE(opened.first().first().toUrl(), QUrl(u"velmo://settings/notifications"_s));
    }

    void screensReachItFromQml()
    {
        m_center->setAuthorizationStatus(Status::Authorized);
        QQmlEngine engine;
        // As the application does: the layers' modules are found under qrc:/.
        engine.addImportPath(u"qrc:/"_s);
        QQmlComponent component(&engine);
        // The binding asks for the default time of 22:30 on the clock's day. Turning the wheel
        // adds 45 minutes in milliseconds and hands back a JavaScript date, so dates cross between
        // QML and C++ in both directions and must arrive as 23:15.
        component.setData(R"(
            import QtQml
            import Velmo
            QtObject {
                required property NotificationManager manager
                property date shown: manager.reminderDate(manager.defaultReminderTime)
                function turnWheel() { manager.scheduleBedtimeReminder(new Date(shown.getTime() + 45 * 60 * 1000)) }
            }
        )",
            QUrl(u"qrc:/test.qml"_s));
        // A required property has to be given at creation; set afterwards, the object would not be
        // created at all.
        std::unique_ptr<QObject> screen(component.createWithInitialProperties(
            { { u"manager"_s, QVariant::fromValue(m_manager.get()) } }));
        QVERIFY2(screen, qPrintable(component.errorString()));
        QCOMPARE(screen->property("shown").toDateTime(), berlin(QDate(2024, 6, 10), QTime(22, 30)));
        QVERIFY(QMetaObject::invokeMethod(screen.get(), "turnWheel"));
        QCOMPARE(pendingTexts(), QStringList { u"daily_reminder 23:15 daily"_s });
    }
};

// An application without a GUI is enough, as the QML here uses no visual items. It still provides
// the event loop that the waiting checks depend on.
QTEST_GUILESS_MAIN(TestNotificationManager)
#include "tst_notificationmanager.moc"
