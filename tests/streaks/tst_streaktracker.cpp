/*
 * Runs StreakTracker against a real SQLite file and a clock that the tests set by hand. A typical
 * test saves Streak rows through the store's context, has the manager fetch them, sets the clock
 * and then builds a tracker with a Calendar for the zone under test. Results are read twice,
 * through the tracker and by plain SQL on the file, so a difference between memory and disk shows
 * up. Slots ending in _data supply the rows for the test of the same name. The store, manager and
 * directory are rebuilt around each test, while the clock is shared by them.
 */
#include "catalogue/PersistenceController.h"
#include "platform/calendar/Clock.h"
#include "platform/calendar/DayWatcher.h"
#include "platform/store/CoreDataManager.h"
#include "platform/store/SqliteStatement.h"
#include "streaks/Streak.h"
#include "streaks/StreakTracker.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlExtensionPlugin>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>

using namespace Qt::StringLiterals;

// The module is linked in statically, so its plugin has to be referenced here or "import Velmo" in
// theStreakIsReadableFromQml would find no types.
Q_IMPORT_QML_PLUGIN(VelmoPlugin)

namespace {

// A wall-clock time in an IANA zone, as an instant.
QDateTime local(const QString &zone, QDate date, QTime time = QTime(12, 0))
{
    // QTimeZone takes the IANA id as bytes. An unknown id gives an invalid date-time, which the
    // assertion catches in debug builds.
    const QDateTime instant(date, time, QTimeZone(zone.toUtf8()));
    Q_ASSERT(instant.isValid());
    // Dropping the zone forces the code under test to convert through its own Calendar. For
    // example 23:30 on 1 June in New York becomes 03:30 UTC on 2 June.
    return instant.toUTC();
}

// Order and repeats are kept, so a comparison also checks that records come in date order and that
// two records on one day both appear.
QStringList dayTexts(const Calendar &calendar, const QList<Streak *> &records)
{
    QStringList texts;
    for (const Streak *record : records)
        texts.append(calendar.dayText(record->date()));
    return texts;
}

// The expected side of the comparison. Its ISO form, such as 2026-07-05, has to match what
// Calendar::dayText returns.
QStringList dayTexts(const QList<QDate> &dates)
{
    QStringList texts;
    for (const QDate &date : dates)
        texts.append(date.toString(Qt::ISODate));
    return texts;
}

// A strip as "Label:MM-dd" per day, with "*" on complete days.
QString describe(const Calendar &calendar, const StreakWeek &week)
{
    // Cells are joined by one space, so the week's order is part of the comparison. A completed
    // Saturday reads "Sat:12-19*" with English labels.
    QStringList cells;
    for (const StreakDay &day : week)
        cells.append(
            day.dayLabel + u':' + calendar.format(day.date, u"MM-dd"_s) + (day.isComplete ? u"*"_s : u""_s));
    return cells.join(u' ');
}

} // namespace

// Qt Test calls the private slots as tests, with init and cleanup around each of them and around
// each data row. The helpers at the end are in a plain private section so that they are not run as
// tests.
class TestStreakTracker : public QObject {
    Q_OBJECT

private slots:
    // Gives the coming test or data row an empty database of its own, so rows saved by one case
    // cannot lengthen or break a run in the next.
    void init()
    {
        m_dir.emplace();
        QString error;
        m_store = PersistenceController::open(m_dir->filePath(u"Velmo.sqlite"_s), &error);
        // Leaves init before the null store would be used below, and Qt Test then skips the test
        // body.
        QVERIFY2(m_store, qPrintable(error));
        m_manager = std::make_unique<CoreDataManager>(m_store->context(), Streak::description());
    }

    // Tears down in reverse order of creation: the manager works on the store's context, and the
    // store has a file open in the directory that is deleted last.
    void cleanup()
    {
        m_manager.reset();
        m_store.reset();
        m_dir.reset();
    }

    // Covers the empty store: there is no newest record to start from, so the run, the count and
    // the strips must all come out empty rather than fail.
    void withoutRecordsThereIsNoStreak()
    {
        StreakTracker tracker(*m_manager, m_clock, Calendar(u"en_US"_s, u"America/New_York"_s));
        QVERIFY(tracker.currentStreakRun().isEmpty());
        QCOMPARE(tracker.totalDayStreak(), 0);
        QVERIFY(!tracker.isStreakActive());
        QVERIFY(tracker.streakWeeks(tracker.currentStreakRun()).isEmpty());
    }

