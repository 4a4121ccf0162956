/*
 * Pauses the playing item after a countdown, or fades out its last seconds, by stepping the
 * player's volume from a polling timer. The countdown is a deadline on the clock while the item
 * plays and a stored remainder while it is paused; onPlayingChanged converts between the two. At
 * the deadline poll calls beginFade, later looks lower the volume, and finishFade pauses the item
 * and switches the timer off. m_volumeBefore holds the volume from before the fade and stopFade is
 * the one place that puts it back, so a path that ends a fade has to go through it.
 */
#include "playback/SleepTimer.h"

#include "playback/AudioPlayerManager.h"

#include <algorithm>
#include <cmath>
#include <numbers>

SleepTimer::SleepTimer(QObject *parent)
    : QObject(parent)
    , m_fadeStartPosition(std::nan(""))
{
    // A coarse timer may be held back while the window is hidden; the countdown
    // reads the clock, so a late look still ends on time.
    m_poll.setTimerType(Qt::PreciseTimer);
    connect(&m_poll, &QTimer::timeout, this, &SleepTimer::poll);
}

SleepTimer::~SleepTimer()
{
    stopFade();
}

void SleepTimer::setAudioManager(AudioPlayerManager *manager)
{
    if (m_audioManager == manager)
        return;
    // Runs while m_audioManager is still the old player, so a fade under way gives that player its
    // volume back.
    cancel();
    if (m_audioManager)
        disconnect(m_audioManager.data(), nullptr, this, nullptr);
    m_audioManager = manager;
    if (m_audioManager) {
        connect(m_audioManager, &AudioPlayerManager::isPlayingChanged, this, &SleepTimer::onPlayingChanged);
        connect(m_audioManager, &AudioPlayerManager::isCompletedChanged, this, &SleepTimer::poll);
        connect(m_audioManager, &AudioPlayerManager::playerChanged, this, [this] {
            // The item is gone (the listener left): nothing is left to time.
            if (!m_audioManager->hasPlayer())
                cancel();
        });
    }
    emit audioManagerChanged();
}

void SleepTimer::setClock(Clock *clock)
{
    // A deadline already set is not recomputed; it is compared with the new clock from here on.
    m_clock = clock ? clock : &m_systemClock;
}

void SleepTimer::setFadeSeconds(int seconds)
{
    seconds = std::max(0, seconds);
    if (m_fadeSeconds == seconds)
        return;
    m_fadeSeconds = seconds;
    emit fadeSecondsChanged();
}

QDateTime SleepTimer::now() const
{
    return m_clock->now();
}

qint64 SleepTimer::remainingMilliseconds() const
{
    if (m_mode != Mode::Countdown)
        return -1;
    if (m_fading)
        return 0;
    if (!m_counting)
        return m_remaining;
    return std::max<qint64>(0, now().msecsTo(m_deadline));
}

QString SleepTimer::remainingText() const
{
    const qint64 remaining = remainingMilliseconds();
    if (remaining < 0)
        return {};
    // A countdown shows its whole starting minutes, then counts each second down;
    // minutes are not capped at 59, as on the player's elapsed time.
    const qint64 seconds = (remaining + 999) / 1000;
    // The seconds were rounded up: 899,750 ms left still shows 15:00, and 899,000 ms shows 14:59.
    return QStringLiteral("%1:%2")
        .arg(seconds / 60, 2, 10, QChar(u'0'))
        .arg(seconds % 60, 2, 10, QChar(u'0'));
}

void SleepTimer::start(int minutes)
{
    if (minutes <= 0 || !m_audioManager)
        return;
    // Without this m_fading would stay set, and poll would carry on with the old fade instead of
    // the new countdown.
    stopFade();
    m_minutes = minutes;
    m_remaining = qint64(minutes) * 60'000;
    // For a paused item no deadline is set yet; onPlayingChanged derives it from m_remaining once
    // the item plays.
    m_counting = m_audioManager->isPlaying();
    if (m_counting)
        m_deadline = now().addMSecs(m_remaining);
    setMode(Mode::Countdown);
}

void SleepTimer::startEndOfItem()
{
    if (!m_audioManager)
        return;
    stopFade();
    m_minutes = 0;
    m_counting = false;
    setMode(Mode::EndOfItem);
    // Looks at once, so an item already in its last seconds starts to fade without waiting for the
    // first tick.
    poll();
}

void SleepTimer::extend()
{
    if (m_mode != Mode::Countdown)
        return;
    constexpr qint64 extension = qint64(extensionMinutes) * 60'000;
    if (m_fading) {
        // The deadline has passed; the extension counts from now.
        stopFade();
        m_remaining = extension;
        m_counting = m_audioManager && m_audioManager->isPlaying();
        if (m_counting)
            m_deadline = now().addMSecs(extension);
    } else if (m_counting) {
        // With 2 minutes left, the deadline is now 17 minutes away.
        m_deadline = m_deadline.addMSecs(extension);
    } else {
        m_remaining += extension;
    }
    emit stateChanged();
    emit remainingChanged();
    updatePolling();
}

