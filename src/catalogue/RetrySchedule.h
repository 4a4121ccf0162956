#pragma once

#include <QList>
#include <QObject>
#include <QTimer>
#include <chrono>

// When to try a failed request again: after 5 s, 15 s and 60 s, then every 5
// minutes for as long as it keeps failing. Each failure arms the next step; a
// success starts the steps over.
class RetrySchedule : public QObject {
    Q_OBJECT

public:
    using Delays = QList<std::chrono::milliseconds>;

    static Delays defaultDelays();

    // `delays` in order; the last one repeats. Tests pass short ones.
    explicit RetrySchedule(Delays delays = defaultDelays(), QObject *parent = nullptr);

    // Tests shorten the waits.
    void setDelays(Delays delays);

    // Another attempt failed: `due` follows after the next delay.
    void failed();
    // An attempt succeeded: nothing is due and the next failure waits the first delay.
    void reset();
    // Whatever was due is not; the count of failures stays.
    void cancel();

    [[nodiscard]] bool isArmed() const { return m_timer.isActive(); }
    // The delay the next failure will wait.
    [[nodiscard]] std::chrono::milliseconds nextDelay() const;

signals:
    void due();

private:
    Delays m_delays;
    qsizetype m_failures = 0;
    QTimer m_timer;
};
