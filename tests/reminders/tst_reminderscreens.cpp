/*
 * Runs the reminder screen's state object, the time wheel and the onboarding page against a
 * fixture's clock, preferences, prompter and notification center, and checks what ends up
 * scheduled, stored and asked. A state test first sets the platform status and the manager's
 * flags, then builds a state, calls load(), and acts through the button, the wheel or a return to
 * the app. Some answers arrive through the event loop, so an expected change is polled for with
 * QTRY macros, while a check that nothing happened waits in settle() first. The last two tests
 * load the real QML page and work it with mouse, wheel and keys.
 */
#include "app/AppModels.h"
#include "platform/calendar/Calendar.h"
#include "platform/calendar/Clock.h"
#include "platform/console/Console.h"
#include "platform/notifications/NotificationCenter.h"
#include "platform/prefs/Preferences.h"
#include "preferences/AppSettings.h"
#include "reminders/BedtimeReminder.h"
#include "reminders/NotificationManager.h"
#include "reminders/ReminderScreenState.h"
#include "reminders/TimeWheel.h"
#include "support/ReminderFixture.h"
#include "ui/ScreenScale.h"

#include <QQmlEngine>
#include <QQmlExtensionPlugin>
#include <QQuickItem>
#include <QQuickView>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>
#include <QWheelEvent>
#include <memory>

using namespace Qt::StringLiterals;
using Status = NotificationCenter::AuthorizationStatus;
using Answer = PermissionPrompter::Answer;

// A statically linked QML plugin has to be imported by the executable that uses it. The two view
// tests need it to load their page from qrc:/Velmo.
Q_IMPORT_QML_PLUGIN(VelmoPlugin)

namespace {

// Berlin is two hours ahead of UTC on the June day below, so code that mixed up local time and UTC
// would give a visibly wrong hour.
const QString zone = u"Europe/Berlin"_s;
const QDate today(2024, 6, 10);

// Turns a Berlin wall time into the UTC instant used for every expected value: 22:30 on 10 June
// 2024 becomes 20:30 UTC. QDateTime compares instants, so the result may be matched against a
// value held in another zone.
QDateTime berlin(QDate date, QTime time)
{
    return QDateTime(date, time, QTimeZone(zone.toUtf8())).toUTC();
}

} // namespace

// Qt Test runs each private slot as a test, apart from init(), cleanup() and the slots ending in
// _data, which supply rows to the test they are named after. The helpers sit in a plain private
// section so that they are not run as tests. moc needs QObject to stay the first base.
class TestReminderScreens : public QObject, ReminderFixture {
    Q_OBJECT

private:
    // Gives each pending request as zero-padded "HH:mm", so 6:00 reads "06:00". Comparing with a
    // one-element list therefore also proves that a new time replaced the old request and did not
    // add a second one.
    [[nodiscard]] QStringList pending() const
    {
        QStringList texts;
        for (const NotificationRequest &request : m_center->pendingRequests())
            texts.append(QString::asprintf("%02d:%02d", request.trigger.hour, request.trigger.minute));
        return texts;
    }

    // Reads the stored preference and not the copy in the state, so a test using it shows that the
    // flag was really saved.
    [[nodiscard]] bool isSetup() const { return m_preferences->boolean(u"isNotificationSetup"_s); }

    // Sets the screen kind and the manager but leaves load() to the caller, who can attach signal
    // spies first. The state gets a plain pointer to the fixture's manager, so it must be gone
    // before cleanup(). A local unique_ptr in the test ensures that.
    std::unique_ptr<ReminderScreenState> makeState(bool account)
    {
        auto state = std::make_unique<ReminderScreenState>();
        state->setAccountScreen(account);
        state->setNotificationManager(m_manager.get());
        return state;
    }

    // Lets every queued answer (prompter, center, manager) arrive.
    static void settle() { QTest::qWait(50); }

private slots:
    // Runs before each test and each data row, so no row sees another's leftovers. The start time
    // has 30 seconds in it, which makes a time taken from the clock easy to tell from a chosen one
    // with zero seconds.
    void init() { setUpReminders(berlin(today, QTime(14, 5, 30)), Calendar(u"en_US"_s, zone)); }

    // Also runs after a failed check, because a failing QCOMPARE or QVERIFY only returns from the
    // test function.
    void cleanup() { tearDownReminders(); }

