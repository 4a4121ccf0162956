#pragma once

#include "platform/media/AudioSession.h"
#include "platform/media/MediaPlayer.h"
#include "platform/media/MediaTime.h"
#include "playback/AudioCache.h"

#include <QImage>
#include <QJSValue>
#include <QObject>
#include <QQmlEngine>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class NowPlaying;

// The one audio engine: plays one item at a time from a remote URL, keeps a copy
// of every streamed file and plays the copy the next time, publishes position,
// length and play/pause/completed state for the player screen, and connects the
// item to the lock-screen controls.
class AudioPlayerManager : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The application makes the one audio engine")
    Q_PROPERTY(bool isPlaying READ isPlaying NOTIFY isPlayingChanged)
    Q_PROPERTY(double progress READ progress WRITE setProgress NOTIFY progressChanged)
    Q_PROPERTY(double duration READ duration NOTIFY durationChanged)
    Q_PROPERTY(bool isCompleted READ isCompleted NOTIFY isCompletedChanged)
    Q_PROPERTY(bool wasPlayingBeforeSeek READ wasPlayingBeforeSeek NOTIFY wasPlayingBeforeSeekChanged)
    Q_PROPERTY(bool isDragging READ isDragging WRITE setIsDragging NOTIFY isDraggingChanged)
    Q_PROPERTY(bool hasPlayer READ hasPlayer NOTIFY playerChanged)
    // Output level, 0 to 1; carried over to the player of every later load.
    Q_PROPERTY(double volume READ volume WRITE setVolume NOTIFY volumeChanged)

public:
    // `cacheDirectory` holds the downloaded audio; `makePlayer` makes the platform
    // player of each load (QtMediaPlayer when empty); `audioSession` is the default
    // session when null.
    AudioPlayerManager(NowPlaying &nowPlaying, const QString &cacheDirectory,
        MediaPlayerFactory makePlayer = {}, AudioSession *audioSession = nullptr, QObject *parent = nullptr);
    ~AudioPlayerManager() override;

    // Published fields.
    [[nodiscard]] bool isPlaying() const { return m_isPlaying; }
    [[nodiscard]] double progress() const { return m_progress; }
    // The slider writes the position while the listener drags it.
    void setProgress(double seconds);
    [[nodiscard]] double duration() const { return m_duration; }
    [[nodiscard]] MediaTime totalTime() const { return m_totalTime; }
    [[nodiscard]] bool isCompleted() const { return m_isCompleted; }
    [[nodiscard]] bool wasPlayingBeforeSeek() const { return m_wasPlayingBeforeSeek; }
    [[nodiscard]] bool isDragging() const { return m_isDragging; }
    void setIsDragging(bool dragging);
    [[nodiscard]] double volume() const { return m_volume; }
    void setVolume(double volume);

    // The player of the current item; none before the first load and after clearPlayer().
    [[nodiscard]] MediaPlayer *player() const { return m_player.get(); }
    [[nodiscard]] bool hasPlayer() const { return m_player != nullptr; }
    // The player's current position in seconds; not-a-number without a player.
    [[nodiscard]] Q_INVOKABLE double playerCurrentTime() const;

    [[nodiscard]] AudioCache &cache() { return m_cache; }

    // Starts loading and playing; `completion` runs once playback has started (never
    // when the URL is not an http or https URL or the audio cannot be played).
    // `failed` runs instead, once, when this load ends without playback, so that a
    // caller waiting for `completion` is not left waiting for ever.
    void loadAudio(const QString &urlString, std::optional<double> knownDuration,
        std::function<void()> completion, std::function<void()> failed = {});
    // For screens: `knownDuration` counts when it is a number, `completion` and
    // `failed` when they are functions.
    Q_INVOKABLE void loadAudio(const QString &urlString, const QJSValue &knownDuration,
        const QJSValue &completion, const QJSValue &failed = QJSValue());
    Q_INVOKABLE void play();
    Q_INVOKABLE void pause();
    Q_INVOKABLE void clearPlayer();
    Q_INVOKABLE void togglePlayPause();
    // The play/pause button: a completed item starts again from the beginning.
    Q_INVOKABLE void togglePlayPauseOrRestart();
    Q_INVOKABLE void stop(bool reset);
    // Called on every change while the listener drags the slider.
    Q_INVOKABLE void beginScrub();
    // The listener released the slider at `seconds`.
    Q_INVOKABLE void seek(double seconds);
    Q_INVOKABLE void skip(double seconds);
    Q_INVOKABLE void skipBackward();
    Q_INVOKABLE void skipForward();
    Q_INVOKABLE void setupRemoteCommands();
    // Pauses and stands the player at `seconds`, so the next play starts there and
    // the lock screen shows it. Unlike seek(to:) it never resumes playback.
    void pauseAt(double seconds);
    // Moves the item to `seconds` and leaves playing or pausing as it is: a start
    // where the listener left off, and its "Start over".
    Q_INVOKABLE void jumpTo(double seconds);
    void updateNowPlayingInfo(const QString &title, const QString &artist, std::optional<QImage> artwork);
    // A null image means no artwork.
    Q_INVOKABLE void updateNowPlayingInfo(
        const QString &title, const QString &artist, const QImage &artwork = {});

