/*
 * Supplies the current time, delayed calls and zone-change notices, once from the system and once
 * from a clock moved by hand. SystemClock hands delays to Qt timers and watches files for zone
 * changes. FixedClock queues its delayed actions until advance() passes them, and calls its zone
 * watchers directly from setTimeZoneId().
 */
#include "platform/calendar/Clock.h"

#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QTimeZone>
#include <QTimer>
#include <algorithm>

using namespace Qt::StringLiterals;

SystemClock::SystemClock() = default;
SystemClock::~SystemClock() = default;

QDateTime SystemClock::now() const
{
    return QDateTime::currentDateTimeUtc();
}

void SystemClock::callAfter(std::chrono::milliseconds delay, QObject *context, std::function<void()> action)
{
    // Qt drops the call when `context` is destroyed. A coarse timer could be off by five percent
    // of the delay.
    QTimer::singleShot(delay, Qt::PreciseTimer, context, std::move(action));
}

QByteArray SystemClock::timeZoneId() const
{
    const QByteArray zone = QTimeZone::systemTimeZoneId();
    return zone.isEmpty() ? QByteArray("UTC") : zone;
}

void SystemClock::onTimeZoneChange(QObject *context, std::function<void()> action)
{
    if (!m_zoneFiles) {
        m_zoneFiles = std::make_unique<QFileSystemWatcher>();
        // Setting the zone replaces the /etc/localtime link (or /etc/timezone) by a
        // rename, which only the folder sees; a watch on the link itself would
        // follow it to the old zone's file.
        m_zoneFiles->addPath(u"/etc"_s);
        if (QFileInfo::exists(u"/etc/timezone"_s))
            m_zoneFiles->addPath(u"/etc/timezone"_s);
    }
    // Each connection holds its own copy of the action. One zone change can run it several times,
    // and so can an unrelated change in /etc, so actions must compare timeZoneId() themselves.
    const auto changed = [action = std::move(action)](const QString &) { action(); };
    QObject::connect(m_zoneFiles.get(), &QFileSystemWatcher::directoryChanged, context, changed);
    QObject::connect(m_zoneFiles.get(), &QFileSystemWatcher::fileChanged, context, changed);
}

FixedClock::FixedClock(QDateTime now, QByteArray timeZoneId)
    : m_now(std::move(now))
    , m_timeZoneId(timeZoneId.isEmpty() ? QTimeZone::systemTimeZoneId() : std::move(timeZoneId))
{
    if (m_timeZoneId.isEmpty())
        m_timeZoneId = "UTC";
}

void FixedClock::setTimeZoneId(const QByteArray &timeZoneId)
{
    if (timeZoneId == m_timeZoneId)
        return;
    // Stored before the calls, so the actions already read the new zone.
    m_timeZoneId = timeZoneId;
    // Copied: an action may watch again.
    const std::vector<Watcher> watchers = m_zoneWatchers;
    for (const Watcher &watcher : watchers) {
        // Tested just before each call, since an earlier action may have destroyed this context.
        if (watcher.context)
            watcher.action();
    }
}

void FixedClock::onTimeZoneChange(QObject *context, std::function<void()> action)
{
    std::erase_if(m_zoneWatchers, [](const Watcher &watcher) { return !watcher.context; });
    m_zoneWatchers.push_back({ context, std::move(action) });
}

void FixedClock::callAfter(std::chrono::milliseconds delay, QObject *context, std::function<void()> action)
{
    // A negative delay counts as zero, and even a zero delay waits for advance().
    m_pending.push_back(
        { m_now.addMSecs(std::max<qint64>(0, delay.count())), m_scheduled++, context, std::move(action) });
}

void FixedClock::advance(qint64 milliseconds)
{
    const QDateTime target = m_now.addMSecs(milliseconds);
    for (;;) {
        // The earliest due action, first scheduled first among equals.
        const auto next
            = std::min_element(m_pending.begin(), m_pending.end(), [](const auto &a, const auto &b) {
                  return a.due < b.due || (a.due == b.due && a.order < b.order);
              });
        // Searched afresh each round: advancing by 1000 ms, an action at 300 that schedules
        // another 300 later gets both run, at 300 and 600. One due exactly at the target still
        // runs.
        if (next == m_pending.end() || next->due > target)
            break;
        // Taken out before it runs, because the action may add to m_pending and invalidate the
        // iterator.
        Pending due = std::move(*next);
        m_pending.erase(next);
        // After setNow() has jumped past a due time, the action runs at the later time and the
        // clock does not step back.
        m_now = std::max(m_now, due.due);
        if (due.context)
            due.action();
    }
    m_now = target;
}
