/*
 * Keeps one reminder time and pushes it to the manager when the listener turns the wheel or the
 * permission changes. load() must run before wheel changes schedule anything: it shows the stored
 * time and opens that gate. Permission answers come back later as manager signals, which schedule
 * or remove the reminder, update the setup flag and, outside the account screen, end the step
 * through leave().
 */
#include "reminders/ReminderScreenState.h"

#include "platform/calendar/Calendar.h"
#include "platform/calendar/Clock.h"
#include "preferences/AppSettings.h"
#include "reminders/BedtimeReminder.h"
#include "reminders/NotificationManager.h"

#include <QGuiApplication>

ReminderScreenState::ReminderScreenState(QObject *parent)
    : QObject(parent)
{
    // Without a QGuiApplication the cast gives null, and the permission is not re-read on
    // activation.
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        connect(app, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
            if (state == Qt::ApplicationActive)
                applicationBecameActive();
        });
    }
}

void ReminderScreenState::setNotificationManager(NotificationManager *manager)
{
    if (manager == m_manager)
        return;
    // Drops the former manager's signals; otherwise its permission changes would still act on the
    // new manager.
    for (const auto &connection : std::as_const(m_connections))
        disconnect(connection);
    m_connections.clear();
    m_manager = manager;
    if (m_manager) {
        m_connections = {
            connect(m_manager, &NotificationManager::allowPermissionChanged, this,
                &ReminderScreenState::allowPermissionDidChange),
            connect(m_manager, &NotificationManager::disablePermissionChanged, this,
                &ReminderScreenState::disablePermissionDidChange),
            connect(&m_manager->settings(), &AppSettings::isNotificationSetupChanged, this,
                &ReminderScreenState::isNotificationSetupChanged),
        };
        if (!m_selectedDate.isValid())
            m_selectedDate = m_manager->clock().now();
    }
    // Announced for a null manager too, since the getters then fall back to false or an empty
    // text.
    emit notificationManagerChanged();
    emit allowPermissionChanged();
    emit isNotificationSetupChanged();
    emit selectedDateChanged();
}

void ReminderScreenState::setAccountScreen(bool account)
{
    if (account == m_accountScreen)
        return;
    m_accountScreen = account;
    emit accountScreenChanged();
}

bool ReminderScreenState::isNotificationSetup() const
{
    return m_manager && m_manager->settings().isNotificationSetup();
}

bool ReminderScreenState::allowPermission() const
{
    return m_manager && m_manager->allowPermission();
}

QString ReminderScreenState::selectedTimeText() const
{
    if (!m_manager || !m_selectedDate.isValid())
        return {};
    return m_manager->calendar().shortTimeText(m_selectedDate);
}

void ReminderScreenState::setSelectedDate(const QDateTime &date)
{
    if (date == m_selectedDate)
        return;
    m_selectedDate = date;
    emit selectedDateChanged();
    if (!m_manager || !m_initialDateLoaded)
        return;
    // Whatever the permission: the platform holds or refuses the request.
    if (!m_lastScheduledDate || *m_lastScheduledDate != m_selectedDate) {
        // A selectedDateChanged handler may set another date: the nested call schedules and
        // records it, so the outer call finds both equal and does not schedule twice.
        schedule();
        m_lastScheduledDate = m_selectedDate;
    }
}

void ReminderScreenState::load()
{
    if (!m_manager)
        return;
    // The refresh is queued, so the checks below still see the earlier permission; a change
    // arrives later through allowPermissionDidChange.
    m_manager->refreshPermission();
    const QString stored = m_manager->settings().reminderTime();
    const QDateTime shown = m_manager->reminderDate(stored.isEmpty() ? defaultReminderTime : stored);
    if (shown != m_selectedDate) {
        // Assigned directly, not through setSelectedDate, so that showing the stored time on a
        // later load does not reschedule it.
        m_selectedDate = shown;
        emit selectedDateChanged();
    }
    if (m_manager->allowPermission() && !isNotificationSetup()) {
        schedule();
        setNotificationSetup(true);
    }
    if (m_accountScreen && !m_manager->allowPermission() && !isNotificationSetup())
        m_manager->requestPermission();
    m_lastScheduledDate = m_selectedDate;
    if (!m_initialDateLoaded) {
        m_initialDateLoaded = true;
        emit initialDateLoadedChanged();
    }
}

void ReminderScreenState::mainButtonAction()
{
    if (!m_manager)
        return;
    if (isNotificationSetup())
        leave();
    else if (m_manager->disablePermission())
        m_manager->openSettings();
    else
        m_manager->requestPermission();
}

void ReminderScreenState::applicationBecameActive()
{
    if (m_manager)
        m_manager->refreshPermission();
}

void ReminderScreenState::allowPermissionDidChange()
{
    emit allowPermissionChanged();
    if (m_manager->allowPermission()) {
        schedule();
        setNotificationSetup(true);
        m_lastScheduledDate = m_selectedDate;
    } else {
        setNotificationSetup(false);
        m_manager->removeDailyNotification();
    }
    if (!m_accountScreen)
        leave();
}

void ReminderScreenState::disablePermissionDidChange()
{
    if (m_accountScreen || !m_manager->disablePermission())
        return;
    // A first refusal leaves allowPermission at false without a signal, so the clearing in
    // allowPermissionDidChange would not run; it is done here as well.
    setNotificationSetup(false);
    m_manager->removeDailyNotification();
    leave();
}

void ReminderScreenState::setNotificationSetup(bool setup)
{
    // Needs a manager: load() checks for one, and the other callers run from the manager's own
    // signals.
    m_manager->settings().setIsNotificationSetup(setup);
}

void ReminderScreenState::schedule()
{
    m_manager->scheduleBedtimeReminder(m_selectedDate);
}

void ReminderScreenState::leave()
{
    // A refusal changes both flags one after the other; the flow must move on by
    // one step, not two.
    if (m_left)
        return;
    // Set before the signal, so a handler that leads back here cannot emit it again.
    m_left = true;
    emit continueAction();
}
