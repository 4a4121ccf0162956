/*
 * Plays a sorted queue of cues with one single-shot timer. resetCues() fills the queue, fireUpTo()
 * takes cues off its front and moves m_elapsed forward, and scheduleNext() sets the timer for the
 * cue now in front. After a seek, a restart or a change of speed or running state, rebase() must
 * come before scheduleNext(), which counts its delay from m_base.
 */
#include "onboarding/RevealTimeline.h"

#include <algorithm>
#include <cmath>

void RevealCue::setAt(int at)
{
    if (m_at == at)
        return;
    m_at = at;
    emit atChanged();
}

RevealTimeline::RevealTimeline(QObject *parent)
    : QObject(parent)
{
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &RevealTimeline::onTimeout);
}

QQmlListProperty<RevealCue> RevealTimeline::cues()
{
    return QQmlListProperty<RevealCue>(this, &m_cues);
}

void RevealTimeline::setRunning(bool running)
{
    if (m_running == running)
        return;
    m_running = running;
    emit runningChanged();
    // Until componentComplete() has filled the queue, a value set from QML is only stored.
    if (m_complete) {
        rebase();
        scheduleNext();
    }
}

void RevealTimeline::setTimeScale(qreal scale)
{
    // A scale of 0 is accepted and makes every remaining cue due at once.
    if (qFuzzyCompare(m_timeScale, scale) || scale < 0)
        return;
    m_timeScale = scale;
    emit timeScaleChanged();
    if (m_complete) {
        rebase();
        scheduleNext();
    }
}

int RevealTimeline::scaled(int milliseconds) const
{
    return int(std::lround(milliseconds * m_timeScale));
}

void RevealTimeline::componentComplete()
{
    m_complete = true;
    resetCues();
    rebase();
    scheduleNext();
}

void RevealTimeline::seek(int milliseconds)
{
    fireUpTo(milliseconds);
    rebase();
    scheduleNext();
}

void RevealTimeline::restart()
{
    resetCues();
    if (!m_running) {
        m_running = true;
        emit runningChanged();
    }
    rebase();
    scheduleNext();
}

void RevealTimeline::resetCues()
{
    // The order is settled here; a cue whose `at` changes later keeps its place until the next
    // reset.
    m_pending = m_cues;
    std::stable_sort(m_pending.begin(), m_pending.end(),
        [](const RevealCue *a, const RevealCue *b) { return a->at() < b->at(); });
    if (m_elapsed != 0) {
        m_elapsed = 0;
        emit elapsedChanged();
    }
}

void RevealTimeline::fireUpTo(int milliseconds)
{
    while (!m_pending.isEmpty() && m_pending.first()->at() <= milliseconds) {
        // Taken off before its signal goes out, so a handler that calls seek() cannot fire it
        // twice.
        RevealCue *cue = m_pending.takeFirst();
        if (cue->at() > m_elapsed) {
            m_elapsed = cue->at();
            emit elapsedChanged();
        }
        emit cue->triggered();
    }
    if (milliseconds > m_elapsed) {
        m_elapsed = milliseconds;
        emit elapsedChanged();
    }
}

void RevealTimeline::rebase()
{
    m_base = m_elapsed;
    m_realTime.start();
}

// The next cue is due at its time counted from the base, not from the previous
// cue, so timer latency does not add up over a long timeline.
void RevealTimeline::scheduleNext()
{
    m_timer.stop();
    if (!m_running || m_pending.isEmpty())
        return;
    // With the base at 300, a cue at 1000, a scale of 0.1 and 12 ms already gone, the delay is 70
    // - 12 = 58 ms.
    const qint64 due = std::llround((m_pending.first()->at() - m_base) * m_timeScale) - m_realTime.elapsed();
    m_timer.start(int(std::max<qint64>(0, due)));
}

void RevealTimeline::onTimeout()
{
    // Fires up to the cue's own time, not the clock's, so cues with equal times go together and a
    // late timer does not show in m_elapsed.
    if (!m_pending.isEmpty())
        fireUpTo(m_pending.first()->at());
    scheduleNext();
}
