#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QString>

class Clock;
class AppSettings;

// Where the listener stopped listening to each item, so that opening it again
// continues there, also after a restart. Kept in Velmo's own setting (resumePositions),
// one entry per item with the time it was stored; entries older than a month are
// forgotten, as the listener no longer remembers the story either.
class ResumePositions : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The application keeps the one list of resume positions")

public:
    static constexpr int keptDays = 30;

    ResumePositions(AppSettings &settings, Clock &clock, QObject *parent = nullptr);

    // Seconds to start the item at: 0 when nothing (recent) is stored.
    [[nodiscard]] double positionFor(int storyId) const;
    // A position that is not a number or not past the start forgets the item.
    void remember(int storyId, double seconds);
    void forget(int storyId);

private:
    AppSettings &m_settings;
    Clock &m_clock;
};
