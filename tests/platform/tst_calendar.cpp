/*
 * Checks Calendar against fixed instants, with the locale deciding week rules and texts and the
 * time zone deciding where a day begins. Where cases form a table, Qt Test runs a slot once for
 * each row built by its twin ending in _data. Instants are written as ISO text with an offset,
 * which shows the local wall time, and one helper turns them into UTC before they reach a calendar
 * or a comparison. Locale and zone are passed explicitly, so expectations do not lean on the
 * settings of the machine.
 */
#include "platform/calendar/Calendar.h"

#include <QTest>
#include <QTimeZone>

using namespace Qt::StringLiterals;

namespace {
// An instant from an ISO text with its offset, e.g. "2026-03-29T12:00:00+02:00".
QDateTime at(const QString &iso)
{
    const QDateTime instant = QDateTime::fromString(iso, Qt::ISODate);
    // In a debug build a mistyped instant stops the run here instead of surfacing later as a
    // puzzling mismatch.
    Q_ASSERT(instant.isValid());
    // Changes only the representation, not the moment: 12:00+02:00 becomes 10:00Z. The calendar
    // under test therefore has to apply its own zone and cannot borrow the offset of the text.
    return instant.toUTC();
}
} // namespace

// Each test slot builds its own Calendar, so the slots share no state and can be run singly or
// reordered.
class TestCalendar : public QObject {
    Q_OBJECT

private slots:
    void weekRulesFollowTheLocale_data()
    {
        // Column names and types are a contract with the test slot: QFETCH and QTEST look them up
        // by these strings, and the values of a row must follow in this order.
        QTest::addColumn<QString>("locale");
        QTest::addColumn<int>("firstWeekday");
        QTest::addColumn<int>("minimumDays");
        // Weekdays are numbered from Sunday as 1, which makes Monday 2 in the rows below.
        QTest::newRow("United States: Sunday, 1 day") << u"en_US"_s << 1 << 1;
        QTest::newRow("Germany: Monday, 4 days") << u"de_DE"_s << 2 << 4;
        QTest::newRow("United Kingdom: Monday, 4 days") << u"en_GB"_s << 2 << 4;
    }

    void weekRulesFollowTheLocale()
    {
        QFETCH(QString, locale);
        const Calendar calendar(locale, u"UTC"_s);
        QTEST(calendar.firstWeekday(), "firstWeekday");
        QTEST(calendar.minimumDaysInFirstWeek(), "minimumDays");
    }

