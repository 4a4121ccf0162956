#pragma once

#include <QByteArray>
#include <QDate>
#include <QObject>

class Clock;

// The local calendar day of a clock, for screens that show "today": tells when it
// turns at local midnight, and when a time-zone change or a jump of the wall clock
// (a resume, a set clock) moves it. Main thread only.
class DayWatcher : public QObject {
    Q_OBJECT
    Q_PROPERTY(QDate today READ today NOTIFY dayChanged)
    Q_PROPERTY(QByteArray timeZoneId READ timeZoneId NOTIFY timeZoneChanged)

public:
    explicit DayWatcher(Clock &clock, QObject *parent = nullptr);

    [[nodiscard]] QDate today() const { return m_today; }
    [[nodiscard]] QByteArray timeZoneId() const { return m_timeZoneId; }

signals:
    // The zone days are counted in changed; comes before dayChanged when both do.
    void timeZoneChanged();
    void dayChanged();

private:
    // Reads the zone and the day again and waits for the next midnight.
    void check();

    Clock &m_clock;
    QByteArray m_timeZoneId;
    QDate m_today;
    // Only the newest wait counts; a zone change starts a new one.
    quint64 m_wait = 0;
};
