/*
 * Decides whether a stay in the player counts as a listen and books it after a short delay on the
 * given clock. The item is marked played first, then the listen is announced, and the rating
 * prompt comes last.
 */
#include "playback/ListenBookkeeper.h"

#include "platform/calendar/Clock.h"
#include "platform/prefs/Preferences.h"
#include "preferences/AppSettings.h"

#include <cmath>

ListenBookkeeper::ListenBookkeeper(AppSettings &settings, Clock &clock, QObject *parent)
    : QObject(parent)
    , m_settings(settings)
    , m_clock(clock)
{
}

bool ListenBookkeeper::countsAsListened(double positionReached, bool isCompleted)
{
    // A not-a-number position (no player) never reaches the mark.
    return isCompleted || positionReached >= countedPosition;
}

void ListenBookkeeper::recordListen(int storyId, bool asksForRating)
{
    ++m_pending;
    m_clock.callAfter(std::chrono::milliseconds(delayMilliseconds), this, [this, storyId, asksForRating] {
        // Drops before the signals, so a slot that reads pending() no longer counts this listen.
        --m_pending;
        markPlayed(storyId);
        emit listenRecorded(storyId);
        if (asksForRating)
            emit ratingPromptDue();
    });
}

void ListenBookkeeper::markPlayed(int storyId)
{
    QStringList played = m_settings.playedStories();
    const QString id = QString::number(storyId);
    if (played.contains(id))
        return;
    played.append(id);
    // Stays in scope to the end of the function, so it spans both setters.
    Preferences::DeferredWrite oneWrite(m_settings.preferences());
    m_settings.setPlayedStories(played);
    m_settings.setTotalPlayCount(m_settings.totalPlayCount() + 1);
}