    // "run" is what the tracker reports, "kept" the dated rows left on disk after pruning, and
    // "total" the completed records in the run. Undated rows are given as a number because they
    // have no day to list.
    void currentRunPrunesEarlierRuns_data()
    {
        QTest::addColumn<QString>("zone");
        QTest::addColumn<QList<QDate>>("completed");
        QTest::addColumn<QList<QDate>>("incomplete");
        QTest::addColumn<int>("undated");
        QTest::addColumn<QList<QDate>>("run");
        QTest::addColumn<int>("total");
        QTest::addColumn<QList<QDate>>("kept");

        // Turns day numbers into dates in July 2026. A repeated number stays repeated, which is
        // how a row asks for two records on one day.
        const auto july = [](QList<int> days) {
            QList<QDate> dates;
            for (int day : days)
                dates.append(QDate(2026, 7, day));
            return dates;
        };
        const QString berlin = u"Europe/Berlin"_s;
        QTest::newRow("one day") << berlin << july({ 10 }) << july({}) << 0 << july({ 10 }) << 1
                                 << july({ 10 });
        // The run is followed back from the newest day: 6 and 5 are adjacent, 4 is missing, so it
        // stops with two days and the 1st to 3rd are pruned.
        QTest::newRow("1st-3rd, 5th, 6th")
            << berlin << july({ 1, 2, 3, 5, 6 }) << july({}) << 0 << july({ 5, 6 }) << 2 << july({ 5, 6 });
        QTest::newRow("1st and 3rd") << berlin << july({ 1, 3 }) << july({}) << 0 << july({ 3 }) << 1
                                     << july({ 3 });
        QTest::newRow("unbroken") << berlin << july({ 1, 2, 3, 4 }) << july({}) << 0 << july({ 1, 2, 3, 4 })
                                  << 4 << july({ 1, 2, 3, 4 });
        QTest::newRow("several broken runs")
            << berlin << july({ 1, 2, 4, 5, 7 }) << july({}) << 0 << july({ 7 }) << 1 << july({ 7 });
        // The clock in this test stands at 1 December, months after 21 July. The run hangs on the
        // newest record, not on today, so an old run is still reported and kept.
        QTest::newRow("newest run is old too")
            << berlin << july({ 1, 20, 21 }) << july({}) << 0 << july({ 20, 21 }) << 2 << july({ 20, 21 });
        // Two records on the same day do not break the run, and both are counted: 3, 3 and 4 give
        // a total of 3 although they cover two days.
        QTest::newRow("two records on one day")
            << berlin << july({ 3, 3, 4 }) << july({}) << 0 << july({ 3, 3, 4 }) << 3 << july({ 3, 3, 4 });
        // The incomplete 2nd bridges the 1st and 3rd, so three records form the run, but the total
        // counts completed ones and stays at 2.
        QTest::newRow("incomplete day joins the run, not the count")
            << berlin << july({ 1, 3 }) << july({ 2 }) << 0 << july({ 1, 2, 3 }) << 2 << july({ 1, 2, 3 });
        // The 1st is pruned as a broken run while both undated rows survive, leaving three records
        // in the store: the 3rd and the two without a date.
        QTest::newRow("undated records are ignored and kept")
            << berlin << july({ 1, 3 }) << july({}) << 2 << july({ 3 }) << 1 << july({ 3 });
        QTest::newRow("across a month end")
            << berlin << QList<QDate> { QDate(2026, 6, 29), QDate(2026, 6, 30), QDate(2026, 7, 1) }
            << july({}) << 0 << QList<QDate> { QDate(2026, 6, 29), QDate(2026, 6, 30), QDate(2026, 7, 1) }
            << 3 << QList<QDate> { QDate(2026, 6, 29), QDate(2026, 6, 30), QDate(2026, 7, 1) };
        // 29 March has 23 hours in Berlin, 25 October 25 hours.
        const QList<QDate> spring { QDate(2026, 3, 28), QDate(2026, 3, 29), QDate(2026, 3, 30) };
        // Midnight on 29 March and midnight on 30 March are 23 hours apart, so whole 24-hour steps
        // would see no new day here. Adjacent days must be found by calendar date.
        QTest::newRow("over the spring DST change")
            << berlin << spring << july({}) << 0 << spring << 3 << spring;
        const QList<QDate> autumn { QDate(2026, 10, 24), QDate(2026, 10, 25), QDate(2026, 10, 26) };
        QTest::newRow("over the autumn DST change")
            << berlin << autumn << july({}) << 0 << autumn << 3 << autumn;
        // The starts of 24 and 26 October are 24 + 25 = 49 hours apart. The run must break because
        // the 25th is missing, however the hours are rounded.
        QTest::newRow("a gap of one 25-hour day still breaks")
            << berlin << QList<QDate> { QDate(2026, 10, 24), QDate(2026, 10, 26) } << july({}) << 0
            << QList<QDate> { QDate(2026, 10, 26) } << 1 << QList<QDate> { QDate(2026, 10, 26) };
    }