    // A refusal still moves the onboarding on, just without a reminder. Only an error keeps the
    // user on the step.
    void onboardingEnableReminder_data()
    {
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<bool>("leaves");
        QTest::addColumn<QStringList>("scheduled");
        QTest::addColumn<bool>("setup");

        QTest::newRow("granted") << Answer::Allow << true << QStringList { u"22:30"_s } << true;
        QTest::newRow("refused") << Answer::DontAllow << true << QStringList {} << false;
        QTest::newRow("error") << Answer::Unavailable << false << QStringList {} << false;
    }

    // Opening the onboarding step must neither ask nor schedule; both wait for the button. The
    // checks before the press cover the first half, those after it the outcome of each answer.
    void onboardingEnableReminder()
    {
        QFETCH(Answer, answer);
        QFETCH(bool, leaves);
        QFETCH(QStringList, scheduled);
        QFETCH(bool, setup);

        m_prompter->setAnswer(answer);
        auto state = makeState(false);
        QSignalSpy continued(state.get(), &ReminderScreenState::continueAction);
        state->load();
        // With no stored time the screen proposes 22:30 on the clock's current day.
        QCOMPARE(state->selectedDate(), berlin(today, QTime(22, 30)));
        QVERIFY(state->initialDateLoaded());
        settle();
        QVERIFY(pending().isEmpty());
        QCOMPARE(m_prompter->prompts(), 0);

        state->mainButtonAction();
        settle();
        QCOMPARE(m_prompter->prompts(), 1);
        // Left without a further press, and only once.
        QCOMPARE(continued.size(), leaves ? 1 : 0);
        QCOMPARE(pending(), scheduled);
        QCOMPARE(isSetup(), setup);
        QCOMPARE(state->isNotificationSetup(), setup);
        // Proposing 22:30 is not enough to store it: the refused and error rows expect the
        // preference to be still empty.
        QCOMPARE(
            m_preferences->string(u"reminderTime"_s), scheduled.isEmpty() ? QString() : scheduled.first());
        // Only a real refusal may set this flag. If an error set it too, the next press would open
        // the permission page instead of asking again.
        QCOMPARE(m_manager->disablePermission(), answer == Answer::DontAllow);
    }

    // Moving the wheel stores and schedules the time even before permission was asked for, but the
    // reminder counts as set up only after the button has been pressed and the answer has come.
    void onboardingWheelSchedulesBeforeEnabling()
    {
        auto state = makeState(false);
        QSignalSpy continued(state.get(), &ReminderScreenState::continueAction);
        state->load();
        // Not yet asked: the platform holds the request.
        state->setSelectedDate(berlin(today, QTime(23, 15)));
        QCOMPARE(m_preferences->string(u"reminderTime"_s), u"23:15"_s);
        QCOMPARE(pending(), QStringList { u"23:15"_s });
        QVERIFY(!isSetup());

        Console::Capture console;
        state->mainButtonAction();
        QTRY_COMPARE(continued.size(), 1);
        // Still one entry at the chosen time, so the press neither adds a duplicate nor falls back
        // to 22:30.
        QCOMPARE(pending(), QStringList { u"23:15"_s });
        QTRY_VERIFY(console.contains(u"✅ Daily notification scheduled for 23:15"_s));
        QVERIFY(isSetup());
    }

    // Covers the two ways to learn of an earlier permission. If the manager's flag is already
    // true, load() schedules at once and the step waits for the button. If only the center knows,
    // load() schedules nothing until the check answers, and then the step continues without a
    // press.
    void onboardingWithPermissionAlreadyAllowed()
    {
        m_center->setAuthorizationStatus(Status::Authorized);

        // Known at once: scheduled on appearance, the button reads "Continue".
        m_manager->setAllowPermission(true);
        auto state = makeState(false);
        QSignalSpy continued(state.get(), &ReminderScreenState::continueAction);
        state->load();
        QCOMPARE(pending(), QStringList { u"22:30"_s });
        QVERIFY(state->isNotificationSetup());
        settle();
        // Counted after settle(), so a late answer that moved the step on by itself would show up
        // here.
        QCOMPARE(continued.size(), 0);
        state->mainButtonAction();
        QCOMPARE(continued.size(), 1);
        QCOMPARE(m_prompter->prompts(), 0);

        // Learnt only from the fresh check: scheduled, and the step moves on by itself.
        m_preferences->setBool(u"isNotificationSetup"_s, false);
        // The stored flag, the pending request and the manager's flag are all reset, because
        // anything left from the first half would let the checks below pass without new
        // scheduling.
        m_center->removePendingRequests({ u"daily_reminder"_s });
        m_manager->setAllowPermission(false);
        auto fresh = makeState(false);
        QSignalSpy freshContinued(fresh.get(), &ReminderScreenState::continueAction);
        fresh->load();
        // Read directly after load(), before the event loop can deliver the check's answer. This
        // shows that the request found later came from that answer.
        QVERIFY(pending().isEmpty());
        QTRY_COMPARE(freshContinued.size(), 1);
        QCOMPARE(pending(), QStringList { u"22:30"_s });
        QVERIFY(isSetup());
    }

