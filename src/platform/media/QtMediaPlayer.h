#pragma once

#include "platform/media/MediaPlayer.h"

#include <QMediaPlayer>
#include <optional>

class QAudioOutput;

// MediaPlayer over QMediaPlayer and QAudioOutput (GStreamer on Linux). Plays local
// files and streams http and https; anything else fails to load.
class QtMediaPlayer final : public MediaPlayer {
    Q_OBJECT

public:
    explicit QtMediaPlayer(QObject *parent = nullptr);
    ~QtMediaPlayer() override;

    [[nodiscard]] static std::unique_ptr<MediaPlayer> create();

    void load(const QUrl &url, LoadCallback callback) override;
    void play() override;
    void pause() override;
    [[nodiscard]] double currentTime() const override;
    [[nodiscard]] MediaTime duration() const override;
    void seek(double seconds, std::function<void()> completion = {}) override;
    void setVolume(double volume) override;
    [[nodiscard]] double volume() const override;

private:
    void onMediaStatusChanged(QMediaPlayer::MediaStatus status);
    void onError(QMediaPlayer::Error error, const QString &errorString);
    void onPositionChanged(qint64 milliseconds);
    void applySeek();
    void answer(LoadResult result, const QString &error = {});
    [[nodiscard]] bool atEnd() const { return m_player->mediaStatus() == QMediaPlayer::EndOfMedia; }

    QMediaPlayer *m_player;
    QAudioOutput *m_output;
    LoadCallback m_answer;
    // Something arrived from the resource, so a failure is about its content.
    bool m_resourceRead = false;

    // Ticks fall due every 0.5 s of playback counted from where playback started or
    // a seek landed; the first position report after play() is the start.
    bool m_startTickPending = false;
    qint64 m_nextTickDue = 0;

    struct PendingSeek {
        qint64 target = 0;
        std::function<void()> completion;
    };
    std::optional<PendingSeek> m_pendingSeek;
    qint64 m_positionBeforeSeek = 0;
    bool m_applyingSeek = false;
};