    void currentRunPrunesEarlierRuns()
    {
        QFETCH(QString, zone);
        QFETCH(QList<QDate>, completed);
        QFETCH(QList<QDate>, incomplete);
        QFETCH(int, undated);
        QFETCH(QList<QDate>, run);
        QFETCH(QList<QDate>, kept);

        const Calendar calendar(u"de_DE"_s, zone);
        // Inserted newest first, so the run cannot depend on the store order.
        QList<std::pair<QDate, bool>> days;
        for (const QDate &day : completed)
            days.append({ day, true });
        for (const QDate &day : incomplete)
            days.append({ day, false });
        std::sort(days.begin(), days.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
        // Noon is moved to the start of its local day, the form in which recordListeningDay stores
        // days too.
        for (const auto &[day, isCompleted] : days)
            insert(calendar.startOfDay(local(zone, day)), isCompleted);
        for (int i = 0; i < undated; ++i)
            insert(QDateTime(), true);
        // The rows were saved through the context and not through the manager, so the manager
        // loads them here before the tracker reads from it.
        QVERIFY(m_manager->fetchEntities());

        // Later than any date in the data, which shows that neither finding nor pruning a run
        // depends on how long ago it ended.
        m_clock.setNow(local(zone, QDate(2026, 12, 1)));
        StreakTracker tracker(*m_manager, m_clock, calendar);
        // Taken before the first read, as the baseline that proves reading deletes nothing.
        const QStringList everyDay = storedDays(calendar);
        // Reading finds the run and leaves the store alone.
        QSignalSpy changed(&tracker, &StreakTracker::streakChanged);
        QCOMPARE(dayTexts(calendar, tracker.currentStreakRun()), dayTexts(run));
        // QTEST compares with the data column of that name, which is why "total" is not fetched
        // above.
        QTEST(tracker.totalDayStreak(), "total");
        // Sizes are compared instead of contents because building strips gives their cells new
        // ids, so two builds are never equal.
        QCOMPARE(tracker.weekStrips().size(), tracker.streakWeeks(tracker.currentStreakRun()).size());
        QCOMPARE(storedDays(calendar), everyDay);
        QCOMPARE(changed.count(), 0);

        tracker.pruneBrokenRuns();
        QCOMPARE(dayTexts(calendar, tracker.currentStreakRun()), dayTexts(run));
        QCOMPARE(storedDays(calendar), dayTexts(kept));
        // The signal is expected exactly when dated rows were removed. "1st-3rd, 5th, 6th" goes
        // from five rows to two and must announce it; "unbroken" keeps its four and must stay
        // silent.
        QCOMPARE(changed.count() > 0, everyDay.size() != kept.size());
        QCOMPARE(storedUndated(), undated);
        // Every operation ends with all records in the facade.
        QCOMPARE(m_manager->count(), kept.size() + undated);

        QTEST(tracker.totalDayStreak(), "total");
        // A second pruning finds nothing more to remove.
        tracker.pruneBrokenRuns();
        QCOMPARE(dayTexts(calendar, tracker.currentStreakRun()), dayTexts(run));
        QCOMPARE(storedDays(calendar), dayTexts(kept));
    }

    // The rows sit close to midnight and to clock changes, where a test on elapsed hours and a
    // test on calendar days give different answers.
    void activeWhileTheNewestDayIsTodayOrYesterday_data()
    {
        QTest::addColumn<QString>("zone");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QList<QDate>>("days");
        QTest::addColumn<bool>("active");

        const QString newYork = u"America/New_York"_s;
        const QString berlin = u"Europe/Berlin"_s;
        const QDate sunday(2026, 12, 13);
        const QList<QDate> throughSunday { sunday.addDays(-2), sunday.addDays(-1), sunday };
        QTest::newRow("newest is today")
            << newYork << local(newYork, sunday, QTime(23, 59)) << throughSunday << true;
        // Monday 23:59 is almost 48 hours after the start of Sunday, yet Sunday is still
        // yesterday, so the streak is active.
        QTest::newRow("newest is yesterday")
            << newYork << local(newYork, sunday.addDays(1), QTime(23, 59)) << throughSunday << true;
        // Two minutes after the previous row's time it is Tuesday, Sunday is two days back and the
        // streak has lapsed.
        QTest::newRow("newest is the day before yesterday")
            << newYork << local(newYork, sunday.addDays(2), QTime(0, 1)) << throughSunday << false;
        // The clock stands at Thursday 10 December and the newest record at the 13th. A date ahead
        // of today is neither today nor yesterday, so it does not count as active.
        QTest::newRow("newest is in the future")
            << newYork << local(newYork, sunday.addDays(-3)) << throughSunday << false;
        // Late in the evening local time, UTC is already on the next day.
        QTest::newRow("late evening: the local day counts")
            << newYork << local(newYork, sunday.addDays(1), QTime(23, 30)) << QList<QDate> { sunday } << true;
        // Yesterday is calendar arithmetic, not 24 hours back.
        QTest::newRow("yesterday was 23 hours long")
            << berlin << local(berlin, QDate(2026, 3, 30), QTime(0, 30))
            << QList<QDate> { QDate(2026, 3, 29) } << true;
        // At 23:30 on the 25th, the start of the 24th lies 48.5 hours back because of the extra
        // hour. It is yesterday all the same.
        QTest::newRow("today is 25 hours long") << berlin << local(berlin, QDate(2026, 10, 25), QTime(23, 30))
                                                << QList<QDate> { QDate(2026, 10, 24) } << true;
        // At 00:30 on the 26th the 24th ended just 25.5 hours ago, but the whole of the 25th lies
        // between, so the streak is inactive.
        QTest::newRow("two days back over the autumn change")
            << berlin << local(berlin, QDate(2026, 10, 26), QTime(0, 30))
            << QList<QDate> { QDate(2026, 10, 24) } << false;
    }

    void activeWhileTheNewestDayIsTodayOrYesterday()
    {
        QFETCH(QString, zone);
        QFETCH(QDateTime, now);
        QFETCH(QList<QDate>, days);
        const Calendar calendar(u"en_US"_s, zone);
        for (const QDate &day : days)
            insert(calendar.startOfDay(local(zone, day)), true);
        insert(QDateTime(), true); // undated: the distant past
        QVERIFY(m_manager->fetchEntities());

        m_clock.setNow(now);
        StreakTracker tracker(*m_manager, m_clock, calendar);
        QTEST(tracker.isStreakActive(), "active");
        // An expired streak still reports its length until a new day breaks it.
        QCOMPARE(tracker.totalDayStreak(), days.size());
    }

    // Records exist but none has a date, so the run is empty and the active check has no newest
    // day to compare with today.
    void onlyUndatedRecordsAreNotAStreak()
    {
        insert(QDateTime(), true);
        QVERIFY(m_manager->fetchEntities());
        StreakTracker tracker(*m_manager, m_clock, Calendar(u"en_US"_s, u"UTC"_s));
        QVERIFY(!tracker.isStreakActive());
        QVERIFY(tracker.currentStreakRun().isEmpty());
    }

    // "listens" are the instants at which listening is recorded, in order. "storedStarts" pins the
    // exact instants written to the store, which would reveal a stored listening time that merely
    // falls on the right day.
    void recordListeningDayKeepsOneRecordPerLocalDay_data()
    {
        QTest::addColumn<QString>("zone");
        QTest::addColumn<QList<QDateTime>>("listens");
        QTest::addColumn<QStringList>("days");
        QTest::addColumn<QStringList>("storedStarts");

        const QString newYork = u"America/New_York"_s;
        const QString berlin = u"Europe/Berlin"_s;
        // New York is four hours behind UTC in June, so a listen at noon is stored as local
        // midnight, 04:00 UTC.
        QTest::newRow("first listen")
            << newYork << QList<QDateTime> { local(newYork, QDate(2026, 6, 1)) }
            << QStringList { u"2026-06-01"_s } << QStringList { u"2026-06-01T04:00:00Z"_s };
        QTest::newRow("twice on one day")
            << newYork
            << QList<QDateTime> { local(newYork, QDate(2026, 6, 1), QTime(0, 5)),
                   local(newYork, QDate(2026, 6, 1), QTime(23, 55)) }
            << QStringList { u"2026-06-01"_s } << QStringList { u"2026-06-01T04:00:00Z"_s };
        // 23:30 in New York is already the next day in UTC.
        QTest::newRow("late evening belongs to the local day")
            << newYork << QList<QDateTime> { local(newYork, QDate(2026, 6, 1), QTime(23, 30)) }
            << QStringList { u"2026-06-01"_s } << QStringList { u"2026-06-01T04:00:00Z"_s };
        // Two minutes apart but on two local days, so two records. Berlin is two hours ahead in
        // June, which puts both starts at 22:00 UTC on the day before.
        QTest::newRow("either side of midnight")
            << berlin
            << QList<QDateTime> { local(berlin, QDate(2026, 6, 1), QTime(23, 59)),
                   local(berlin, QDate(2026, 6, 2), QTime(0, 1)) }
            << QStringList { u"2026-06-01"_s, u"2026-06-02"_s }
            << QStringList { u"2026-05-31T22:00:00Z"_s, u"2026-06-01T22:00:00Z"_s };
        // The first two listens share 29 March and make one record. That day starts at UTC+1 and
        // the next at UTC+2, hence 23:00 and then 22:00 in the stored starts.
        QTest::newRow("over the spring DST change")
            << berlin
            << QList<QDateTime> { local(berlin, QDate(2026, 3, 29), QTime(1, 0)),
                   local(berlin, QDate(2026, 3, 29), QTime(23, 0)),
                   local(berlin, QDate(2026, 3, 30), QTime(0, 30)) }
            << QStringList { u"2026-03-29"_s, u"2026-03-30"_s }
            << QStringList { u"2026-03-28T23:00:00Z"_s, u"2026-03-29T22:00:00Z"_s };
    }

    void recordListeningDayKeepsOneRecordPerLocalDay()
    {
        QFETCH(QString, zone);
        QFETCH(QList<QDateTime>, listens);
        QFETCH(QStringList, days);
        QFETCH(QStringList, storedStarts);

        const Calendar calendar(u"en_US"_s, zone);
        // A run that is already broken. It must stay in the store after recording, but must not
        // add to the total.
        insert(calendar.startOfDay(local(zone, QDate(2026, 1, 1))), true); // an older streak
        QVERIFY(m_manager->fetchEntities());
        StreakTracker tracker(*m_manager, m_clock, calendar);
        for (const QDateTime &listen : listens) {
            // The same tracker is used for all listens, so it has to read the clock at the time of
            // the call, not when it is built.
            m_clock.setNow(listen);
            tracker.recordListeningDay(true);
            QCOMPARE(m_manager->count(), storedDays(calendar).size()); // all records again
        }

        QStringList expected { u"2026-01-01"_s };
        expected += days;
        QCOMPARE(storedDays(calendar), expected);
        QStringList starts;
        for (Streak *record : m_manager->itemsAs<Streak>())
            starts.append(record->date().toUTC().toString(Qt::ISODate));
        // The manager's order is not relied on. ISO texts in UTC sort by time, which puts the
        // January record first so that mid(1) can drop it.
        starts.sort();
        QCOMPARE(starts.mid(1), storedStarts);
        for (Streak *record : m_manager->itemsAs<Streak>())
            QVERIFY(record->isCompleted());
        // The days in each data row are consecutive, so the new run is as long as the list,
        // without the January record.
        QCOMPARE(tracker.totalDayStreak(), days.size());
        QVERIFY(tracker.isStreakActive());
    }

    // Stored days are the start of the day in the zone they were written in; after
    // a journey they keep their dates, and today's record is found again.
    void recordedDaysKeepTheirDatesAcrossAZoneChange_data()
    {
        // "today" is the local date in the "to" zone on arrival. "recordsAfterListening" is 3 if
        // today's record is found again and 4 if a new one has to be added.
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QList<QDate>>("days");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<bool>("active");
        QTest::addColumn<int>("recordsAfterListening");

        const QList<QDate> threeDays { QDate(2026, 12, 12), QDate(2026, 12, 13), QDate(2026, 12, 14) };
        // Midnight on 14 December in Berlin is 18:00 on the 13th in New York. Read plainly in the
        // new zone each record would slip back a day, and listening on the 14th would add a second
        // record for it.
        QTest::newRow("west, listened today")
            << u"Europe/Berlin"_s << u"America/New_York"_s << threeDays << QDate(2026, 12, 14) << true << 3;
        // The newest day is the 14th and today is the 15th, so the streak is still active and
        // listening adds a fourth record.
        QTest::newRow("west, listening today extends") << u"Europe/Berlin"_s << u"America/Los_Angeles"_s
                                                       << threeDays << QDate(2026, 12, 15) << true << 4;
        // Midnight UTC is 05:30 in Kolkata: the same date, but no longer the start of a day, so an
        // exact match on the local midnight would miss today's record.
        QTest::newRow("east by a half hour zone")
            << u"UTC"_s << u"Asia/Kolkata"_s << threeDays << QDate(2026, 12, 14) << true << 3;
        // The 15th was missed, so the streak is inactive on the 16th. Listening adds a fourth
        // record and leaves the old three in place.
        QTest::newRow("east, lapsed")
            << u"America/New_York"_s << u"Europe/Berlin"_s << threeDays << QDate(2026, 12, 16) << false << 4;
    }

    void recordedDaysKeepTheirDatesAcrossAZoneChange()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QList<QDate>, days);
        QFETCH(QDate, today);
        QFETCH(bool, active);
        QFETCH(int, recordsAfterListening);

