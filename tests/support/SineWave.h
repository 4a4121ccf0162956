#pragma once

#include <QByteArray>
#include <QtEndian>
#include <cmath>
#include <numbers>

// A mono 16-bit PCM WAV file holding a sine tone: real audio that every player
// decodes, written by the test instead of shipped.
inline QByteArray sineWave(double seconds, double frequency = 440, int sampleRate = 22050)
{
    const int samples = int(seconds * sampleRate);
    const quint32 dataSize = quint32(samples) * 2;
    QByteArray wav;
    auto put32 = [&wav](quint32 value) {
        char bytes[4];
        qToLittleEndian(value, bytes);
        wav.append(bytes, 4);
    };
    auto put16 = [&wav](quint16 value) {
        char bytes[2];
        qToLittleEndian(value, bytes);
        wav.append(bytes, 2);
    };
    wav.append("RIFF");
    put32(36 + dataSize);
    wav.append("WAVEfmt ");
    put32(16); // format chunk size
    put16(1); // PCM
    put16(1); // mono
    put32(quint32(sampleRate));
    put32(quint32(sampleRate) * 2); // bytes per second
    put16(2); // bytes per frame
    put16(16); // bits per sample
    wav.append("data");
    put32(dataSize);
    for (int i = 0; i < samples; ++i)
        put16(
            quint16(qint16(std::lround(8000 * std::sin(2 * std::numbers::pi * frequency * i / sampleRate)))));
    return wav;
}
