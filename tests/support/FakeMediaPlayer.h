#pragma once

#include "platform/media/MediaPlayer.h"

#include <QHash>
#include <QList>
#include <QUrl>

class FakeMedia;

// A platform player on a virtual clock: it answers loads from the items a test put
// into its FakeMedia, and its position moves only when the test advances time.
// Loads and seeks land on a later turn of the event loop, as the real player's do.
class FakeMediaPlayer final : public MediaPlayer {
public:
    explicit FakeMediaPlayer(FakeMedia &media);
    ~FakeMediaPlayer() override;

    void load(const QUrl &url, LoadCallback answer) override;
    void play() override;
    void pause() override;
    [[nodiscard]] double currentTime() const override { return m_position; }
    [[nodiscard]] MediaTime duration() const override;
    void seek(double seconds, std::function<void()> completion = {}) override;
    void setVolume(double volume) override { m_volume = volume; }
    [[nodiscard]] double volume() const override { return m_volume; }

    [[nodiscard]] const QUrl &url() const { return m_url; }
    [[nodiscard]] bool isPlaying() const { return m_playing; }
    [[nodiscard]] bool hasEnded() const { return m_ended; }
    // Plays on for `seconds` of virtual time if playing: a tick every 0.5 s counted
    // from where playback started or a seek landed, and the end of the item.
    void advance(double seconds);
    // The platform learns the item's length.
    void revealLength() { m_lengthKnown = true; }

private:
    void reachEnd();

    FakeMedia &m_media;
    QUrl m_url;
    double m_length = 0;
    bool m_lengthKnown = false;
    double m_position = 0;
    bool m_playing = false;
    bool m_ended = false;
    double m_anchor = 0;
    int m_ticksSinceAnchor = 0;
    double m_volume = 1;
};

// The items fake players can load, and every fake player alive.
class FakeMedia {
public:
    struct Item {
        MediaPlayer::LoadResult answer = MediaPlayer::LoadResult::Playable;
        double length = 600;
        // False: the length stays indefinite until the player reveals it.
        bool lengthKnown = true;
        QString error = QStringLiteral("The operation could not be completed");
    };

    void add(const QUrl &url, Item item) { m_items.insert(url, item); }
    [[nodiscard]] MediaPlayerFactory factory();
    // Moves virtual time on for every player.
    void advance(double seconds);

    [[nodiscard]] const QList<FakeMediaPlayer *> &players() const { return m_players; }
    // How many players were ever asked to load `url`.
    [[nodiscard]] int loads(const QUrl &url) const { return m_loads.value(url); }

private:
    friend class FakeMediaPlayer;
    QHash<QUrl, Item> m_items;
    QHash<QUrl, int> m_loads;
    QList<FakeMediaPlayer *> m_players;
};
