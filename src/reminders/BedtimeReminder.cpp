#include "reminders/BedtimeReminder.h"

#include "platform/calendar/Calendar.h"
#include "platform/calendar/Clock.h"
#include "preferences/AppSettings.h"
#include "reminders/NotificationManager.h"

using namespace Qt::StringLiterals;

namespace {

const QString timePattern = u"HH:mm"_s;

// The stored text is data, not display: Western digits whatever the locale's own.
Calendar fixedFormat(const Calendar &calendar)
{
    return Calendar(u"en_US_POSIX"_s, calendar.timeZoneId());
}

} // namespace

void scheduleBedtimeReminder(const QDateTime &date, NotificationManager &manager, QRandomGenerator *random)
{
    const Calendar calendar = manager.calendar();
    const int hour = date.isValid() ? calendar.hour(date) : 8;
    const int minute = date.isValid() ? calendar.minute(date) : 0;
    // What is stored is what is scheduled, so the screens show the reminder's time.
    manager.settings().setReminderTime(date.isValid() ? fixedFormat(calendar).format(date, timePattern)
                                                      : QString::asprintf("%02d:%02d", hour, minute));
    const QString &body = reminderBodies.at(qsizetype(random->bounded(quint32(reminderBodies.size()))));
    // The notification is shown later, perhaps by a process without a window: it
    // keeps the text of the language scheduled in.
    manager.scheduleDailyNotification(reminderTitle,
        QCoreApplication::translate("BedtimeReminder", body.toUtf8().constData()), hour, minute);
}

QDateTime reminderDate(const QString &text, const Calendar &calendar, const Clock &clock)
{
    const QDateTime now = clock.now();
    const auto parsed = fixedFormat(calendar).parse(text, timePattern);
    if (!parsed)
        return now;
    return calendar.dateBySettingTime(calendar.hour(*parsed), calendar.minute(*parsed), now).value_or(now);
}
