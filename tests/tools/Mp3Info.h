#pragma once

#include <QByteArray>
#include <optional>

// What a walk over an MP3 file's frames tells, enough to check a recording's real length
// and layout without decoding it.
struct Mp3Info {
    int sampleRate = 0;
    int channels = 0;
    bool jointStereo = false;
    // Audio frames, not counting a leading Xing/Info frame.
    qint64 frames = 0;
    int samplesPerFrame = 0;
    // Samples the encoder added at both ends, from the LAME tag (0 without one).
    int encoderDelay = 0;
    int encoderPadding = 0;

    // Playing length in seconds, without the encoder's delay and padding.
    [[nodiscard]] double seconds() const;

    // Nothing when the bytes are not an unbroken run of MPEG-1/2 Layer III frames (an ID3v2
    // tag in front and an ID3v1 tag at the end are allowed).
    [[nodiscard]] static std::optional<Mp3Info> read(const QByteArray &bytes);
};
