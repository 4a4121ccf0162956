#pragma once

#include "voice/SamplePlayerBackend.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>

// A sample player that only keeps its state: playing or not, and a position the
// test moves on by hand. Like the platform's player, stop() keeps the position.
class FakeSamplePlayer final : public SamplePlayer {
public:
    static constexpr qint64 length = 8000;

    [[nodiscard]] bool isPlaying() const override { return m_playing; }
    void play() override { m_playing = true; }
    void pause() override { m_playing = false; }
    void stop() override { m_playing = false; }
    [[nodiscard]] qint64 position() const override { return m_position; }
    void setPosition(qint64 milliseconds) override { m_position = milliseconds; }

    // Time passes: a playing sample moves on and stops at its end.
    void advance(qint64 milliseconds)
    {
        if (!m_playing)
            return;
        m_position = std::min(length, m_position + milliseconds);
        if (m_position == length)
            m_playing = false;
    }

private:
    bool m_playing = false;
    qint64 m_position = 0;
};

class FakeSamplePlayerBackend final : public SamplePlayerBackend {
    Q_OBJECT

public:
    // Non-empty: the session cannot be set up, for this reason.
    QString sessionError;
    // File names ("female.mp3") that cannot be read.
    QSet<QString> unreadable;
    int sessionActivations = 0;
    // The players made, by file name; they live as long as their owner keeps them.
    QHash<QString, FakeSamplePlayer *> players;
    QStringList created;

    bool activatePlaybackSession(QString *error) override
    {
        ++sessionActivations;
        if (sessionError.isEmpty())
            return true;
        *error = sessionError;
        return false;
    }

    std::unique_ptr<SamplePlayer> createPlayer(const QString &filePath, QString *error) override
    {
        const QString name = QFileInfo(filePath).fileName();
        created.append(name);
        if (unreadable.contains(name)) {
            *error = name + QStringLiteral(" is damaged");
            return nullptr;
        }
        auto player = std::make_unique<FakeSamplePlayer>();
        players.insert(name, player.get());
        return player;
    }
};