void SleepTimer::cancel()
{
    stopFade();
    setMode(Mode::Off);
}

void SleepTimer::setMode(Mode mode)
{
    m_mode = mode;
    emit stateChanged();
    emit remainingChanged();
    updatePolling();
}

void SleepTimer::updatePolling()
{
    if (m_mode == Mode::Off) {
        m_poll.stop();
        return;
    }
    const int interval = m_fading ? fadePollMilliseconds : countdownPollMilliseconds;
    // Starting an active QTimer again restarts its interval, so it is left alone unless the
    // interval changes.
    if (!m_poll.isActive() || m_poll.interval() != interval)
        m_poll.start(interval);
}

void SleepTimer::onPlayingChanged()
{
    // finishFade's own pause arrives here too; m_pausing keeps it from being taken for the
    // listener's, which cancels the timer.
    if (m_pausing || !m_audioManager)
        return;
    const bool playing = m_audioManager->isPlaying();
    if (m_fading) {
        if (!playing)
            cancel();
        return;
    }
    if (m_mode != Mode::Countdown || playing == m_counting)
        return;
    if (playing) {
        // Paused with 10 minutes left, m_remaining is 600,000, and the deadline is set that far
        // from the moment play resumes.
        m_deadline = now().addMSecs(m_remaining);
    } else {
        m_remaining = std::max<qint64>(0, now().msecsTo(m_deadline));
    }
    m_counting = playing;
    emit stateChanged();
    emit remainingChanged();
}

void SleepTimer::poll()
{
    if (m_mode == Mode::Off || !m_audioManager)
        return;
    if (m_mode == Mode::EndOfItem) {
        if (m_audioManager->isCompleted()) {
            // It ended normally; the next play starts at full volume.
            cancel();
            return;
        }
        const double length = m_audioManager->duration();
        const double position = m_audioManager->playerCurrentTime();
        const double fade = m_fadeSeconds;
        // Without a usable length and position there is nothing to measure, and a fade of 0 lets
        // the item run out at full volume; it also must not reach the division below.
        if (!std::isfinite(length) || !std::isfinite(position) || fade <= 0 || !m_audioManager->isPlaying())
            return;
        const double left = length - position;
        // The listener may have moved back out of the last seconds: the volume returns, but the
        // mode stays and the fade can begin again.
        if (left > fade) {
            if (m_fading)
                stopFade();
            return;
        }
        if (!m_fading) {
            m_volumeBefore = m_audioManager->volume();
            m_fading = true;
            emit stateChanged();
            updatePolling();
        }
        // With a 30 second fade, 30 seconds left gives the full earlier volume, 15 gives half of
        // it and 0 gives silence.
        m_audioManager->setVolume(m_volumeBefore * fadeLevel(1 - std::max(0.0, left) / fade));
        return;
    }

    if (!m_fading) {
        if (m_counting && now() >= m_deadline)
            beginFade(m_deadline, m_audioManager->playerCurrentTime());
        const QString text = remainingText();
        if (text != m_lastRemainingText) {
            m_lastRemainingText = text;
            emit remainingChanged();
        }
        // A fade begun just above goes on to its first step in this same look; with a length of 0
        // it finishes right here.
        if (!m_fading)
            return;
    }
    const qint64 elapsed = m_fadeBegan.msecsTo(now());
    if (elapsed >= m_fadeLength) {
        finishFade();
        return;
    }
    m_audioManager->setVolume(m_volumeBefore * fadeLevel(double(elapsed) / m_fadeLength));
}

void SleepTimer::beginFade(const QDateTime &at, double position)
{
    m_fading = true;
    // Counted from the deadline, so a look that came late does not lengthen it.
    m_fadeBegan = at;
    m_fadeLength = m_fadeSeconds * 1000;
    m_fadeBeganAt = std::isfinite(position) ? position : 0;
    m_volumeBefore = m_audioManager->volume();
    emit stateChanged();
    emit remainingChanged();
    updatePolling();
}

void SleepTimer::stopFade()
{
    if (!m_fading)
        return;
    m_fading = false;
    if (m_audioManager)
        m_audioManager->setVolume(m_volumeBefore);
    emit stateChanged();
    updatePolling();
}

void SleepTimer::finishFade()
{
    const double resumeAt = m_fadeBeganAt;
    // Silence comes before the pause and stopFade restores the volume after it, so the item is not
    // heard at full volume in between.
    m_audioManager->setVolume(0);
    m_pausing = true;
    m_audioManager->pauseAt(resumeAt);
    m_pausing = false;
    stopFade();
    // Set before setMode, whose stateChanged announces it; expired comes last, when the mode is
    // already Off.
    m_fadeStartPosition = resumeAt;
    setMode(Mode::Off);
    emit expired();
}

double SleepTimer::fadeLevel(double fraction)
{
    // Half a cosine: it leaves full volume and reaches silence gently.
    fraction = std::clamp(fraction, 0.0, 1.0);
    return (1 + std::cos(std::numbers::pi * fraction)) / 2;
}
