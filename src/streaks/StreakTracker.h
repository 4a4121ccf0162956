#pragma once

#include "platform/calendar/Calendar.h"
#include "streaks/StreakDay.h"

#include <QObject>
#include <QQmlEngine>

class Clock;
class CoreDataManager;
class DayWatcher;
class Streak;

// The listening streak over the store facade of `Streak` records: records the
// days listened, computes the current run of consecutive days, tells whether the
// streak is still alive and builds the week strips of the streak sheet. Reading
// never writes: records of older, broken runs leave the store only through
// pruneBrokenRuns(), which the application runs at launch. Every operation leaves
// the facade's items holding all records. Main thread only.
class StreakTracker : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The application makes the one streak tracker")
    // How many day records the store holds (the home screen's streak card shows it).
    Q_PROPERTY(int recordCount READ recordCount NOTIFY streakChanged)
    // The completed days of the current run.
    Q_PROPERTY(int totalDayStreak READ totalDayStreak NOTIFY streakChanged)
    // The newest record is from today or yesterday.
    Q_PROPERTY(bool isStreakActive READ isStreakActive NOTIFY streakChanged)
    // The current run's strips for QML: a list of strips, each a list of
    // `streakDay` values.
    Q_PROPERTY(QVariantList weekStrips READ weekStrips NOTIFY streakChanged)

public:
    StreakTracker(
        CoreDataManager &streakManager, const Clock &clock, Calendar calendar, QObject *parent = nullptr);

    [[nodiscard]] CoreDataManager &streakManager() const { return m_streakManager; }
    [[nodiscard]] const Calendar &calendar() const { return m_calendar; }
    // For a device whose calendar settings changed while running.
    void setCalendar(Calendar calendar);
    // Reads the streak again when `watcher`'s day turns, and counts days in its
    // zone from then on (keeping this calendar's locale and week rules).
    void followDays(DayWatcher &watcher);

    [[nodiscard]] int recordCount() const;

    // Marks today as listened: one record per day, whose isCompleted only ever
    // turns from false to true.
    Q_INVOKABLE void recordListeningDay(bool completed);
    // Deletes the records of runs before the current one from the store, one
    // save each.
    void pruneBrokenRuns();

    // The run that holds the newest record, oldest first.
    [[nodiscard]] QList<Streak *> currentStreakRun() const;
    [[nodiscard]] int totalDayStreak() const;
    [[nodiscard]] bool isStreakActive() const;

    // One strip per calendar week that holds a record of `run`, oldest week first.
    [[nodiscard]] QList<StreakWeek> streakWeeks(const QList<Streak *> &run) const;
    [[nodiscard]] QVariantList weekStrips() const;

signals:
    // The facade's records changed (recorded, pruned, fetched or wiped); screens
    // read the streak again.
    void streakChanged();

private:
    void fetchAll();
    // The local day (its start) a record stands for. A record holds the start of
    // its day in the zone it was written in; after a journey that midnight is
    // still the one nearest to it, so the day keeps its date.
    [[nodiscard]] QDateTime recordedDay(const QDateTime &stored) const;
    // The current run (the last element) and the broken runs before it.
    [[nodiscard]] QList<QList<Streak *>> runs() const;

    CoreDataManager &m_streakManager;
    const Clock &m_clock;
    Calendar m_calendar;
};