        // The clock starts in the old zone, before the watcher and tracker exist, so that setting
        // the new zone further down is seen as a change.
        m_clock.setTimeZoneId(from.toUtf8());
        const Calendar written(u"en_US"_s, from);
        for (const QDate &day : days)
            insert(written.startOfDay(local(from, day)), true);
        QVERIFY(m_manager->fetchEntities());
        StreakTracker tracker(*m_manager, m_clock, written);
        DayWatcher watcher(m_clock);
        // Connects the tracker to the watcher. The same tracker then has to switch its calendar
        // when the clock's zone changes, as the check on timeZoneId shows.
        tracker.followDays(watcher);

        m_clock.setNow(local(to, today, QTime(9, 0)));
        m_clock.setTimeZoneId(to.toUtf8());
        QCOMPARE(tracker.calendar().timeZoneId(), to);
        QCOMPARE(tracker.totalDayStreak(), days.size());
        QCOMPARE(tracker.isStreakActive(), active);
        QList<QDate> complete;
        // Gathers the completed cells as dates in the new zone. The strips are built with the new
        // calendar, so this checks the days a user would see after the journey.
        for (const StreakWeek &week : tracker.streakWeeks(tracker.currentStreakRun())) {
            for (const StreakDay &day : week) {
                if (day.isComplete)
                    complete.append(day.date.toTimeZone(QTimeZone(to.toUtf8())).date());
            }
        }
        QCOMPARE(dayTexts(complete), dayTexts(days));

