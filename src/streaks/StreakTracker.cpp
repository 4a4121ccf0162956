/*
 * Derives the listening streak from the stored day records. recordListeningDay() writes today's
 * record, runs() groups the dated records into stretches of consecutive days, and the newest
 * stretch feeds the total and the week strips. Nothing derived is cached: each query reads the
 * manager's current items, so these must hold the full list, and streakChanged() tells views to
 * ask again. Stored instants pass through recordedDay() before they are compared as days.
 */
#include "streaks/StreakTracker.h"

#include "platform/calendar/Clock.h"
#include "platform/calendar/DayWatcher.h"
#include "platform/store/CoreDataManager.h"
#include "streaks/Streak.h"

#include <QMap>
#include <algorithm>

namespace {

// Half a day: a stored day start at most this far from a local midnight is that
// midnight's day.
constexpr qint64 halfDaySeconds = 12 * 60 * 60;

// How the store keeps a date (seconds since 1970 UTC), so a lookup matches the
// stored start-of-day instant exactly.
QVariant storedDate(const QDateTime &instant)
{
    // Must stay the same arithmetic as Streak::bindValues(), or equal instants could differ in the
    // query.
    return double(instant.toMSecsSinceEpoch()) / 1000.0;
}

// Stored records with a date, oldest first; records of the same instant keep
// their store order.
QList<Streak *> datedOldestFirst(const CoreDataManager &manager)
{
    QList<Streak *> dated;
    for (Streak *streak : manager.itemsAs<Streak>()) {
        if (streak->date().isValid() && !streak->isDeleted())
            dated.append(streak);
    }
    std::stable_sort(
        dated.begin(), dated.end(), [](const Streak *a, const Streak *b) { return a->date() < b->date(); });
    return dated;
}

} // namespace

StreakTracker::StreakTracker(
    CoreDataManager &streakManager, const Clock &clock, Calendar calendar, QObject *parent)
    : QObject(parent)
    , m_streakManager(streakManager)
    , m_clock(clock)
    , m_calendar(std::move(calendar))
{
    connect(&m_streakManager, &CoreDataManager::itemsChanged, this, &StreakTracker::streakChanged);
}

void StreakTracker::setCalendar(Calendar calendar)
{
    m_calendar = std::move(calendar);
    emit streakChanged();
}

void StreakTracker::followDays(DayWatcher &watcher)
{
    connect(&watcher, &DayWatcher::timeZoneChanged, this, [this, &watcher] {
        // The calendar is rebuilt for the new zone, so the week settings are carried over by hand.
        // The watcher is the sender, so the connection ends before the captured reference can
        // dangle.
        Calendar moved(m_calendar.localeId(), QString::fromUtf8(watcher.timeZoneId()));
        moved.setFirstWeekday(m_calendar.firstWeekday());
        moved.setMinimumDaysInFirstWeek(m_calendar.minimumDaysInFirstWeek());
        setCalendar(std::move(moved));
    });
    // "Today" moved: the streak may have lapsed, and the strips end elsewhere.
    connect(&watcher, &DayWatcher::dayChanged, this, &StreakTracker::streakChanged);
}

QDateTime StreakTracker::recordedDay(const QDateTime &stored) const
{
    // Midnight of the 5th in UTC+2 is 22:00 on the 4th in UTC. Twelve hours later it is 10:00 on
    // the 5th, so the record keeps its day after a journey.
    return m_calendar.startOfDay(stored.addSecs(halfDaySeconds));
}

void StreakTracker::fetchAll()
{
    m_streakManager.fetchEntities();
}

int StreakTracker::recordCount() const
{
    return m_streakManager.count();
}

void StreakTracker::recordListeningDay(bool completed)
{
    const QDateTime today = m_calendar.startOfDay(m_clock.now());
    const QDateTime tomorrow = m_calendar.startOfDay(m_calendar.addingDays(today, 1));
    // Today's record may have been written in another zone before a journey.
    ObjectContext::FetchRequest request;
    // The window runs from half a day before today's midnight to half a day before tomorrow's, in
    // line with recordedDay(). The upper end is excluded because that instant already counts as
    // tomorrow.
    request.filter = QStringLiteral("\"date\" >= ? AND \"date\" < ?");
    request.arguments
        = { storedDate(today.addSecs(-halfDaySeconds)), storedDate(tomorrow.addSecs(-halfDaySeconds)) };
    // A failed fetch leaves the previous items, and the operation goes on with them.
    m_streakManager.fetchEntities(request);

    const QList<Streak *> found = m_streakManager.itemsAs<Streak>();
    if (!found.isEmpty()) {
        Streak *day = found.first();
        // A completed day stays completed, even when this is called with false later that day.
        if (!day->isCompleted()) {
            day->setIsCompleted(completed);
            m_streakManager.saveContext();
        }
    } else {
        auto *day = m_streakManager.insertNew<Streak>();
        day->setDate(today);
        day->setIsCompleted(completed);
        m_streakManager.saveContext();
    }
    // The lookup narrowed the manager's items to today; the other queries need all records back.
    fetchAll();
}

