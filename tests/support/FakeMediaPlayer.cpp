/*
 * Simulates playback by arithmetic on a position. A load copies an item's length and answer from
 * the FakeMedia that the players share; playing sets an anchor, and advancing emits ticks counted
 * from it until the item ends. Loads, seeks and the first tick after playing wait for the event
 * loop, so a test must let it run before advancing: until then the length is 0 and playback ends
 * at once.
 */
#include "FakeMediaPlayer.h"

#include <QPointer>
#include <QTimer>
#include <algorithm>

namespace {
constexpr double tickInterval = 0.5;
}

FakeMediaPlayer::FakeMediaPlayer(FakeMedia &media)
    : m_media(media)
{
    m_media.m_players.append(this);
}

FakeMediaPlayer::~FakeMediaPlayer()
{
    m_media.m_players.removeOne(this);
}

void FakeMediaPlayer::load(const QUrl &url, LoadCallback answer)
{
    m_url = url;
    ++m_media.m_loads[url];
    QTimer::singleShot(0, this, [this, answer = std::move(answer)] {
        const auto found = m_media.m_items.constFind(m_url);
        if (found == m_media.m_items.constEnd()) {
            answer(LoadResult::Failed, QStringLiteral("not found"));
            return;
        }
        m_length = found->length;
        m_lengthKnown = found->lengthKnown;
        answer(found->answer, found->answer == LoadResult::Playable ? QString() : found->error);
    });
}

void FakeMediaPlayer::play()
{
    // At its end an item stands there until a seek moves it.
    if (m_playing || m_ended)
        return;
    m_playing = true;
    m_anchor = m_position;
    m_ticksSinceAnchor = 0;
    QTimer::singleShot(0, this, [this] {
        if (m_playing)
            emit tick(m_position);
    });
}

void FakeMediaPlayer::pause()
{
    m_playing = false;
}

MediaTime FakeMediaPlayer::duration() const
{
    return m_lengthKnown ? MediaTime::fromSeconds(m_length, 1'000'000'000) : MediaTime::indefinite();
}

void FakeMediaPlayer::seek(double seconds, std::function<void()> completion)
{
    QTimer::singleShot(0, this, [this, seconds, completion = std::move(completion)] {
        m_position = std::clamp(seconds, 0.0, m_length);
        m_ended = false;
        m_anchor = m_position;
        m_ticksSinceAnchor = 0;
        emit tick(m_position);
        if (completion)
            completion();
        // Landing on the end while playing finishes the item here, without waiting for an advance.
        if (m_playing && m_position >= m_length)
            reachEnd();
    });
}

void FakeMediaPlayer::advance(double seconds)
{
    if (!m_playing)
        return;
    const double until = m_position + seconds;
    for (;;) {
        // Counted from the anchor, so ticks keep their spacing across calls: from 0.2, advancing
        // 1.2 ticks at 0.7 and 1.2 and stops at 1.4; the next tick is due at 1.7.
        const double next = m_anchor + tickInterval * (m_ticksSinceAnchor + 1);
        if (next > until || next >= m_length)
            break;
        ++m_ticksSinceAnchor;
        m_position = next;
        emit tick(next);
        // A tick's receiver may have paused; the position then stays at that tick.
        if (!m_playing)
            return;
    }
    if (until >= m_length)
        reachEnd();
    else
        m_position = until;
}

void FakeMediaPlayer::reachEnd()
{
    // State changes before the signals, so receivers already see the item ended.
    m_position = m_length;
    m_playing = false;
    m_ended = true;
    emit tick(m_length);
    emit didPlayToEnd();
}

MediaPlayerFactory FakeMedia::factory()
{
    return [this] { return std::make_unique<FakeMediaPlayer>(*this); };
}

void FakeMedia::advance(double seconds)
{
    // Receivers of ticks may create or destroy other players, which edits m_players, so this walks
    // a guarded copy.
    QList<QPointer<FakeMediaPlayer>> players;
    for (FakeMediaPlayer *player : m_players)
        players.append(player);
    for (const QPointer<FakeMediaPlayer> &player : players) {
        if (player)
            player->advance(seconds);
    }
}
