#include "platform/calendar/Clock.h"

#include <QTimer>
#include <algorithm>

QDateTime SystemClock::now() const
{
    return QDateTime::currentDateTimeUtc();
}

void SystemClock::callAfter(std::chrono::milliseconds delay, QObject *context, std::function<void()> action)
{
    QTimer::singleShot(delay, Qt::PreciseTimer, context, std::move(action));
}

FixedClock::FixedClock(QDateTime now)
    : m_now(std::move(now))
{
}

void FixedClock::callAfter(std::chrono::milliseconds delay, QObject *context, std::function<void()> action)
{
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
        if (next == m_pending.end() || next->due > target)
            break;
        Pending due = std::move(*next);
        m_pending.erase(next);
        m_now = std::max(m_now, due.due);
        if (due.context)
            due.action();
    }
    m_now = target;
}
