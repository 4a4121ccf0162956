#pragma once

#include <QtGlobal>

// A player for one short voice sample, loaded whole when it is made.
class SamplePlayer {
public:
    virtual ~SamplePlayer() = default;

    [[nodiscard]] virtual bool isPlaying() const = 0;
    virtual void play() = 0;
    virtual void pause() = 0;
    virtual void stop() = 0;
    // Milliseconds from the start of the sample.
    [[nodiscard]] virtual qint64 position() const = 0;
    virtual void setPosition(qint64 milliseconds) = 0;
};