public slots:
    // The current item played to its end.
    void playerDidFinishPlaying();

signals:
    void isPlayingChanged();
    void progressChanged();
    void durationChanged();
    void totalTimeChanged();
    void isCompletedChanged();
    void wasPlayingBeforeSeekChanged();
    void isDraggingChanged();
    void playerChanged();
    void volumeChanged();

private:
    void setupAudioSession();
    [[nodiscard]] QString cachedFileURL(const QUrl &remote) const;
    // `notPlayable` runs instead of `completion` when the asset turns out not
    // playable, `failed` when it cannot be loaded.
    void preparePlayer(const QUrl &asset, std::optional<double> knownDuration,
        std::function<void()> completion, std::function<void()> notPlayable = {},
        std::function<void()> failed = {});
    void downloadAudio(const QUrl &from, const QString &to, std::function<void(bool)> completion);
    void addTimeObserver();
    void updateNowPlayingElapsedTime();
    void updateNowPlayingRate(float rate);
    // Brings the now-playing record in line with the player: rate, elapsed time and
    // length; no record without a player. Called on every change of either, so
    // system controls and the sleep inhibitor never show a stale state.
    void syncNowPlaying();
    // Every seek of the player goes through here: until it lands the record shows
    // its target, and system controls learn of the jump at once.
    void requestSeek(double target, std::function<void()> landed = {});

    void replacePlayer(std::unique_ptr<MediaPlayer> player);
    void setIsPlaying(bool playing);
    void setDuration(double seconds);
    void setTotalTime(MediaTime time);
    void setIsCompleted(bool completed);
    void setWasPlayingBeforeSeek(bool playing);

    NowPlaying &m_nowPlaying;
    AudioCache m_cache;
    MediaPlayerFactory m_makePlayer;
    AudioSession m_defaultAudioSession;
    AudioSession *m_audioSession;

    bool m_isPlaying = false;
    double m_progress = 0;
    double m_duration = 0;
    MediaTime m_totalTime = MediaTime::zero();
    bool m_isCompleted = false;
    bool m_wasPlayingBeforeSeek = false;
    bool m_isDragging = false;
    double m_volume = 1;
    std::unique_ptr<MediaPlayer> m_player;
    QMetaObject::Connection m_timeObserverToken;
    QMetaObject::Connection m_endObserver;
    // Players still loading; each load starts independently and the last one to
    // turn out playable owns `m_player`.
    std::vector<std::unique_ptr<MediaPlayer>> m_preparing;
    // The target of the latest seek until it lands.
    std::optional<double> m_seekTarget;
    int m_seekGeneration = 0;
};
