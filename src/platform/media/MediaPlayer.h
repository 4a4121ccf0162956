#pragma once

#include "platform/media/MediaTime.h"

#include <QObject>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>

// One player for one item: what the audio engine needs of the platform's media
// service. Everything is called and delivered on the main thread.
//
// A seek lands on a later turn of the event loop; until it has, currentTime()
// still reports where the player stood, so a rewind that is only requested does
// not erase the position a listener reached.
class MediaPlayer : public QObject {
    Q_OBJECT

public:
    enum class LoadResult {
        Playable,
        // The resource was read but holds nothing the player can play.
        NotPlayable,
        // The resource could not be read (missing file, refused connection, HTTP error).
        Failed,
    };
    using LoadCallback = std::function<void(LoadResult result, const QString &error)>;

    using QObject::QObject;

    // Loads the item at `url` (a local file, or http/https) without playing it and
    // answers once, on a later turn of the event loop. Called once per player.
    virtual void load(const QUrl &url, LoadCallback answer) = 0;

    virtual void play() = 0;
    virtual void pause() = 0;

    // Seconds.
    [[nodiscard]] virtual double currentTime() const = 0;
    // The item's length; indefinite while the platform cannot tell it yet.
    [[nodiscard]] virtual MediaTime duration() const = 0;

    // Moves to `seconds` (clamped to the item); `completion`, when given, runs once
    // the player stands there.
    virtual void seek(double seconds, std::function<void()> completion = {}) = 0;

    // Output level from 0 (silent) to 1 (full), linear; 1 until set.
    virtual void setVolume(double volume) = 0;
    [[nodiscard]] virtual double volume() const = 0;

signals:
    // The current position in seconds: when playback starts, every 0.5 s of
    // playback, when a seek lands and when the item reaches its end.
    void tick(double seconds);
    // The item played to its end (after the last tick).
    void didPlayToEnd();
};

// Makes a fresh player; the audio engine makes one per item it loads.
using MediaPlayerFactory = std::function<std::unique_ptr<MediaPlayer>()>;