    void weekOfYearAcrossTheYearBoundary_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("instant");
        QTest::addColumn<int>("week");
        QTest::addColumn<int>("yearForWeek");
        // 2027-01-01 is a Friday. Sunday-first weeks with one day minimum make the
        // week of 27 Dec 2026 the first of 2027; ISO-style weeks keep it in 2026 (53).
        QTest::newRow("us Thu 31 Dec") << u"en_US"_s << u"2026-12-31T12:00:00Z"_s << 1 << 2027;
        // Saturday closes the week that began on 27 December, so it still counts as week 1; the
        // next row, a Sunday, opens week 2.
        QTest::newRow("us Sat 2 Jan") << u"en_US"_s << u"2027-01-02T12:00:00Z"_s << 1 << 2027;
        QTest::newRow("us Sun 3 Jan") << u"en_US"_s << u"2027-01-03T12:00:00Z"_s << 2 << 2027;
        // The last day of the week of 20 to 26 December, which has no day in 2027 and so stays in
        // 2026.
        QTest::newRow("us Sat 26 Dec") << u"en_US"_s << u"2026-12-26T12:00:00Z"_s << 52 << 2026;
        // The week of 28 December to 3 January has four days in 2026 and three in 2027. Three is
        // below the minimum of four, so the whole week stays week 53 of 2026.
        QTest::newRow("de Thu 31 Dec") << u"de_DE"_s << u"2026-12-31T12:00:00Z"_s << 53 << 2026;
        QTest::newRow("de Sun 3 Jan") << u"de_DE"_s << u"2027-01-03T12:00:00Z"_s << 53 << 2026;
        QTest::newRow("de Mon 4 Jan") << u"de_DE"_s << u"2027-01-04T12:00:00Z"_s << 1 << 2027;
        // The opposite case: 29 December to 4 January has exactly four days in 2026, enough to
        // make it week 1 of that year although this Monday lies in 2025.
        QTest::newRow("de Mon 29 Dec 2025") << u"de_DE"_s << u"2025-12-29T12:00:00Z"_s << 1 << 2026;
    }

    void weekOfYearAcrossTheYearBoundary()
    {
        QFETCH(QString, locale);
        QFETCH(QString, instant);
        const Calendar calendar(locale, u"UTC"_s);
        QTEST(calendar.weekOfYear(at(instant)), "week");
        // The week number is ambiguous without its year: 31 December 2026 is week 1 of 2027 in the
        // United States, so the calendar year of the instant would be wrong here.
        QTEST(calendar.yearForWeekOfYear(at(instant)), "yearForWeek");
    }

    void weekIntervalStartsOnTheFirstWeekday_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("zone");
        QTest::addColumn<QString>("instant");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::newRow("us Wednesday") << u"en_US"_s << u"America/New_York"_s << u"2026-12-16T20:00:00-05:00"_s
                                      << u"2026-12-13T00:00:00-05:00"_s << u"2026-12-20T00:00:00-05:00"_s;
        // The start is inclusive: an instant exactly on it belongs to the week it opens, not to
        // the one before.
        QTest::newRow("us on the first day")
            << u"en_US"_s << u"America/New_York"_s << u"2026-12-13T00:00:00-05:00"_s
            << u"2026-12-13T00:00:00-05:00"_s << u"2026-12-20T00:00:00-05:00"_s;
        QTest::newRow("de Sunday is the last day")
            << u"de_DE"_s << u"Europe/Berlin"_s << u"2026-12-20T23:59:00+01:00"_s
            << u"2026-12-14T00:00:00+01:00"_s << u"2026-12-21T00:00:00+01:00"_s;
        // Clocks go forward on Sunday 29 March: that week is an hour short.
        QTest::newRow("de across DST") << u"de_DE"_s << u"Europe/Berlin"_s << u"2026-03-29T12:00:00+02:00"_s
                                       << u"2026-03-23T00:00:00+01:00"_s << u"2026-03-30T00:00:00+02:00"_s;
    }

    void weekIntervalStartsOnTheFirstWeekday()
    {
        QFETCH(QString, locale);
        QFETCH(QString, zone);
        QFETCH(QString, instant);
        QFETCH(QString, start);
        QFETCH(QString, end);
        const Calendar calendar(locale, zone);
        const Calendar::Interval week = calendar.weekInterval(at(instant));
        QCOMPARE(week.start, at(start));
        // The end is the first instant of the next week, not a fixed 168 hours after the start. In
        // the DST row the two are 167 hours apart.
        QCOMPARE(week.end, at(end));
    }

    void firstWeekdayCanBeChanged()
    {
        Calendar calendar(u"en_US"_s, u"UTC"_s);
        calendar.setFirstWeekday(Calendar::Monday);
        // 13 December 2026 is a Sunday. By the locale's rule it would open a week; with Monday
        // first it closes the one that began on the 7th.
        QCOMPARE(calendar.weekInterval(at(u"2026-12-13T10:00:00Z"_s)).start, at(u"2026-12-07T00:00:00Z"_s));
        const Calendar copy = calendar; // copies keep the setting
        QCOMPARE(copy.firstWeekday(), int(Calendar::Monday));
    }

    void daysFollowTheTimeZone_data()
    {
        QTest::addColumn<QString>("zone");
        QTest::addColumn<QString>("instant");
        QTest::addColumn<QString>("startOfDay");
        QTest::addColumn<QString>("nextDay");
        QTest::newRow("UTC") << u"UTC"_s << u"2026-12-14T13:20:00Z"_s << u"2026-12-14T00:00:00Z"_s
                             << u"2026-12-15T13:20:00Z"_s;
        // 20:00Z on the 14th is 05:00 on the 15th in Tokyo, so both the start of day and the next
        // day are counted from the 15th.
        QTest::newRow("Tokyo is already tomorrow")
            << u"Asia/Tokyo"_s << u"2026-12-14T20:00:00Z"_s << u"2026-12-15T00:00:00+09:00"_s
            << u"2026-12-16T05:00:00+09:00"_s;
        // Spring forward: the next day at the same wall time is 23 hours later.
        QTest::newRow("Berlin spring forward")
            << u"Europe/Berlin"_s << u"2026-03-28T22:00:00+01:00"_s << u"2026-03-28T00:00:00+01:00"_s
            << u"2026-03-29T22:00:00+02:00"_s;
        // Noon comes after the clocks went back, while the day began under the summer offset. Its
        // start is therefore 13 hours earlier, not 12.
        QTest::newRow("Berlin fall back") << u"Europe/Berlin"_s << u"2026-10-25T12:00:00+01:00"_s
                                          << u"2026-10-25T00:00:00+02:00"_s << u"2026-10-26T12:00:00+01:00"_s;
        // Santiago skips midnight: the day starts at 01:00.
        QTest::newRow("Santiago has no midnight")
            << u"America/Santiago"_s << u"2026-09-06T12:00:00-03:00"_s << u"2026-09-06T04:00:00Z"_s
            << u"2026-09-07T12:00:00-03:00"_s;
    }

    void daysFollowTheTimeZone()
    {
        QFETCH(QString, zone);
        QFETCH(QString, instant);
        QFETCH(QString, startOfDay);
        QFETCH(QString, nextDay);
        const Calendar calendar(u"en_US"_s, zone);
        QCOMPARE(calendar.startOfDay(at(instant)), at(startOfDay));
        // Adding a day keeps the wall time rather than adding 24 hours, which is what the spring
        // row tells apart.
        QCOMPARE(calendar.addingDays(at(instant), 1), at(nextDay));
        QVERIFY(calendar.isSameDay(at(instant), at(startOfDay)));
        QVERIFY(!calendar.isSameDay(at(instant), at(nextDay)));
        // An invalid date shares a day with no instant.
        QVERIFY(!calendar.isSameDay(at(instant), QDateTime()));
    }

    void hourMinuteAndTimeOfDay()
    {
        const Calendar calendar(u"en_US"_s, u"Europe/Berlin"_s);
        const QDateTime evening = at(u"2026-12-14T22:30:00+01:00"_s);
        QCOMPARE(calendar.hour(evening), 22);
        QCOMPARE(calendar.minute(evening), 30);
        QCOMPARE(calendar.weekday(evening), int(Calendar::Monday));
        // Replaces the time but keeps the local day of the given instant.
        QCOMPARE(calendar.dateBySettingTime(7, 5, evening), at(u"2026-12-14T07:05:00+01:00"_s));
        // Out-of-range values are rejected, not carried over: 24:00 does not become the next
        // midnight, nor 23:60 the next hour.
        QCOMPARE(calendar.dateBySettingTime(24, 0, evening), std::nullopt);
        QCOMPARE(calendar.dateBySettingTime(23, 60, evening), std::nullopt);
    }

    void fixedPatternTexts()
    {
        const Calendar calendar(u"en_US"_s, u"Asia/Tokyo"_s);
        const QDateTime instant = at(u"2026-12-14T22:05:00Z"_s); // 07:05 next day in Tokyo
        QCOMPARE(calendar.dayText(instant), u"2026-12-15"_s);
        QCOMPARE(calendar.timeText(instant), u"07:05"_s);
        // An invalid instant gives an empty text rather than a placeholder.
        QCOMPARE(calendar.dayText(QDateTime()), QString());
    }

    void parsesOnlyWholeValidTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("hour");
        QTest::addColumn<int>("minute");
        QTest::newRow("22:30") << u"22:30"_s << true << 22 << 30;
        QTest::newRow("07:05") << u"07:05"_s << true << 7 << 5;
        // In the invalid rows the hour and minute are fillers that are never compared.
        QTest::newRow("empty") << QString() << false << 0 << 0;
        QTest::newRow("25:99") << u"25:99"_s << false << 0 << 0;
        QTest::newRow("trailing text") << u"22:30pm"_s << false << 0 << 0;
        QTest::newRow("no colon") << u"2230"_s << false << 0 << 0;
    }

    void parsesOnlyWholeValidTexts()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        const Calendar calendar(u"en_US"_s, u"Europe/Berlin"_s);
        const auto parsed = calendar.parse(text, u"HH:mm"_s);
        // A mismatch leaves the slot here, so the dereferences below are reached only when a value
        // is present.
        QCOMPARE(parsed.has_value(), valid);
        if (valid) {
            QTEST(calendar.hour(*parsed), "hour");
            QTEST(calendar.minute(*parsed), "minute");
        }
    }

    void weekdaySymbolsStartOnSunday_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QStringList>("symbols");
        QTest::newRow("en_US") << u"en_US"_s
                               << QStringList { u"Sun"_s, u"Mon"_s, u"Tue"_s, u"Wed"_s, u"Thu"_s, u"Fri"_s,
                                      u"Sat"_s };
        // Monday-first locales still list Sunday first: callers index by weekday - 1.
        QTest::newRow("de_DE") << u"de_DE"_s
                               << QStringList { u"So."_s, u"Mo."_s, u"Di."_s, u"Mi."_s, u"Do."_s, u"Fr."_s,
                                      u"Sa."_s };
    }

    void weekdaySymbolsStartOnSunday()
    {
        QFETCH(QString, locale);
        QTEST(Calendar(locale, u"UTC"_s).shortWeekdaySymbols(), "symbols");
    }

    void shortTimeStyleFollowsTheLocale()
    {
        const QDateTime instant = at(u"2026-12-14T22:30:00Z"_s);
        const Calendar us(u"en_US"_s, u"UTC"_s);
        const Calendar germany(u"de_DE"_s, u"UTC"_s);
        QVERIFY(us.usesTwelveHourClock());
        QVERIFY(!germany.usesTwelveHourClock());
        // The separator is a narrow no-break space, U+202F; an ordinary space would fail the
        // comparison.
        QCOMPARE(us.shortTimeText(instant), u"10:30\u202FPM"_s);
        QCOMPARE(germany.shortTimeText(instant), u"22:30"_s);
    }

    void unknownZoneFallsBackToUtc()
    {
        const Calendar calendar(u"en_US"_s, u"Mars/Olympus_Mons"_s);
        // The fallback reports itself as "GMT", not "UTC", so code comparing zone ids has to
        // expect that spelling.
        QCOMPARE(calendar.timeZoneId(), u"GMT"_s);
        QCOMPARE(calendar.startOfDay(at(u"2026-12-14T13:00:00Z"_s)), at(u"2026-12-14T00:00:00Z"_s));
    }
};

// Runs the tests without a GUI application, so no display is needed. The moc include after it is
// required because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestCalendar)
#include "tst_calendar.moc"
