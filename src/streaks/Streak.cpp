/*
 * Maps a streak day to two stored columns, the date in seconds and the completed flag as 0 or 1.
 * description(), bindValues() and readValues() rely on the same column order and must change
 * together.
 */
#include "streaks/Streak.h"

#include "platform/store/SqliteStatement.h"

#include <QTimeZone>
#include <cmath>

Streak::Streak(QObject *parent)
    : ManagedObject(parent)
{
}

const EntityDescription &Streak::description()
{
    static const EntityDescription entity {
        QStringLiteral("Streak"),
        { QStringLiteral("date"), QStringLiteral("isCompleted") },
        [] { return new Streak; },
        nullptr,
        {},
    };
    return entity;
}

void Streak::setDate(const QDateTime &date)
{
    willChange();
    m_date = date;
    if (announcesChanges())
        emit valuesChanged();
}

void Streak::setIsCompleted(bool completed)
{
    willChange();
    m_isCompleted = completed;
    if (announcesChanges())
        emit valuesChanged();
}

void Streak::bindValues(SqliteStatement &statement, int first) const
{
    // Seconds since 1970 UTC, like the platform's dates.
    if (m_date.isValid())
        statement.bind(first, double(m_date.toMSecsSinceEpoch()) / 1000.0);
    else
        statement.bindNull(first);
    statement.bind(first + 1, qint64(m_isCompleted ? 1 : 0));
}

// Writes the fields directly, so loading a record calls neither willChange() nor valuesChanged().
void Streak::readValues(const SqliteStatement &statement, int first)
{
    // A fraction of a second is rarely exact in a double; rounding instead of truncating gets back
    // the millisecond that was stored.
    m_date = statement.isNull(first)
        ? QDateTime()
        : QDateTime::fromMSecsSinceEpoch(
            qint64(std::llround(statement.real(first) * 1000.0)), QTimeZone::utc());
    m_isCompleted = statement.int64(first + 1) != 0;
}
