#pragma once

#include "voice/SamplePlayerBackend.h"

// Voice samples through QMediaPlayer on the desktop's sound server.
class MediaSamplePlayerBackend final : public SamplePlayerBackend {
    Q_OBJECT

public:
    using SamplePlayerBackend::SamplePlayerBackend;

    // The sound server routes and mixes each stream by itself: there is no
    // application session to configure, so this always succeeds.
    bool activatePlaybackSession(QString *error) override;
    // Refuses a file that cannot be opened or does not start like an audio file,
    // at once, as the phone platform's sample player does.
    std::unique_ptr<SamplePlayer> createPlayer(const QString &filePath, QString *error) override;

    // Whether `head` (the first bytes of a file) starts like MP3, WAV, Ogg, FLAC or MP4 audio.
    [[nodiscard]] static bool looksLikeAudio(const QByteArray &head);
};
