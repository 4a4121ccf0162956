#pragma once

#include <QObject>
#include <QQmlEngine>

class AppSettings;
class Clock;

// What a counted listen leaves behind once the listener has left the player: the
// item among the played ones, the listen announced (the application books the day
// in the streak from it), and, for a listen begun on the home screen, the moment the
// rating prompt may ask. It outlives the player screen, which is gone by the time
// this runs, so it keeps its own copy of what it needs.
class ListenBookkeeper : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The application makes the one bookkeeper")

public:
    // Seconds of position from which leaving counts as a listen.
    static constexpr double countedPosition = 120;
    // The bookkeeping waits this long after the listener left.
    static constexpr int delayMilliseconds = 500;

    ListenBookkeeper(AppSettings &settings, Clock &clock, QObject *parent = nullptr);

    // `positionReached` is where the listener stood before any rewind (not-a-number
    // without a player).
    [[nodiscard]] static bool countsAsListened(double positionReached, bool isCompleted);

    // Schedules the bookkeeping of a counted listen of the item `storyId`;
    // with `asksForRating`, ratingPromptDue() follows last.
    void recordListen(int storyId, bool asksForRating);

    // Adds the item to "playedStories" once; "totalPlayCount" grows only then.
    void markPlayed(int storyId);

    // Bookkeeping scheduled and not yet done.
    [[nodiscard]] int pending() const { return m_pending; }

signals:
    // One counted listen has been booked.
    void listenRecorded(int storyId);
    // A listen opened with the rating in mind has been booked (the application
    // hands this to the rating controller).
    void ratingPromptDue();

private:
    AppSettings &m_settings;
    Clock &m_clock;
    int m_pending = 0;
};
