/*
 * Turns an hour:minute trigger into concrete instants: both searches try the day of the given
 * instant first and move one calendar day on or back when that time lies on the wrong side.
 */
#include "platform/notifications/NotificationRequest.h"

#include "platform/calendar/Calendar.h"

std::optional<QDateTime> NotificationTrigger::nextDate(const QDateTime &after, const Calendar &calendar) const
{
    if (!isValid() || !after.isValid())
        return std::nullopt;
    const auto today = calendar.dateBySettingTime(hour, minute, after);
    // Asked at exactly 20:30, a 20:30 trigger gives tomorrow here, while lastDate() gives today.
    if (today && *today > after)
        return today;
    // The next calendar day, not 24 hours on: a DST change in between keeps the
    // wall-clock time.
    return calendar.dateBySettingTime(hour, minute, calendar.addingDays(after, 1));
}

std::optional<QDateTime> NotificationTrigger::lastDate(
    const QDateTime &instant, const Calendar &calendar) const
{
    if (!isValid() || !instant.isValid())
        return std::nullopt;
    const auto today = calendar.dateBySettingTime(hour, minute, instant);
    if (today && *today <= instant)
        return today;
    return calendar.dateBySettingTime(hour, minute, calendar.addingDays(instant, -1));
}
