/*
 * Counts failures in a row and uses the count to pick how long a single-shot timer waits before
 * due is emitted.
 */
#include "catalogue/RetrySchedule.h"

using namespace std::chrono_literals;

RetrySchedule::Delays RetrySchedule::defaultDelays()
{
    return { 5s, 15s, 60s, 5min };
}

RetrySchedule::RetrySchedule(Delays delays, QObject *parent)
    : QObject(parent)
    , m_delays(std::move(delays))
{
    Q_ASSERT(!m_delays.isEmpty());
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &RetrySchedule::due);
}

void RetrySchedule::setDelays(Delays delays)
{
    Q_ASSERT(!delays.isEmpty());
    m_delays = std::move(delays);
}

std::chrono::milliseconds RetrySchedule::nextDelay() const
{
    // With the default delays, counts 0 to 3 give 5 s, 15 s, 60 s and 5 min; a count of 4 or more
    // stays on the last element.
    return m_delays.at(std::min(m_failures, m_delays.size() - 1));
}

void RetrySchedule::failed()
{
    // The delay is read before the count goes up, or the first one would be skipped.
    m_timer.start(nextDelay());
    ++m_failures;
}

void RetrySchedule::reset()
{
    m_timer.stop();
    m_failures = 0;
}

void RetrySchedule::cancel()
{
    m_timer.stop();
}
