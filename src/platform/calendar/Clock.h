#pragma once

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <chrono>
#include <functional>
#include <vector>

// "Now" for every model that reads it, and the delays measured from it, so day,
// week and streak logic and every "a moment later" can be tested at any instant
// without waiting.
class Clock {
public:
    virtual ~Clock() = default;
    [[nodiscard]] virtual QDateTime now() const = 0;
    // Runs `action` once, `delay` from now, on this thread; never once `context` is gone.
    virtual void callAfter(std::chrono::milliseconds delay, QObject *context, std::function<void()> action)
        = 0;
};

class SystemClock final : public Clock {
public:
    [[nodiscard]] QDateTime now() const override;
    void callAfter(std::chrono::milliseconds delay, QObject *context, std::function<void()> action) override;
};

// A clock that stands still until a test moves it; delayed actions run as it passes them.
class FixedClock final : public Clock {
public:
    explicit FixedClock(QDateTime now);

    [[nodiscard]] QDateTime now() const override { return m_now; }
    // Moves without running what falls due; advance() runs it.
    void setNow(const QDateTime &now) { m_now = now; }
    // Moves forward, running each action that falls due at its own instant, in order
    // (those scheduled meanwhile too).
    void advance(qint64 milliseconds);
    void advance(std::chrono::milliseconds delay) { advance(qint64(delay.count())); }
    void callAfter(std::chrono::milliseconds delay, QObject *context, std::function<void()> action) override;
    // Actions scheduled and not yet run.
    [[nodiscard]] int pendingCalls() const { return int(m_pending.size()); }

private:
    struct Pending {
        QDateTime due;
        quint64 order;
        QPointer<QObject> context;
        std::function<void()> action;
    };

    QDateTime m_now;
    quint64 m_scheduled = 0;
    std::vector<Pending> m_pending;
};