        tracker.recordListeningDay(true);
        QCOMPARE(m_manager->count(), recordsAfterListening);
        QVERIFY(tracker.isStreakActive());
    }

    void recordListeningDayCompletesAnIncompleteDay()
    {
        const Calendar calendar(u"en_US"_s, u"Europe/Berlin"_s);
        m_clock.setNow(local(u"Europe/Berlin"_s, QDate(2026, 6, 1), QTime(21, 0)));
        // Stores today as incomplete, so recording has to find and update this row. A second row
        // would show in the count below.
        insert(calendar.startOfDay(m_clock.now()), false);
        QVERIFY(m_manager->fetchEntities());
        StreakTracker tracker(*m_manager, m_clock, calendar);
        QCOMPARE(tracker.totalDayStreak(), 0);

        // Created after the insert, whose own save would otherwise be counted. From here on it
        // counts the writes made by recording.
        QSignalSpy saves(&m_store->context(), &ObjectContext::didSave);
        tracker.recordListeningDay(true);
        QCOMPARE(saves.size(), 1);
        QCOMPARE(storedCompleted(), QList<bool> { true });
        QCOMPARE(m_manager->count(), 1);
        QCOMPARE(tracker.totalDayStreak(), 1);

        // A completed day is never written again.
        tracker.recordListeningDay(true);
        // Passing false must not turn a completed day back into an incomplete one.
        tracker.recordListeningDay(false);
        QCOMPARE(saves.size(), 1);
        QCOMPARE(storedCompleted(), QList<bool> { true });
    }

    void recordingAfterABreakStartsANewRun()
    {
        const QString zone = u"America/New_York"_s;
        const Calendar calendar(u"en_US"_s, zone);
        StreakTracker tracker(*m_manager, m_clock, calendar);
        // The tracker writes these days itself, with no rows inserted by the test. Each pass moves
        // the clock one day on, giving an unbroken run of three.
        for (int day : { 1, 2, 3 }) {
            m_clock.setNow(local(zone, QDate(2026, 6, day), QTime(22, 0)));
            tracker.recordListeningDay(true);
        }
        // The 4th was skipped, so the newest record is two days old. The streak is inactive, but
        // its length of 3 is reported until a new record starts another run.
        m_clock.setNow(local(zone, QDate(2026, 6, 5), QTime(22, 0)));
        QVERIFY(!tracker.isStreakActive());
        QCOMPARE(tracker.totalDayStreak(), 3);

        tracker.recordListeningDay(true);
        QVERIFY(tracker.isStreakActive());
        QCOMPARE(storedDays(calendar).size(), 4); // nothing pruned by recording or reading
        // The 5th stands alone after the gap, so the total falls to 1 while the 1st to 3rd are
        // still stored. Removing them takes the separate pruneBrokenRuns call.
        QCOMPARE(tracker.totalDayStreak(), 1);
        QCOMPARE(storedDays(calendar).size(), 4);
        tracker.pruneBrokenRuns();
        QCOMPARE(storedDays(calendar), QStringList { u"2026-06-05"_s });
        QCOMPARE(tracker.totalDayStreak(), 1);
    }

    // The expected strips are full weeks of seven cells, so days outside the run appear without a
    // star. Locale and zone vary separately because labels come from one and dates from the other.
    void weekStrips_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("zone");
        QTest::addColumn<int>("firstWeekday"); // 0: the locale's
        QTest::addColumn<QList<QDate>>("completed");
        QTest::addColumn<QList<QDate>>("incomplete");
        QTest::addColumn<QStringList>("strips");

        const QString newYork = u"America/New_York"_s;
        const QString berlin = u"Europe/Berlin"_s;
        // 2026-12-19 is a Saturday.
        const QList<QDate> satToMon { QDate(2026, 12, 19), QDate(2026, 12, 20), QDate(2026, 12, 21) };
        QTest::newRow("one day") << u"en_US"_s << newYork << 0 << QList<QDate> { QDate(2026, 12, 16) }
                                 << QList<QDate> {}
                                 << QStringList {
                                        u"Sun:12-13 Mon:12-14 Tue:12-15 Wed:12-16* Thu:12-17 Fri:12-18 "
                                        u"Sat:12-19"_s
                                    };
        QTest::newRow("Saturday to Monday, weeks from Sunday")
            << u"en_US"_s << newYork << 0 << satToMon << QList<QDate> {}
            << QStringList { u"Sun:12-13 Mon:12-14 Tue:12-15 Wed:12-16 Thu:12-17 Fri:12-18 Sat:12-19*"_s,
                   u"Sun:12-20* Mon:12-21* Tue:12-22 Wed:12-23 Thu:12-24 Fri:12-25 Sat:12-26"_s };
        QTest::newRow("Saturday to Monday, weeks from Monday")
            << u"de_DE"_s << berlin << 0 << satToMon << QList<QDate> {}
            << QStringList { u"Mo.:12-14 Di.:12-15 Mi.:12-16 Do.:12-17 Fr.:12-18 Sa.:12-19* So.:12-20*"_s,
                   u"Mo.:12-21* Di.:12-22 Mi.:12-23 Do.:12-24 Fr.:12-25 Sa.:12-26 So.:12-27"_s };
        // Overriding the first weekday moves the cells but leaves the labels in the locale's
        // language.
        QTest::newRow("English labels, weeks from Monday")
            << u"en_US"_s << newYork << int(Calendar::Monday) << satToMon << QList<QDate> {}
            << QStringList { u"Mon:12-14 Tue:12-15 Wed:12-16 Thu:12-17 Fri:12-18 Sat:12-19* Sun:12-20*"_s,
                   u"Mon:12-21* Tue:12-22 Wed:12-23 Thu:12-24 Fri:12-25 Sat:12-26 Sun:12-27"_s };
        // The 15th has a record, so it joins the 14th and 16th into one run, yet its cell has no
        // star because it is incomplete.
        QTest::newRow("incomplete day shows empty")
            << u"en_US"_s << newYork << 0 << QList<QDate> { QDate(2026, 12, 14), QDate(2026, 12, 16) }
            << QList<QDate> { QDate(2026, 12, 15) }
            << QStringList { u"Sun:12-13 Mon:12-14* Tue:12-15 Wed:12-16* Thu:12-17 Fri:12-18 Sat:12-19"_s };
        QTest::newRow("a week over the year boundary")
            << u"en_US"_s << newYork << 0 << QList<QDate> { QDate(2026, 12, 31), QDate(2027, 1, 1) }
            << QList<QDate> {}
            << QStringList { u"Sun:12-27 Mon:12-28 Tue:12-29 Wed:12-30 Thu:12-31* Fri:01-01* Sat:01-02"_s };
        QTest::newRow("spring DST week, from Monday")
            << u"de_DE"_s << berlin << 0
            << QList<QDate> { QDate(2026, 3, 28), QDate(2026, 3, 29), QDate(2026, 3, 30) } << QList<QDate> {}
            << QStringList { u"Mo.:03-23 Di.:03-24 Mi.:03-25 Do.:03-26 Fr.:03-27 Sa.:03-28* So.:03-29*"_s,
                   u"Mo.:03-30* Di.:03-31 Mi.:04-01 Do.:04-02 Fr.:04-03 Sa.:04-04 So.:04-05"_s };
        // New York has 25 hours on 1 November. Adding 24 hours to its midnight would give 23:00 on
        // the same day, so the cells must be stepped by calendar day.
        QTest::newRow("autumn DST week, from Sunday")
            << u"en_US"_s << newYork << 0
            << QList<QDate> { QDate(2026, 10, 31), QDate(2026, 11, 1), QDate(2026, 11, 2) } << QList<QDate> {}
            << QStringList { u"Sun:10-25 Mon:10-26 Tue:10-27 Wed:10-28 Thu:10-29 Fri:10-30 Sat:10-31*"_s,
                   u"Sun:11-01* Mon:11-02* Tue:11-03 Wed:11-04 Thu:11-05 Fri:11-06 Sat:11-07"_s };
        QTest::newRow("a broken earlier run has no strip")
            << u"en_US"_s << newYork << 0 << QList<QDate> { QDate(2026, 12, 1), QDate(2026, 12, 19) }
            << QList<QDate> {}
            << QStringList { u"Sun:12-13 Mon:12-14 Tue:12-15 Wed:12-16 Thu:12-17 Fri:12-18 Sat:12-19*"_s };
    }

    void weekStrips()
    {
        QFETCH(QString, locale);
        QFETCH(QString, zone);
        QFETCH(int, firstWeekday);
        QFETCH(QList<QDate>, completed);
        QFETCH(QList<QDate>, incomplete);
        QFETCH(QStringList, strips);

        Calendar calendar(locale, zone);
        if (firstWeekday)
            calendar.setFirstWeekday(firstWeekday);
        QList<QDate> days = completed + incomplete;
        // Puts completed and incomplete days into one order, so that days.last() below is the
        // newest day of the run.
        std::sort(days.begin(), days.end());
        for (const QDate &day : days)
            insert(calendar.startOfDay(local(zone, day)), !incomplete.contains(day));
        QVERIFY(m_manager->fetchEntities());
        m_clock.setNow(local(zone, days.last(), QTime(20, 0)));

        StreakTracker tracker(*m_manager, m_clock, calendar);
        const QList<StreakWeek> weeks = tracker.streakWeeks(tracker.currentStreakRun());
        QStringList described;
        for (const StreakWeek &week : weeks)
            described.append(describe(calendar, week));
        QCOMPARE(described, strips);

        QSet<QUuid> ids;
        for (const StreakWeek &week : weeks) {
            QCOMPARE(week.size(), 7);
            // Strips begin on the calendar's first weekday, not on the first day of the run.
            QCOMPARE(calendar.weekday(week.first().date), calendar.firstWeekday());
            for (const StreakDay &day : week) {
                QCOMPARE(day.date, calendar.startOfDay(day.date)); // midnight, also after a DST change
                QVERIFY(!day.id.isNull());
                ids.insert(day.id);
            }
        }
        // The set drops repeats, so equal sizes mean that no id is shared, even between weeks: two
        // strips must give 14 ids.
        QCOMPARE(ids.size(), weeks.size() * 7);
        // Every strip that is built gets new cell identities.
        const QList<StreakWeek> again = tracker.streakWeeks(tracker.currentStreakRun());
        QCOMPARE(again.size(), weeks.size());
        QVERIFY(!ids.contains(again.first().first().id));
    }

    void theStreakIsReadableFromQml()
    {
        const QString zone = u"America/New_York"_s;
        const Calendar calendar(u"en_US"_s, zone);
        StreakTracker tracker(*m_manager, m_clock, calendar);
        // Saturday to Monday, so the English calendar yields two strips: Saturday ends the first,
        // Sunday and Monday open the second.
        for (int day : { 19, 20, 21 }) {
            m_clock.setNow(local(zone, QDate(2026, 12, day), QTime(22, 0)));
            tracker.recordListeningDay(true);
        }

        // Declared after the tracker, so the engine and the QML object are destroyed first and no
        // binding outlives the tracker it reads.
        QQmlEngine engine;
        // As the application does: the layers' modules are found under qrc:/.
        engine.addImportPath(u"qrc:/"_s);
        QQmlComponent component(&engine);
        component.setData(R"(
            import QtQml
            import Velmo
            QtObject {
                required property StreakTracker tracker
                readonly property var weeks: tracker.weekStrips
                readonly property int total: tracker.totalDayStreak
                readonly property bool active: tracker.isStreakActive
                readonly property string firstLabel: weeks[0][0].dayLabel
                readonly property bool saturdayComplete: weeks[0][6].isComplete
                readonly property bool tuesdayComplete: weeks[1][2].isComplete
                readonly property string mondayDate: weeks[1][1].date.toISOString()
                readonly property string cellId: weeks[1][1].id
            }
        )",
            QUrl(u"qrc:/streaks.qml"_s));
        // The tracker is a required property, so it has to be passed while the object is created;
        // setting it afterwards would be too late and creation would fail.
        std::unique_ptr<QObject> screen(
            component.createWithInitialProperties({ { u"tracker"_s, QVariant::fromValue(&tracker) } }));
        QVERIFY2(screen, qPrintable(component.errorString()));
        QCOMPARE(screen->property("weeks").toList().size(), 2);
        QCOMPARE(screen->property("total").toInt(), 3);
        QCOMPARE(screen->property("active").toBool(), true);
        QCOMPARE(screen->property("firstLabel").toString(), u"Sun"_s);
        QCOMPARE(screen->property("saturdayComplete").toBool(), true);
        QCOMPARE(screen->property("tuesdayComplete").toBool(), false);
        // Midnight on 21 December in New York is 05:00 UTC, which shows that the cell's date
        // reaches JavaScript as the right instant.
        QCOMPARE(screen->property("mondayDate").toString(), u"2026-12-21T05:00:00.000Z"_s);
        QVERIFY(!QUuid::fromString(screen->property("cellId").toString()).isNull());

        // The bindings follow the records: a day after a break starts a new run.
        m_clock.setNow(local(zone, QDate(2026, 12, 28), QTime(22, 0)));
        QCOMPARE(screen->property("total").toInt(), 3); // nothing announced yet
        // Moving the clock sends no signal, so the bindings above kept their values. Recording
        // announces the change: the 28th is a week after the 21st, so the run is one day in one
        // strip.
        tracker.recordListeningDay(true);
        QCOMPARE(screen->property("total").toInt(), 1);
        QCOMPARE(screen->property("weeks").toList().size(), 1);
        QCOMPARE(screen->property("active").toBool(), true);
    }

