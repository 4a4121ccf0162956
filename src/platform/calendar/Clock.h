#pragma once

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

class QFileSystemWatcher;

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
    // The IANA id of the zone that local days are counted in, read at the moment
    // of asking: it follows the system when the listener travels.
    [[nodiscard]] virtual QByteArray timeZoneId() const = 0;
    // Runs `action` on this thread whenever timeZoneId() may have changed, while
    // `context` lives.
    virtual void onTimeZoneChange(QObject *context, std::function<void()> action) = 0;
};

class SystemClock final : public Clock {
public:
    SystemClock();
    ~SystemClock() override;

    [[nodiscard]] QDateTime now() const override;
    void callAfter(std::chrono::milliseconds delay, QObject *context, std::function<void()> action) override;
    // The system's zone (TZ, else /etc/localtime), re-read on every call.
    [[nodiscard]] QByteArray timeZoneId() const override;
    // Linux tells no one when the zone changes: the zone files are watched.
    void onTimeZoneChange(QObject *context, std::function<void()> action) override;

private:
    std::unique_ptr<QFileSystemWatcher> m_zoneFiles;
};

// A clock that stands still until a test moves it; delayed actions run as it passes them.
class FixedClock final : public Clock {
public:
    // Days are counted in `timeZoneId`; empty: the system's zone at construction.
    explicit FixedClock(QDateTime now, QByteArray timeZoneId = {});

    [[nodiscard]] QDateTime now() const override { return m_now; }
    // Moves without running what falls due; advance() runs it.
    void setNow(const QDateTime &now) { m_now = now; }
    // Moves forward, running each action that falls due at its own instant, in order
    // (those scheduled meanwhile too).
    void advance(qint64 milliseconds);
    void advance(std::chrono::milliseconds delay) { advance(qint64(delay.count())); }
    void callAfter(std::chrono::milliseconds delay, QObject *context, std::function<void()> action) override;
    [[nodiscard]] QByteArray timeZoneId() const override { return m_timeZoneId; }
    // A journey or a change in the system settings: tells those watching the zone.
    void setTimeZoneId(const QByteArray &timeZoneId);
    void onTimeZoneChange(QObject *context, std::function<void()> action) override;
    // Actions scheduled and not yet run.
    [[nodiscard]] int pendingCalls() const { return int(m_pending.size()); }

private:
    struct Pending {
        QDateTime due;
        quint64 order;
        QPointer<QObject> context;
        std::function<void()> action;
    };

    struct Watcher {
        QPointer<QObject> context;
        std::function<void()> action;
    };

    QDateTime m_now;
    QByteArray m_timeZoneId;
    std::vector<Watcher> m_zoneWatchers;
    quint64 m_scheduled = 0;
    std::vector<Pending> m_pending;
};
