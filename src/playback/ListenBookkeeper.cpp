#include "playback/ListenBookkeeper.h"

#include "platform/prefs/Preferences.h"

#include <QTimer>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {
const QString playedStoriesKey = u"playedStories"_s;
const QString totalPlayCountKey = u"totalPlayCount"_s;
} // namespace

ListenBookkeeper::ListenBookkeeper(Preferences &preferences, QObject *parent)
    : QObject(parent)
    , m_preferences(preferences)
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
    QTimer::singleShot(delayMilliseconds, Qt::PreciseTimer, this, [this, storyId, asksForRating] {
        --m_pending;
        markPlayed(storyId);
        emit listenRecorded(storyId);
        if (asksForRating)
            emit ratingPromptDue();
    });
}

void ListenBookkeeper::markPlayed(int storyId)
{
    QStringList played = m_preferences.stringList(playedStoriesKey);
    const QString id = QString::number(storyId);
    if (played.contains(id))
        return;
    played.append(id);
    Preferences::DeferredWrite oneWrite(m_preferences);
    m_preferences.setStringList(playedStoriesKey, played);
    m_preferences.setInteger(totalPlayCountKey, m_preferences.integer(totalPlayCountKey) + 1);
}