    // With the refusal known to the manager, the button asks for the permission page to be opened
    // and shows no dialog, and the user stays on the step.
    void onboardingAfterARefusalOpensThePermissionPage()
    {
        m_center->setAuthorizationStatus(Status::Denied);
        m_manager->setDisablePermission(true);
        auto state = makeState(false);
        QSignalSpy continued(state.get(), &ReminderScreenState::continueAction);
        QSignalSpy opened(m_manager.get(), &NotificationManager::openUrlRequested);
        state->load();
        state->mainButtonAction();
        // Checked without waiting, so the signal has to be emitted within mainButtonAction()
        // itself.
        QCOMPARE(opened.size(), 1);
        QCOMPARE(opened.first().first().toUrl(), m_manager->openSettingsURL());
        settle();
        QCOMPARE(m_prompter->prompts(), 0);
        QCOMPARE(continued.size(), 0);
    }

    // The platform status is the same as in the test above, but the manager's disablePermission
    // flag is not set. The button therefore takes the asking path, the center answers from the
    // refusal it kept without a dialog, and the step moves on as after a fresh refusal.
    void onboardingAfterAccountDeletionAsksAgainAndMovesOn()
    {
        // The platform keeps the earlier refusal; both flags were cleared.
        m_center->setAuthorizationStatus(Status::Denied);
        auto state = makeState(false);
        QSignalSpy continued(state.get(), &ReminderScreenState::continueAction);
        state->load();
        state->mainButtonAction();
        QTRY_COMPARE(continued.size(), 1);
        QCOMPARE(m_prompter->prompts(), 0);
        QVERIFY(pending().isEmpty());
        QVERIFY(!isSetup());
    }

    void accountScreenFirstVisitAsksForPermission_data()
    {
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<QStringList>("scheduled");

        QTest::newRow("granted") << Answer::Allow << QStringList { u"22:30"_s };
        QTest::newRow("refused") << Answer::DontAllow << QStringList {};
        QTest::newRow("error") << Answer::Unavailable << QStringList {};
    }

    // Unlike the onboarding step, the account screen asks as soon as it loads, with no press. It
    // must not emit continueAction, whatever the answer.
    void accountScreenFirstVisitAsksForPermission()
    {
        QFETCH(Answer, answer);
        QFETCH(QStringList, scheduled);

        m_prompter->setAnswer(answer);
        auto state = makeState(true);
        QSignalSpy continued(state.get(), &ReminderScreenState::continueAction);
        state->load();
        settle();
        QCOMPARE(m_prompter->prompts(), 1);
        QCOMPARE(pending(), scheduled);
        QCOMPARE(isSetup(), !scheduled.isEmpty());
        QCOMPARE(continued.size(), 0);

        // The next visit asks again only while neither allowed nor set up; a kept
        // refusal is answered without the dialog, a failed one shows it again.
        auto next = makeState(true);
        next->load();
        settle();
        // In the error row each visit prompts once, which makes 2. In the other rows the count
        // stays at the 1 from the first visit.
        QCOMPARE(m_prompter->prompts(), answer == Answer::Unavailable ? 2 : 1);
        QCOMPARE(isSetup(), !scheduled.isEmpty());
    }

