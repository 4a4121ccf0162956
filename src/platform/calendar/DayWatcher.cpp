/*
 * Keeps the local date and zone of a clock up to date by rereading both in check(), which runs on
 * each zone notice and at the end of each wait. Every check() starts the next wait, so the chain
 * lasts as long as the object.
 */
#include "platform/calendar/DayWatcher.h"

#include "platform/calendar/Clock.h"

#include <QTimeZone>
#include <algorithm>

using namespace std::chrono_literals;

namespace {

// The timer counts monotonic time and midnight is a wall-clock time: a suspend
// or a set clock is noticed within this, however far midnight is.
constexpr auto longestWait = 60s;

QTimeZone zoneOf(const QByteArray &id)
{
    const QTimeZone zone(id);
    return zone.isValid() ? zone : QTimeZone::utc();
}

} // namespace

DayWatcher::DayWatcher(Clock &clock, QObject *parent)
    : QObject(parent)
    , m_clock(clock)
    , m_timeZoneId(clock.timeZoneId())
    , m_today(m_clock.now().toTimeZone(zoneOf(m_timeZoneId)).date())
{
    m_clock.onTimeZoneChange(this, [this] { check(); });
    check();
}

void DayWatcher::check()
{
    const QByteArray zoneId = m_clock.timeZoneId();
    const QTimeZone zone = zoneOf(zoneId);
    const QDateTime now = m_clock.now();
    const QDate today = now.toTimeZone(zone).date();

    // A scheduled call cannot be cancelled; an older one finds its number outdated and does
    // nothing.
    const quint64 wait = ++m_wait;
    const QDateTime midnight = today.addDays(1).startOfDay(zone);
    auto delay = std::chrono::milliseconds(midnight.isValid() ? now.msecsTo(midnight) : 0);
    // At 23:59:30 the wait is 30 s, at 15:00 it is cut to 60 s. An invalid midnight also gives 60
    // s, not a busy loop.
    if (delay <= 0ms || delay > longestWait)
        delay = longestWait;
    m_clock.callAfter(delay, this, [this, wait] {
        if (wait == m_wait)
            check();
    });

    const bool zoneChanged = zoneId != m_timeZoneId;
    const bool newDay = today != m_today;
    // Stored before the signals, so slots read the new values.
    m_timeZoneId = zoneId;
    m_today = today;
    if (zoneChanged)
        emit timeZoneChanged();
    if (newDay)
        emit dayChanged();
}
