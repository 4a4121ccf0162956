#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QTimer>
#include <functional>
#include <optional>

class AudioPlayerManager;
class AudioStory;
class ListenBookkeeper;
class ResumePositions;
class QNetworkAccessManager;

// The player screen's state and actions, apart from its drawing: choosing and
// loading the recording, the loading, failed and locked phases, and leaving
// through the back button. One per opening of the screen.
class SleepPlayerSession : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(AudioPlayerManager *audioManager READ audioManager WRITE setAudioManager NOTIFY inputsChanged)
    Q_PROPERTY(AudioStory *audioStory READ audioStory WRITE setAudioStory NOTIFY inputsChanged)
    Q_PROPERTY(ListenBookkeeper *bookkeeper READ bookkeeper WRITE setBookkeeper NOTIFY inputsChanged)
    // Where listening to each item stopped; none: every opening starts at 0.
    Q_PROPERTY(
        ResumePositions *resumePositions READ resumePositions WRITE setResumePositions NOTIFY inputsChanged)
    // The stored narrator voice, "" when absent.
    Q_PROPERTY(QString selectedGenderVoice READ selectedGenderVoice WRITE setSelectedGenderVoice NOTIFY
            inputsChanged)
    Q_PROPERTY(bool isAudioLoading READ isAudioLoading NOTIFY stateChanged)
    // No recording could be loaded: the controls stay disabled, the back button works.
    Q_PROPERTY(bool loadFailed READ loadFailed NOTIFY stateChanged)
    Q_PROPERTY(QString displayedDuration READ displayedDuration NOTIFY stateChanged)
    Q_PROPERTY(bool isLock READ isLock WRITE setIsLock NOTIFY stateChanged)
    // Skip, play/pause, slider and time labels.
    Q_PROPERTY(bool controlsEnabled READ controlsEnabled NOTIFY stateChanged)
    // Titles, controls and the lock.
    Q_PROPERTY(bool lowerContentEnabled READ lowerContentEnabled NOTIFY stateChanged)
    Q_PROPERTY(bool backEnabled READ backEnabled NOTIFY stateChanged)
    // The item started where the listener left it: "Start over" is offered for a
    // few seconds.
    Q_PROPERTY(bool startOverShown READ startOverShown NOTIFY stateChanged)

public:
    // The pause between the screen appearing and the load starting.
    static constexpr int loadDelayMilliseconds = 100;
    // How long "Start over" stays after a resumed start.
    static constexpr int startOverMilliseconds = 8000;

    explicit SleepPlayerSession(QObject *parent = nullptr);
    // A screen that goes away without the back button pauses the item.
    ~SleepPlayerSession() override;

    [[nodiscard]] AudioPlayerManager *audioManager() const { return m_audioManager; }
    void setAudioManager(AudioPlayerManager *manager);
    [[nodiscard]] AudioStory *audioStory() const { return m_audioStory; }
    void setAudioStory(AudioStory *story);
    [[nodiscard]] ListenBookkeeper *bookkeeper() const { return m_bookkeeper; }
    void setBookkeeper(ListenBookkeeper *bookkeeper);
    [[nodiscard]] ResumePositions *resumePositions() const { return m_resumePositions; }
    void setResumePositions(ResumePositions *positions);
    [[nodiscard]] const QString &selectedGenderVoice() const { return m_selectedGenderVoice; }
    void setSelectedGenderVoice(const QString &voice);

    [[nodiscard]] bool isAudioLoading() const { return m_isAudioLoading; }
    [[nodiscard]] bool loadFailed() const { return m_loadFailed; }
    [[nodiscard]] const QString &displayedDuration() const { return m_displayedDuration; }
    [[nodiscard]] bool isLock() const { return m_isLock; }
    void setIsLock(bool locked);
    [[nodiscard]] bool controlsEnabled() const { return !m_isAudioLoading && !m_loadFailed && !m_isLock; }
    [[nodiscard]] bool lowerContentEnabled() const { return !m_isAudioLoading; }
    [[nodiscard]] bool backEnabled() const { return !m_isAudioLoading && !m_isLock; }
    // The listener left through the back button.
    [[nodiscard]] bool hasLeft() const { return m_left; }
    [[nodiscard]] bool startOverShown() const { return m_startOver.isActive(); }

    // The screen appeared: choose the recording, show its length, load and play it.
    Q_INVOKABLE void appear();
    // The screen went away without the back button: pause, record nothing.
    Q_INVOKABLE void disappear();
    // The back button: stop and clear the engine and, for a counted listen, book it
    // half a second later. True when the listen counted; does nothing while the back
    // button is disabled. `asksForRating`: the booked listen may lead to the
    // rating prompt (the bookkeeper announces it).
    Q_INVOKABLE bool leave(bool asksForRating);
    // "Start over": back to the beginning, and the item is no longer resumed.
    Q_INVOKABLE void startOver();
    // The sleep timer paused the item and stood it at `seconds` (where its fade
    // began): the next night continues there.
    Q_INVOKABLE void rememberPosition(double seconds);

    // Elapsed time as "mm:ss" with minutes not capped at 59.
    [[nodiscard]] Q_INVOKABLE static QString elapsedText(double seconds);

signals:
    void inputsChanged();
    void stateChanged();

private:
    void loadCompleted();
    void loadFailedToStart();
    void fetchArtwork(const QUrl &image, const QString &title, const QString &artist);
    void setLoading(bool loading, bool failed);
    // Keeps where this item's listening stopped; `reached` is the player's position
    // before any rewind.
    void storePosition(double reached, bool completed);

    QPointer<AudioPlayerManager> m_audioManager;
    QPointer<AudioStory> m_audioStory;
    QPointer<ListenBookkeeper> m_bookkeeper;
    QPointer<ResumePositions> m_resumePositions;
    QString m_selectedGenderVoice;
    bool m_isAudioLoading = false;
    bool m_loadFailed = false;
    QString m_displayedDuration;
    bool m_isLock = false;
    bool m_shown = false;
    bool m_left = false;
    // This opening's own load started playing.
    bool m_loaded = false;
    // Where the sleep timer stood the item, until it plays again.
    std::optional<double> m_pinnedPosition;
    QTimer m_startOver;
    QNetworkAccessManager *m_network = nullptr;
};