QList<QList<Streak *>> StreakTracker::runs() const
{
    const QList<Streak *> records = datedOldestFirst(m_streakManager);
    if (records.isEmpty())
        return {};

    // Starts with one empty run so that runs.last() is valid for the first record.
    QList<QList<Streak *>> runs { {} };
    QDateTime expected = recordedDay(records.first()->date());
    for (Streak *record : records) {
        const QDateTime day = recordedDay(record->date());
        // The start of the following day, also where a DST change moves midnight.
        const QDateTime next = m_calendar.startOfDay(m_calendar.addingDays(expected, 1));
        // `expected` holds the previous record's day. The following day extends the run, the same
        // day joins it, and a gap starts a new one: days 1, 2, 2, 4 give {1, 2, 2} and {4}.
        if (day != next && day != expected && !runs.last().isEmpty())
            runs.append(QList<Streak *>());
        runs.last().append(record);
        expected = day;
    }
    return runs;
}

QList<Streak *> StreakTracker::currentStreakRun() const
{
    const QList<QList<Streak *>> all = runs();
    // The newest run, even if it ended long ago; isStreakActive() is what compares with today.
    return all.isEmpty() ? QList<Streak *>() : all.last();
}

void StreakTracker::pruneBrokenRuns()
{
    QList<QList<Streak *>> all = runs();
    if (all.size() < 2)
        return;
    // Runs are ordered oldest first, so the last one is the current streak and is kept.
    all.removeLast();
    for (const QList<Streak *> &run : std::as_const(all)) {
        for (Streak *record : run) {
            m_streakManager.deleteEntity(record);
            fetchAll();
        }
    }
}

int StreakTracker::totalDayStreak() const
{
    const QList<Streak *> run = currentStreakRun();
    // An uncompleted day holds the run together without counting: three days with the middle one
    // uncompleted give 2.
    return int(std::count_if(run.cbegin(), run.cend(), [](const Streak *day) { return day->isCompleted(); }));
}

bool StreakTracker::isStreakActive() const
{
    // Undated records sort as the distant past, so any dated one is newer.
    QDateTime newest;
    for (const Streak *record : m_streakManager.itemsAs<Streak>()) {
        if (record->isDeleted())
            continue;
        if (record->date().isValid() && (!newest.isValid() || record->date() > newest))
            newest = record->date();
    }
    if (!newest.isValid())
        return false;

    const QDateTime now = m_clock.now();
    const QDateTime newestDay = recordedDay(newest);
    if (m_calendar.isSameDay(newestDay, now))
        return true;
    // Yesterday still counts, since today can yet be recorded. With the newest record on the 4th,
    // the streak is active on the 4th and 5th and lapses on the 6th.
    const QDateTime yesterday = m_calendar.addingDays(now, -1);
    return yesterday.isValid() && m_calendar.isSameDay(newestDay, yesterday);
}

QList<StreakWeek> StreakTracker::streakWeeks(const QList<Streak *> &run) const
{
    const QDateTime today = m_calendar.startOfDay(m_clock.now());
    if (!m_calendar.weekInterval(today).start.isValid())
        return {};

    // The map sorts by week start, so the strips come out oldest first.
    QMap<QDateTime, QList<const Streak *>> byWeek;
    for (const Streak *record : run) {
        if (!record || !record->date().isValid())
            continue;
        const QDateTime day = recordedDay(record->date());
        const QDateTime weekStart = m_calendar.weekInterval(day).start;
        // If no week can be found for the day, the strip starts at the day itself.
        byWeek[weekStart.isValid() ? weekStart : day].append(record);
    }

    const QStringList symbols = m_calendar.shortWeekdaySymbols();
    QList<StreakWeek> weeks;
    weeks.reserve(byWeek.size());
    for (auto week = byWeek.cbegin(); week != byWeek.cend(); ++week) {
        StreakWeek strip;
        for (int offset = 0; offset < 7; ++offset) {
            // Steps by calendar days rather than 24 hours, so a clock change does not shift a
            // cell.
            const QDateTime day = m_calendar.addingDays(week.key(), offset);
            if (!day.isValid())
                continue;
            StreakDay cell;
            cell.id = QUuid::createUuid();
            cell.date = day;
            // The weekday counts from 1 and the list from 0; value() gives an empty label when out
            // of range.
            cell.dayLabel = symbols.value(m_calendar.weekday(day) - 1);
            cell.isComplete
                = std::any_of(week.value().cbegin(), week.value().cend(), [&](const Streak *record) {
                      return record->isCompleted() && m_calendar.isSameDay(recordedDay(record->date()), day);
                  });
            strip.append(cell);
        }
        weeks.append(strip);
    }
    return weeks;
}

QVariantList StreakTracker::weekStrips() const
{
    QVariantList strips;
    for (const StreakWeek &week : streakWeeks(currentStreakRun())) {
        QVariantList days;
        for (const StreakDay &day : week)
            days.append(QVariant::fromValue(day));
        // Wrapped in a QVariant to stay a nested list; appending the list itself would splice its
        // days into one flat list.
        strips.append(QVariant(days));
    }
    return strips;
}