private:
    // Saves at once, so the row is visible to the SQL helpers, but goes past the manager, which is
    // why tests call fetchEntities afterwards. A null QDateTime makes an undated record.
    void insert(const QDateTime &date, bool completed)
    {
        auto *record = m_store->context().insertNew<Streak>();
        record->setDate(date);
        record->setIsCompleted(completed);
        QString error;
        QVERIFY2(m_store->context().save(&error), qPrintable(error));
    }

    // The dated rows of the file, as local days, in date order.
    QStringList storedDays(const Calendar &calendar)
    {
        QStringList days;
        // The statement comes from the connection by reference and is reset after the loop, which
        // ends the read and lets the same query run again later in the test.
        SqliteStatement &query = m_store->connection().statement(
            u"SELECT date FROM Streak WHERE date IS NOT NULL ORDER BY date"_s);
        while (query.step())
            days.append(calendar.dayText(QDateTime::fromMSecsSinceEpoch(
                qint64(std::llround(query.real(0) * 1000.0)), QTimeZone::utc())));
        query.reset();
        return days;
    }

    int storedUndated()
    {
        SqliteStatement &query
            = m_store->connection().statement(u"SELECT count(*) FROM Streak WHERE date IS NULL"_s);
        // If the query yields no row the result is -1, which no expected count can equal, so the
        // comparison fails instead of passing as zero.
        const int count = query.step() ? int(query.int64(0)) : -1;
        query.reset();
        return count;
    }

    // Reads the flags from the file rather than from the records in memory, which proves that
    // completing a day was really saved. Sorting by key keeps the order fixed.
    QList<bool> storedCompleted()
    {
        QList<bool> values;
        SqliteStatement &query
            = m_store->connection().statement(u"SELECT isCompleted FROM Streak ORDER BY pk"_s);
        while (query.step())
            values.append(query.int64(0) != 0);
        query.reset();
        return values;
    }

    // Optional, because init needs a new directory each time. The members are declared in the
    // order they depend on one another, so default destruction also ends with the directory.
    std::optional<QTemporaryDir> m_dir;
    std::unique_ptr<PersistenceController> m_store;
    std::unique_ptr<CoreDataManager> m_manager;
    // Neither init nor cleanup resets the clock, so a time or zone set in one test is still there
    // in the next. A test whose result depends on the date has to set it first.
    FixedClock m_clock { QDateTime(QDate(2026, 12, 14), QTime(21, 0), QTimeZone::utc()) };
};

// The class is declared in a source file, so the generated moc code for its slots has to be
// included after it, as done below.
QTEST_MAIN(TestStreakTracker)
#include "tst_streaktracker.moc"