    // The first lines rebuild what an earlier successful setup leaves behind: stored time, stored
    // flag, platform status, manager flag and pending request. The status is then changed behind
    // the manager's back, as the system's permission page would do.
    void accountScreenFollowsThePermissionPage()
    {
        m_preferences->setString(u"reminderTime"_s, u"21:05"_s);
        m_preferences->setBool(u"isNotificationSetup"_s, true);
        m_center->setAuthorizationStatus(Status::Authorized);
        m_manager->setAllowPermission(true);
        m_manager->scheduleBedtimeReminder(berlin(today, QTime(21, 5)));
        auto state = makeState(true);
        state->load();
        QCOMPARE(state->selectedDate(), berlin(today, QTime(21, 5)));
        settle();
        QCOMPARE(m_prompter->prompts(), 0);

        // Switched off in the permission page, then back in Velmo.
        m_center->setAuthorizationStatus(Status::Denied);
        state->applicationBecameActive();
        QTRY_VERIFY(!m_manager->allowPermission());
        // Read without a further wait, so the request and the stored flag must already be cleared
        // once allowPermission() is seen as false.
        QVERIFY(pending().isEmpty());
        QVERIFY(!isSetup());

        // Switched on again: the reminder comes back at the shown time.
        m_center->setAuthorizationStatus(Status::Authorized);
        state->applicationBecameActive();
        QTRY_VERIFY(m_manager->allowPermission());
        // The time comes from the screen's selection: 21:05 and not the default 22:30.
        QCOMPARE(pending(), QStringList { u"21:05"_s });
        QVERIFY(isSetup());
    }

    // Each real change replaces the pending request and logs one line. Setting the same minute
    // again must do neither.
    void accountScreenWheelReschedulesEveryMinuteChange()
    {
        m_center->setAuthorizationStatus(Status::Authorized);
        m_manager->setAllowPermission(true);
        auto state = makeState(true);
        Console::Capture console;
        state->load();
        QCOMPARE(pending(), QStringList { u"22:30"_s });

        state->setSelectedDate(berlin(today, QTime(22, 31)));
        state->setSelectedDate(berlin(today, QTime(22, 31))); // no change
        state->setSelectedDate(berlin(today, QTime(6, 0)));
        QCOMPARE(pending(), QStringList { u"06:00"_s });
        QCOMPARE(m_preferences->string(u"reminderTime"_s), u"06:00"_s);
        // Four times were set or loaded but only three lines are expected, as the repeated 22:31
        // is dropped. The message prints the hour without a leading zero, "6:00", while the stored
        // text is "06:00".
        QTRY_COMPARE(console.lines(),
            (QStringList { u"✅ Daily notification scheduled for 22:30"_s,
                u"✅ Daily notification scheduled for 22:31"_s,
                u"✅ Daily notification scheduled for 6:00"_s }));
    }

    // "25:99" is out of range for both hour and minute. The screen then shows the clock's time,
    // not the 22:30 default, schedules nothing although permission and setup are both in place,
    // and leaves the stored text alone.
    void unreadableStoredTimeShowsNowAndReschedulesNothing()
    {
        m_preferences->setString(u"reminderTime"_s, u"25:99"_s);
        m_preferences->setBool(u"isNotificationSetup"_s, true);
        m_center->setAuthorizationStatus(Status::Authorized);
        m_manager->setAllowPermission(true);
        auto state = makeState(true);
        state->load();
        settle();
        QCOMPARE(state->selectedDate(), m_clock->now());
        QVERIFY(pending().isEmpty());
        QCOMPARE(m_preferences->string(u"reminderTime"_s), u"25:99"_s);
    }

    // The hour, minute and period columns hold the expected labels, not row numbers. Twelve-hour
    // locales show hours unpadded with 12 for both midnight and noon, so only the period tells
    // these apart. The 24-hour locales pad the hour and have no period.
    void wheelColumns_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QTime>("time");
        QTest::addColumn<bool>("twelveHour");
        QTest::addColumn<int>("hourCount");
        QTest::addColumn<QString>("hour");
        QTest::addColumn<QString>("minute");
        QTest::addColumn<QString>("period");

