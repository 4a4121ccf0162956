/*
 * Measures a Layer III stream by walking it frame by frame, without decoding audio. The reader
 * steps over an ID3v2 block in front and an ID3v1 block behind, then lets each header give the
 * length that leads to the next one. A first frame holding a Xing or Info tag may supply the
 * encoder's delay and padding and isn't counted. The duration follows from the frame count less
 * those samples.
 */
#include "Mp3Info.h"

#include <array>

namespace {

struct FrameHeader {
    bool mpeg1 = false;
    int sampleRate = 0;
    int channels = 0;
    bool jointStereo = false;
    int length = 0;
    int samplesPerFrame = 0;
    // Offset of a Xing/Info tag in the frame: just past the side information.
    int sideInfoEnd = 0;
};

std::optional<FrameHeader> parseHeader(const QByteArray &bytes, qsizetype at)
{
    if (at + 4 > bytes.size())
        return std::nullopt;
    const auto byte = [&](qsizetype i) { return quint32(quint8(bytes[at + i])); };
    const quint32 h = byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
    if ((h >> 21) != 0x7ff)
        return std::nullopt;
    const quint32 version = (h >> 19) & 3; // 3: MPEG-1, 2: MPEG-2, 0: MPEG-2.5
    const quint32 layer = (h >> 17) & 3; // 1: Layer III
    const quint32 bitrateIndex = (h >> 12) & 15;
    const quint32 rateIndex = (h >> 10) & 3;
    // Besides reserved values, this rejects bitrate index 0, which states no rate to compute a
    // length from, and keeps both indexes inside the tables below.
    if (version == 1 || layer != 1 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3)
        return std::nullopt;

    static constexpr std::array<int, 15> mpeg1Rates { 0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224,
        256, 320 };
    static constexpr std::array<int, 15> mpeg2Rates { 0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144,
        160 };
    static constexpr std::array<int, 3> sampleRates { 44100, 48000, 32000 };

    FrameHeader frame;
    frame.mpeg1 = version == 3;
    frame.sampleRate = sampleRates[rateIndex] / (version == 3 ? 1 : version == 2 ? 2 : 4);
    const int bitrate = (frame.mpeg1 ? mpeg1Rates : mpeg2Rates)[bitrateIndex] * 1000;
    const int padding = int((h >> 9) & 1);
    const quint32 mode = (h >> 6) & 3; // 0 stereo, 1 joint stereo, 2 dual channel, 3 mono
    frame.channels = mode == 3 ? 1 : 2;
    frame.jointStereo = mode == 1;
    frame.samplesPerFrame = frame.mpeg1 ? 1152 : 576;
    // At 128 kbit/s and 44100 Hz, 144 * 128000 / 44100 gives 417 bytes, or 418 with padding.
    frame.length = (frame.samplesPerFrame / 8) * bitrate / frame.sampleRate + padding;
    frame.sideInfoEnd = 4 + (frame.mpeg1 ? (frame.channels == 1 ? 17 : 32) : (frame.channels == 1 ? 9 : 17));
    return frame;
}

qsizetype skipId3v2(const QByteArray &bytes)
{
    if (bytes.size() < 10 || !bytes.startsWith("ID3"))
        return 0;
    // Each size byte carries seven bits and the ten header bytes aren't counted: 0, 0, 2, 1 reads
    // as 257, so the audio starts at 267.
    qsizetype size = 0;
    for (int i = 6; i < 10; ++i)
        size = size << 7 | (quint8(bytes[i]) & 0x7f);
    return 10 + size;
}

} // namespace

double Mp3Info::seconds() const
{
    if (sampleRate == 0)
        return 0;
    return double(frames * samplesPerFrame - encoderDelay - encoderPadding) / sampleRate;
}

std::optional<Mp3Info> Mp3Info::read(const QByteArray &bytes)
{
    qsizetype end = bytes.size();
    if (end >= 128 && bytes.mid(end - 128, 3) == "TAG")
        end -= 128;

    Mp3Info info;
    qsizetype at = skipId3v2(bytes);
    bool first = true;
    while (at < end) {
        const std::optional<FrameHeader> frame = parseHeader(bytes, at);
        // No resynchronising: stray bytes between frames or a truncated last frame reject the
        // whole input.
        if (!frame || at + frame->length > end)
            return std::nullopt;
        if (first) {
            info.sampleRate = frame->sampleRate;
            info.channels = frame->channels;
            info.jointStereo = frame->jointStereo;
            info.samplesPerFrame = frame->samplesPerFrame;
            const QByteArray tag = bytes.mid(at + frame->sideInfoEnd, 4);
            if (tag == "Xing" || tag == "Info") {
                // Xing flags, then frames, bytes, table of contents and quality when flagged;
                // the LAME tag follows and holds the delay and padding (12 bits each).
                const qsizetype flagsAt = at + frame->sideInfoEnd + 4;
                const quint8 flags = quint8(bytes[flagsAt + 3]);
                qsizetype lameAt = flagsAt + 4 + ((flags & 1) ? 4 : 0) + ((flags & 2) ? 4 : 0)
                    + ((flags & 4) ? 100 : 0) + ((flags & 8) ? 4 : 0);
                if (bytes.mid(lameAt, 4) == "LAME" && lameAt + 24 <= at + frame->length) {
                    const auto b = [&](qsizetype i) { return int(quint8(bytes[lameAt + i])); };
                    // Bytes 0x24, 0x04, 0x5A give a delay of 576 and a padding of 1114 samples.
                    info.encoderDelay = b(21) << 4 | b(22) >> 4;
                    info.encoderPadding = (b(22) & 0x0f) << 8 | b(23);
                }
                // The tag frame sets the format later frames must match, but adds nothing to the
                // count.
                first = false;
                at += frame->length;
                continue;
            }
        } else if (frame->sampleRate != info.sampleRate || frame->channels != info.channels) {
            // No two MPEG versions share a sample rate, so this check also keeps samplesPerFrame
            // the same throughout.
            return std::nullopt;
        }
        first = false;
        ++info.frames;
        at += frame->length;
    }
    // Empty input, or a tag frame alone, ends here.
    if (info.frames == 0)
        return std::nullopt;
    return info;
}
