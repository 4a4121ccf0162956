#pragma once

#include "voice/SamplePlayer.h"

#include <QAudioOutput>
#include <QFile>
#include <QMediaPlayer>
#include <memory>

// A sample player over QMediaPlayer. Resource files are streamed from their
// QFile, since the media backend cannot open ":/" paths by itself.
class MediaSamplePlayer final : public SamplePlayer {
public:
    // `file` is open for reading.
    explicit MediaSamplePlayer(std::unique_ptr<QFile> file);
    ~MediaSamplePlayer() override;

    [[nodiscard]] bool isPlaying() const override;
    void play() override;
    void pause() override;
    void stop() override;
    [[nodiscard]] qint64 position() const override;
    void setPosition(qint64 milliseconds) override;

private:
    // In this order, so the player lets go of the file before it closes.
    std::unique_ptr<QFile> m_file;
    QAudioOutput m_output;
    QMediaPlayer m_player;
};
