/*
 * Checks that DayWatcher::today() keeps to the local date of a clock that the test moves by hand,
 * so midnights and zone changes need no waiting. Each row gives a zone and a starting instant,
 * followed by up to three changes that the test applies in a fixed order: a new zone, a jump of
 * the wall clock, then an advance. The date is compared once before the changes and once after
 * them.
 */
#include "platform/calendar/Clock.h"
#include "platform/calendar/DayWatcher.h"

#include <QTest>
#include <QTimeZone>

using namespace Qt::StringLiterals;

namespace {

QDateTime at(const char *zone, QDate day, QTime time)
{
    // Returned in UTC, so a row holds a bare instant and the local date depends on the zone column
    // alone.
    return QDateTime(day, time, QTimeZone(zone)).toUTC();
}

// In milliseconds, the unit of the "advance" column.
constexpr qint64 minute = 60 * 1000;

} // namespace

class TestDayWatcher : public QObject {
    Q_OBJECT

private slots:
    // "Today" is the clock's local date: it turns at each local midnight, after a
    // jump of the wall clock within a minute, and at once when the zone changes.
    void todayFollowsTheLocalDate_data()
    {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QDateTime>("start");
        // An invalid jump and an empty new zone mean that this step is left out.
        QTest::addColumn<QDateTime>("jumpTo");
        QTest::addColumn<qint64>("advance");
        QTest::addColumn<QByteArray>("newZone");
        QTest::addColumn<QDate>("today");

        const QDate monday(2026, 12, 14);
        QTest::newRow("before midnight")
            << QByteArray("Europe/Berlin") << at("Europe/Berlin", monday, QTime(23, 0)) << QDateTime()
            << 59 * minute << QByteArray() << monday;
        QTest::newRow("at midnight") << QByteArray("Europe/Berlin")
                                     << at("Europe/Berlin", monday, QTime(23, 0)) << QDateTime()
                                     << 60 * minute << QByteArray() << monday.addDays(1);
        QTest::newRow("three midnights later")
            << QByteArray("America/New_York") << at("America/New_York", monday, QTime(8, 0)) << QDateTime()
            << 3 * 24 * 60 * minute << QByteArray() << monday.addDays(3);
        // The clocks go forward on 29 March: 22:00 on the 28th is 21:00 UTC, 26 hours later it is
        // 23:00 UTC on the 29th, which is 01:00 on the 30th in Berlin.
        QTest::newRow("over the spring DST change")
            << QByteArray("Europe/Berlin") << at("Europe/Berlin", QDate(2026, 3, 28), QTime(22, 0))
            << QDateTime() << 26 * 60 * minute << QByteArray() << QDate(2026, 3, 30);
        // The jump skips midnight without advancing through it; the extra minute is the time the
        // watcher has to notice.
        QTest::newRow("a resume after the night")
            << QByteArray("UTC") << at("UTC", monday, QTime(23, 0))
            << at("UTC", monday.addDays(1), QTime(7, 0)) << minute << QByteArray() << monday.addDays(1);
        // 23:00 UTC is 08:00 the next day in Tokyo, and an advance of zero leaves no time to find
        // out later.
        QTest::newRow("a zone ahead is tomorrow")
            << QByteArray("UTC") << at("UTC", monday, QTime(23, 0)) << QDateTime() << qint64(0)
            << QByteArray("Asia/Tokyo") << monday.addDays(1);
        // 00:30 in Berlin is 23:30 UTC on Sunday, which is 15:30 on that Sunday in Los Angeles.
        QTest::newRow("a zone behind is yesterday")
            << QByteArray("Europe/Berlin") << at("Europe/Berlin", monday, QTime(0, 30)) << QDateTime()
            << qint64(0) << QByteArray("America/Los_Angeles") << monday.addDays(-1);
        // 12:00 UTC is 21:00 in Tokyo, so midnight there comes after three hours, when UTC is only
        // at 15:00. A watcher still waiting for the old zone's midnight would miss it.
        QTest::newRow("the new zone's midnight")
            << QByteArray("UTC") << at("UTC", monday, QTime(12, 0)) << QDateTime() << 3 * 60 * minute
            << QByteArray("Asia/Tokyo") << monday.addDays(1);
    }

    void todayFollowsTheLocalDate()
    {
        QFETCH(QByteArray, zone);
        QFETCH(QDateTime, start);
        QFETCH(QDateTime, jumpTo);
        QFETCH(qint64, advance);
        QFETCH(QByteArray, newZone);
        QFETCH(QDate, today);

        // Declared before the watcher, which follows it, so the clock is destroyed last.
        FixedClock clock(start, zone);
        DayWatcher watcher(clock);
        QCOMPARE(watcher.today(), start.toTimeZone(QTimeZone(zone)).date());
        QCOMPARE(watcher.timeZoneId(), zone);
        if (!newZone.isEmpty()) {
            // The zone changes before the clock moves, so the advance has to be measured against
            // the new zone's midnight.
            clock.setTimeZoneId(newZone);
            QCOMPARE(watcher.timeZoneId(), newZone);
        }
        if (jumpTo.isValid())
            clock.setNow(jumpTo);
        clock.advance(advance);
        QCOMPARE(watcher.today(), today);
    }
};

QTEST_GUILESS_MAIN(TestDayWatcher)
#include "tst_daywatcher.moc"
