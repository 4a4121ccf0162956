#pragma once

#include "platform/calendar/Clock.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QTimer>

class AudioPlayerManager;

// The listener's sleep timer on the player screen. A countdown runs against a
// deadline on the clock while the item plays and stands still while it is paused;
// at the deadline the volume fades to silence, the item pauses, the volume comes
// back for the next play, and the player is put back where the fade began so the
// listener does not miss what played while falling asleep. "End of this item"
// fades over the item's last seconds and lets it complete.
//
// The listener pausing, a remote pause or a scrub during a fade ends the timer
// and brings the volume back at once: whoever did it is awake.
class SleepTimer : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(
        AudioPlayerManager *audioManager READ audioManager WRITE setAudioManager NOTIFY audioManagerChanged)
    // Seconds the fade lasts; 0 pauses at once.
    Q_PROPERTY(int fadeSeconds READ fadeSeconds WRITE setFadeSeconds NOTIFY fadeSecondsChanged)
    Q_PROPERTY(Mode mode READ mode NOTIFY stateChanged)
    Q_PROPERTY(bool isRunning READ isRunning NOTIFY stateChanged)
    Q_PROPERTY(bool isFading READ isFading NOTIFY stateChanged)
    // The countdown advances (a countdown timer and the item playing).
    Q_PROPERTY(bool isCountingDown READ isCountingDown NOTIFY stateChanged)
    // The countdown's minutes as started ("End of this item" is 0).
    Q_PROPERTY(int minutes READ minutes NOTIFY stateChanged)
    // What the countdown has left as "mm:ss"; empty unless a countdown runs.
    Q_PROPERTY(QString remainingText READ remainingText NOTIFY remainingChanged)
    // Where the last completed fade began, in seconds; not-a-number before any.
    Q_PROPERTY(double fadeStartPosition READ fadeStartPosition NOTIFY stateChanged)

public:
    enum class Mode { Off, Countdown, EndOfItem };
    Q_ENUM(Mode)

    static constexpr int defaultFadeSeconds = 30;
    static constexpr int extensionMinutes = 15;
    // How often the countdown is looked at, and how finely a fade steps.
    static constexpr int countdownPollMilliseconds = 250;
    static constexpr int fadePollMilliseconds = 50;

    explicit SleepTimer(QObject *parent = nullptr);
    // A timer that goes away mid-fade must not leave the item quiet.
    ~SleepTimer() override;

    [[nodiscard]] AudioPlayerManager *audioManager() const { return m_audioManager; }
    void setAudioManager(AudioPlayerManager *manager);
    // Null means the system clock; the clock must outlive the timer.
    void setClock(Clock *clock);
    [[nodiscard]] int fadeSeconds() const { return m_fadeSeconds; }
    void setFadeSeconds(int seconds);

    [[nodiscard]] Mode mode() const { return m_mode; }
    [[nodiscard]] bool isRunning() const { return m_mode != Mode::Off; }
    [[nodiscard]] bool isFading() const { return m_fading; }
    [[nodiscard]] bool isCountingDown() const { return m_mode == Mode::Countdown && m_counting && !m_fading; }
    [[nodiscard]] int minutes() const { return m_minutes; }
    // Milliseconds until the fade begins; 0 once it has, -1 without a countdown.
    [[nodiscard]] qint64 remainingMilliseconds() const;
    [[nodiscard]] QString remainingText() const;
    // Where the last completed fade began (seconds); not-a-number before any.
    [[nodiscard]] double fadeStartPosition() const { return m_fadeStartPosition; }
    // The countdown's deadline while it advances; invalid otherwise.
    [[nodiscard]] QDateTime deadline() const { return isCountingDown() ? m_deadline : QDateTime(); }

    // Starts (or restarts) a countdown of `minutes`.
    Q_INVOKABLE void start(int minutes);
    Q_INVOKABLE void startEndOfItem();
    // "+15 min": moves the deadline on; a fade under way stops and the volume returns.
    Q_INVOKABLE void extend();
    // "Off": the timer stops and the volume returns.
    Q_INVOKABLE void cancel();

    // Looks at the clock and the item now; the timer's own polling calls it.
    void poll();

signals:
    void audioManagerChanged();
    void fadeSecondsChanged();
    void stateChanged();
    void remainingChanged();
    // A fade ran to its end and the item paused.
    void expired();

private:
    [[nodiscard]] QDateTime now() const;
    void onPlayingChanged();
    void beginFade(const QDateTime &at, double position);
    void stopFade();
    void finishFade();
    void setMode(Mode mode);
    void updatePolling();
    [[nodiscard]] static double fadeLevel(double fraction);

    QPointer<AudioPlayerManager> m_audioManager;
    SystemClock m_systemClock;
    Clock *m_clock = &m_systemClock;
    int m_fadeSeconds = defaultFadeSeconds;
    QTimer m_poll;

    Mode m_mode = Mode::Off;
    int m_minutes = 0;
    // A countdown advances only while the item plays: then it runs to m_deadline,
    // otherwise m_remaining is what it has left.
    bool m_counting = false;
    QDateTime m_deadline;
    qint64 m_remaining = 0;

    bool m_fading = false;
    QDateTime m_fadeBegan;
    int m_fadeLength = 0; // milliseconds, fixed when the fade begins
    double m_fadeBeganAt = 0; // the item's position then
    double m_volumeBefore = 1;
    double m_fadeStartPosition;
    // Set while the timer itself pauses the item.
    bool m_pausing = false;
    QString m_lastRemainingText;
};
