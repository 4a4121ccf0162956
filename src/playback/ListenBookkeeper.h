#pragma once

#include <QObject>
#include <QQmlEngine>
#include <functional>

class AppSettings;
class Clock;

// What a counted listen leaves behind once the listener has left the player: the
// item among the played ones, the listen announced (the application books the day
// in the streak from it), and the opener's rating trigger. It outlives the player screen, which is gone by
// the time this runs, so it keeps its own copy of what it needs.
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
    // `ratingPopupAction` (may be empty) runs last.
    void recordListen(int storyId, std::function<void()> ratingPopupAction);

    // Adds the item to "playedStories" once; "totalPlayCount" grows only then.
    void markPlayed(int storyId);

    // Bookkeeping scheduled and not yet done.
    [[nodiscard]] int pending() const { return m_pending; }

signals:
    // One counted listen has been booked.
    void listenRecorded(int storyId);

private:
    AppSettings &m_settings;
    Clock &m_clock;
    int m_pending = 0;
};
