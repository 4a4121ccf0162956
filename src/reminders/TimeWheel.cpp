/*
 * Maps between a moment in time and the row indexes of the wheel columns. The calendar is built
 * afresh from the device and the two overrides whenever it is needed, so nothing derived is
 * cached. Labels and indexes must keep the same order: hourIndex and periodIndex give positions in
 * hourLabels and periodLabels, and timeFor turns them back into an hour.
 */
#include "reminders/TimeWheel.h"

#include "platform/notifications/NotificationCenter.h"

#include <QLocale>

TimeWheel::TimeWheel(QObject *parent)
    : QObject(parent)
{
}

void TimeWheel::setLocaleId(const QString &id)
{
    if (id == m_localeId)
        return;
    m_localeId = id;
    emit calendarChanged();
}

void TimeWheel::setTimeZoneId(const QString &id)
{
    if (id == m_timeZoneId)
        return;
    m_timeZoneId = id;
    emit calendarChanged();
}

Calendar TimeWheel::calendar() const
{
    // The reminder is read in the notification center's calendar; the wheel shows the same.
    Calendar device = NotificationCenter::systemCalendar();
    if (m_localeId.isEmpty() && m_timeZoneId.isEmpty())
        return device;
    // An override replaces just its own part; the other still comes from the device.
    return Calendar(m_localeId.isEmpty() ? device.localeId() : m_localeId,
        m_timeZoneId.isEmpty() ? device.timeZoneId() : m_timeZoneId);
}

bool TimeWheel::twelveHour() const
{
    return calendar().usesTwelveHourClock();
}

QStringList TimeWheel::hourLabels() const
{
    QStringList labels;
    if (twelveHour()) {
        // 12 stands first so that the row index equals the hour modulo 12.
        labels.append(QStringLiteral("12"));
        for (int hour = 1; hour < 12; ++hour)
            labels.append(QString::number(hour));
    } else {
        for (int hour = 0; hour < 24; ++hour)
            labels.append(QString::asprintf("%02d", hour));
    }
    return labels;
}

QStringList TimeWheel::minuteLabels()
{
    QStringList labels;
    for (int minute = 0; minute < 60; ++minute)
        labels.append(QString::asprintf("%02d", minute));
    return labels;
}

QStringList TimeWheel::periodLabels() const
{
    if (!twelveHour())
        return {};
    const QLocale locale(calendar().localeId());
    return { locale.amText(), locale.pmText() };
}

int TimeWheel::hourIndex(const QDateTime &time) const
{
    if (!time.isValid())
        return 0;
    const int hour = calendar().hour(time);
    // On a 12-hour clock 22:30 gives row 10, while midnight and noon both give row 0, labelled 12.
    return twelveHour() ? hour % 12 : hour;
}

int TimeWheel::minuteIndex(const QDateTime &time) const
{
    return time.isValid() ? calendar().minute(time) : 0;
}

int TimeWheel::periodIndex(const QDateTime &time) const
{
    if (!time.isValid() || !twelveHour())
        return 0;
    return calendar().hour(time) >= 12 ? 1 : 0;
}

QDateTime TimeWheel::timeFor(const QDateTime &day, int hourIndex, int minuteIndex, int periodIndex) const
{
    const bool twelve = twelveHour();
    if (hourIndex < 0 || hourIndex >= (twelve ? 12 : 24) || minuteIndex < 0 || minuteIndex >= 60
        || periodIndex < 0 || periodIndex > 1)
        return day;
    // Row 10 with period 1 gives 22; row 0 gives 0 or 12 by period.
    const int hour = twelve ? hourIndex + 12 * periodIndex : hourIndex;
    const Calendar cal = calendar();
    // An invalid day borrows today's date, but a time that cannot be set still returns the day
    // passed in.
    const QDateTime base = day.isValid() ? day : QDateTime::currentDateTime();
    return cal.dateBySettingTime(hour, minuteIndex, base).value_or(day);
}
