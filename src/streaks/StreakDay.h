#pragma once

#include <QDateTime>
#include <QList>
#include <QQmlEngine>
#include <QString>
#include <QUuid>

// One day cell of a week strip on the streak sheet.
struct StreakDay {
    Q_GADGET
    QML_VALUE_TYPE(streakDay)
    Q_PROPERTY(QUuid id MEMBER id)
    Q_PROPERTY(QDateTime date MEMBER date)
    Q_PROPERTY(QString dayLabel MEMBER dayLabel)
    Q_PROPERTY(bool isComplete MEMBER isComplete)

public:
    // New for every strip that is built, so list views never reuse a stale cell.
    QUuid id;
    QDateTime date;
    // The calendar's short weekday symbol ("Sun", "Mon" ... in English).
    QString dayLabel;
    bool isComplete = false;

    friend bool operator==(const StreakDay &, const StreakDay &) = default;
};

// Seven days from the calendar's first weekday.
using StreakWeek = QList<StreakDay>;
