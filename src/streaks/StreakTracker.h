#pragma once

#include "platform/calendar/Calendar.h"
#include "streaks/StreakDay.h"

#include <QObject>
#include <QQmlEngine>

class Clock;
class CoreDataManager;
class Streak;

// The listening streak over the store facade of `Streak` records: records the
// days listened, computes the current run of consecutive days (removing older,
// broken runs from the store), tells whether the streak is still alive and builds
// the week strips of the streak sheet. Every operation leaves the facade's items
// holding all records. Main thread only.
class StreakTracker : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The application makes the one streak tracker")
    // How many day records the store holds (the home screen's streak card shows it).
    Q_PROPERTY(int recordCount READ recordCount NOTIFY streakChanged)

public:
    StreakTracker(
        CoreDataManager &streakManager, const Clock &clock, Calendar calendar, QObject *parent = nullptr);

    [[nodiscard]] CoreDataManager &streakManager() const { return m_streakManager; }
    [[nodiscard]] const Calendar &calendar() const { return m_calendar; }
    // For a device whose calendar settings changed while running.
    void setCalendar(Calendar calendar);

    [[nodiscard]] int recordCount() const;

    // Marks today as listened: one record per day, whose isCompleted only ever
    // turns from false to true.
    Q_INVOKABLE void recordListeningDay(bool completed);

    // The run that holds the newest record, oldest first. Records of earlier runs
    // are deleted from the store, one save each.
    Q_INVOKABLE QList<Streak *> currentStreakRun();
    // The completed days of the current run; prunes like currentStreakRun().
    Q_INVOKABLE int totalDayStreak();
    // The newest record is from today or yesterday.
    [[nodiscard]] Q_INVOKABLE bool isStreakActive() const;

    // One strip per calendar week that holds a record of `run`, oldest week first.
    [[nodiscard]] QList<StreakWeek> streakWeeks(const QList<Streak *> &run) const;
    // The same for QML: a list of strips, each a list of `streakDay` values.
    [[nodiscard]] Q_INVOKABLE QVariantList weekStrips(const QList<Streak *> &run) const;

signals:
    // The facade's records changed (recorded, pruned, fetched or wiped); screens
    // read the streak again.
    void streakChanged();

private:
    void fetchAll();

    CoreDataManager &m_streakManager;
    const Clock &m_clock;
    Calendar m_calendar;
};