        QTest::newRow("en_US evening")
            << u"en_US"_s << QTime(22, 30) << true << 12 << u"10"_s << u"30"_s << u"PM"_s;
        QTest::newRow("en_US after midnight")
            << u"en_US"_s << QTime(0, 5) << true << 12 << u"12"_s << u"05"_s << u"AM"_s;
        QTest::newRow("en_US noon") << u"en_US"_s << QTime(12, 0) << true << 12 << u"12"_s << u"00"_s
                                    << u"PM"_s;
        QTest::newRow("en_US morning")
            << u"en_US"_s << QTime(7, 59) << true << 12 << u"7"_s << u"59"_s << u"AM"_s;
        QTest::newRow("de_DE evening")
            << u"de_DE"_s << QTime(22, 30) << false << 24 << u"22"_s << u"30"_s << QString();
        QTest::newRow("en_GB morning")
            << u"en_GB"_s << QTime(7, 5) << false << 24 << u"07"_s << u"05"_s << QString();
        QTest::newRow("fr_FR midnight")
            << u"fr_FR"_s << QTime(0, 0) << false << 24 << u"00"_s << u"00"_s << QString();
    }

    // Goes from an instant to the row numbers, from the rows to their labels, and from the rows
    // back to an instant.
    void wheelColumns()
    {
        QFETCH(QString, locale);
        QFETCH(QTime, time);
        QFETCH(bool, twelveHour);
        QFETCH(int, hourCount);
        QFETCH(QString, hour);
        QFETCH(QString, minute);
        QFETCH(QString, period);

        TimeWheel wheel;
        wheel.setLocaleId(locale);
        wheel.setTimeZoneId(zone);
        const QDateTime instant = berlin(today, time);
        QCOMPARE(wheel.twelveHour(), twelveHour);
        QCOMPARE(wheel.hourLabels().size(), hourCount);
        QCOMPARE(wheel.minuteLabels().size(), 60);
        QCOMPARE(wheel.hourLabels().at(wheel.hourIndex(instant)), hour);
        QCOMPARE(wheel.minuteLabels().at(wheel.minuteIndex(instant)), minute);
        QCOMPARE(wheel.periodLabels().isEmpty(), !twelveHour);
        // Without a period column the label list is empty, and at() must not be called on it.
        if (twelveHour)
            QCOMPARE(wheel.periodLabels().at(wheel.periodIndex(instant)), period);
        // Back from the columns to the same time, on the day that was shown.
        const QDateTime other = berlin(today, QTime(3, 17, 42));
        // The base time 03:17:42 supplies only the day. Its seconds must be dropped, so the rows
        // for 22:30 give 22:30:00 exactly.
        QCOMPARE(wheel.timeFor(
                     other, wheel.hourIndex(instant), wheel.minuteIndex(instant), wheel.periodIndex(instant)),
            instant);
        // Out of range: unchanged.
        QCOMPARE(wheel.timeFor(other, hourCount, 0, 0), other);
    }

    void skipLeavesWithoutSchedulingOrAsking()
    {
        AppModels::Models models;
        models.notificationManager = m_manager.get();
        models.settings = m_settings.get();
        // Declared before the view so that it is destroyed after it, as the view's engine refers
        // to it until the end.
        AppModels app(models);
        QQuickView view;
        view.engine()->addImportPath(u"qrc:/"_s);
        AppModels::provide(view.engine(), &app);
        view.setResizeMode(QQuickView::SizeRootObjectToView);
        view.resize(375, 812);
        view.setSource(QUrl(u"qrc:/Velmo/reminders/OnboardingReminderView.qml"_s));
        QCOMPARE(view.status(), QQuickView::Ready);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        // The root is only known here as a QQuickItem, which has no C++ member for this signal, so
        // the spy has to look it up by name.
        QSignalSpy continued(view.rootObject(), SIGNAL(continueAction()));
        QQuickItem *skip = nullptr;
        // Finds the button by its displayed text, since the page offers no property for it. The
        // loop does not stop at a hit, so the last match wins.
        const auto items = view.rootObject()->findChildren<QQuickItem *>();
        for (QQuickItem *item : items) {
            if (item->property("text").toString() == u"Skip")
                skip = item;
        }
        QVERIFY(skip);
        // Mouse events take window coordinates, and in a QQuickView these are the scene
        // coordinates.
        const QPointF centre = skip->mapToScene(QPointF(skip->width() / 2, skip->height() / 2));
        QTest::mouseClick(&view, Qt::LeftButton, {}, centre.toPoint());
        QCOMPARE(continued.size(), 1);
        settle();
        QCOMPARE(m_prompter->prompts(), 0);
        QVERIFY(pending().isEmpty());
        QVERIFY(m_preferences->string(u"reminderTime"_s).isEmpty());
    }

    // The step as the flow shows it: the button's text, the wheel's columns
    // turning the reminder, granting moving on.
    void onboardingScreen()
    {
        AppModels::Models models;
        models.notificationManager = m_manager.get();
        models.settings = m_settings.get();
        AppModels app(models);
        QQuickView view;
        view.engine()->addImportPath(u"qrc:/"_s);
        AppModels::provide(view.engine(), &app);
        view.setResizeMode(QQuickView::SizeRootObjectToView);
        view.resize(375, 812);
        if (auto *scale = ScreenScale::of(view.engine()))
            scale->setWindow(&view);
        // Must come before setSource(), which creates the page. Pinning locale and zone keeps the
        // expected texts independent of the machine's own settings.
        view.setInitialProperties({ { u"localeId"_s, u"en_US"_s }, { u"timeZoneId"_s, zone } });
        view.setSource(QUrl(u"qrc:/Velmo/reminders/OnboardingReminderView.qml"_s));
        QCOMPARE(view.status(), QQuickView::Ready);
        QQuickItem *root = view.rootObject();
        QSignalSpy continued(root, SIGNAL(continueAction()));
        QCOMPARE(root->property("mainButtonText").toString(), u"Enable Reminder"_s);

        auto *picker = root->property("picker").value<QQuickItem *>();
        QVERIFY(picker);
        auto *hours = picker->property("hourColumn").value<QQuickItem *>();
        auto *periods = picker->property("periodColumn").value<QQuickItem *>();
        // Row 10 together with period row 1 (PM) stands for the default 22:30. Row 11 below gives
        // 23:30, with minute and period unchanged.
        QCOMPARE(hours->property("currentIndex").toInt(), 10);
        QCOMPARE(periods->property("currentIndex").toInt(), 1);
        QVERIFY(periods->isVisible());

        // Turning the hour to 11 (PM) reschedules at once.
        hours->setProperty("currentIndex", 11);
        QCOMPARE(pending(), QStringList { u"23:30"_s });
        QCOMPARE(root->property("selectedDate").toDateTime(), berlin(today, QTime(23, 30)));
        auto *state = root->property("state_").value<ReminderScreenState *>();
        QCOMPARE(state->selectedTimeText(), u"11:30\u202FPM"_s); // ICU's narrow space

        // The minutes by mouse wheel (one notch down: the next minute) and by keys.
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        auto *minutes = picker->property("minuteColumn").value<QQuickItem *>();
        const QPointF centre = minutes->mapToScene(QPointF(minutes->width() / 2, minutes->height() / 2));
        // Wheel angles are counted in eighths of a degree, so 120 is the usual 15-degree notch.
        // sendEvent() delivers directly, which is why the new row can be read straight after it.
        QWheelEvent notch(centre, view.mapToGlobal(centre.toPoint()), QPoint(), QPoint(0, -120), Qt::NoButton,
            Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&view, &notch);
        QCOMPARE(minutes->property("currentIndex").toInt(), 31);
        QCOMPARE(pending(), QStringList { u"23:31"_s });
        // Turning the wheel also has to give the column the keyboard focus, as the key presses
        // below go to whichever column holds it.
        QVERIFY(minutes->hasActiveFocus());
        // Up goes back one row per press, so two presses take 23:31 to 23:29.
        QTest::keyClick(&view, Qt::Key_Up);
        QTest::keyClick(&view, Qt::Key_Up);
        QCOMPARE(root->property("selectedDate").toDateTime(), berlin(today, QTime(23, 29)));
        // Left moves the focus to the hours without changing the time. Up and Down there then
        // shift only the hour, from 23:29 to 22:29 and back.
        QTest::keyClick(&view, Qt::Key_Left);
        QVERIFY(hours->hasActiveFocus());
        QTest::keyClick(&view, Qt::Key_Up);
        QCOMPARE(pending(), QStringList { u"22:29"_s });
        QTest::keyClick(&view, Qt::Key_Down);
        QCOMPARE(pending(), QStringList { u"23:29"_s });

        // Calling by name also proves that the method is reachable through the meta-object, and
        // the call fails if it is not.
        QVERIFY(QMetaObject::invokeMethod(state, "mainButtonAction"));
        // This test sets no answer on the prompter, so keeping the reminder depends on the
        // fixture's default being to allow.
        QTRY_COMPARE(continued.size(), 1);
        QCOMPARE(root->property("mainButtonText").toString(), u"Continue"_s);
        QCOMPARE(pending(), QStringList { u"23:29"_s });
    }
};

// Creates a GUI application, which QQuickView needs. The moc file is included below because the
// Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestReminderScreens)
#include "tst_reminderscreens.moc"
