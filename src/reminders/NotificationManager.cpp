/*
 * Turns permission answers and reminder times into calls on the notification center and into two
 * change-announcing flags. A prompt's answer and a status read both end in the flag setters, whose
 * signals let the reminder screens schedule or cancel. Scheduling a bedtime goes through the free
 * function, which stores the time and then comes back here to post the request under a fixed
 * identifier.
 */
#include "reminders/NotificationManager.h"

#include "platform/console/Console.h"
#include "reminders/BedtimeReminder.h"

#include <QPointer>

using namespace Qt::StringLiterals;
using Status = NotificationCenter::AuthorizationStatus;

NotificationManager::NotificationManager(NotificationCenter &center, AppSettings &settings,
    const Clock &clock, NotificationCenter::CalendarSource calendar, QObject *parent)
    : QObject(parent)
    , m_center(center)
    , m_settings(settings)
    , m_clock(clock)
    , m_calendar(std::move(calendar))
{
}

void NotificationManager::setAllowPermission(bool allow)
{
    // An unchanged value stays silent, because the screens reschedule or cancel when a change is
    // announced.
    if (allow == m_allowPermission)
        return;
    m_allowPermission = allow;
    emit allowPermissionChanged();
}

void NotificationManager::setDisablePermission(bool disable)
{
    if (disable == m_disablePermission)
        return;
    m_disablePermission = disable;
    emit disablePermissionChanged();
}

QString NotificationManager::defaultReminderTime() const
{
    // The leading :: picks the namespace constant; without it the name would mean this member
    // function.
    return ::defaultReminderTime;
}

void NotificationManager::scheduleDailyNotification(
    const QString &title, const QString &body, int hour, int minute)
{
    // Removal comes first: both steps use the same identifier, so removing afterwards would take
    // away the request just added.
    m_center.removePendingRequests({ dailyReminderId() });
    const NotificationRequest request {
        dailyReminderId(),
        { title, body, NotificationContent::Sound::Default },
        { hour, minute, true },
    };
    m_center.add(request, [hour, minute](const QString &error) {
        if (!error.isEmpty())
            Console::line(u"❌ Error scheduling daily notification: "_s + error);
        else
            Console::line(
                u"✅ Daily notification scheduled for "_s + QString::asprintf("%d:%02d", hour, minute));
    });
}

void NotificationManager::removeDailyNotification()
{
    m_center.removePendingRequests({ dailyReminderId() });
    Console::line(u"Daily notification deleted"_s);
}

void NotificationManager::requestPermission()
{
    const auto options = NotificationCenter::Alert | NotificationCenter::Sound | NotificationCenter::Badge;
    m_center.requestAuthorization(
        options, [guard = QPointer<NotificationManager>(this)](bool granted, const QString &error) {
            // The answer may arrive after the manager is destroyed; the guard is then null and the
            // answer is dropped.
            if (!guard)
                return;
            // The fields change on the main thread, wherever the answer came from.
            QMetaObject::invokeMethod(guard.data(), [guard, granted, error] {
                if (granted) {
                    guard->setAllowPermission(true);
                } else if (!error.isEmpty()) {
                    guard->setAllowPermission(false);
                } else {
                    // A refusal without an error. On a fresh manager allowPermission is already
                    // false, so the next setter stays silent and this signal is the one that
                    // reports the refusal.
                    guard->setDisablePermission(true);
                    guard->setAllowPermission(false);
                }
            });
        });
}

void NotificationManager::refreshPermission()
{
    // Answers later, like reading the platform's settings: the screens read the old
    // value first and react to the change.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Only allowPermission follows the status; a refusal recorded in disablePermission
            // stays as it was.
            const Status status = m_center.authorizationStatus();
            setAllowPermission(status == Status::Authorized || status == Status::Provisional);
        },
        Qt::QueuedConnection);
}

void NotificationManager::scheduleBedtimeReminder(const QDateTime &date)
{
    ::scheduleBedtimeReminder(date, *this);
}

QDateTime NotificationManager::reminderDate(const QString &text) const
{
    return ::reminderDate(text, m_calendar(), m_clock);
}

void NotificationManager::openSettings()
{
    const QUrl url = openSettingsURL();
    if (!url.isEmpty())
        emit openUrlRequested(url);
}
