/*
 * Chooses once, in the constructor, what delivers reminders while the window is closed, and does
 * not revisit the choice. If the timers are available they do the work, and all that is left here
 * is to clear an old autostart entry. Otherwise two signals of the center run syncAutostart(),
 * which asks isDeliveryWanted() and then writes or removes the entry.
 */
#include "platform/notifications/DeliveryWhileClosed.h"

#include "platform/notifications/NotificationCenter.h"
#include "platform/scheduling/AutostartEntry.h"
#include "platform/system/ApplicationId.h"

#include <QLoggingCategory>
#include <algorithm>

using namespace Qt::StringLiterals;

Q_LOGGING_CATEGORY(lcDeliveryWhileClosed, "velmo.notifications.closed")

DeliveryWhileClosed::DeliveryWhileClosed(QObject *parent)
    : QObject(parent)
{
}

DeliveryWhileClosed::DeliveryWhileClosed(
    NotificationCenter &center, Settings settings, QDBusConnection sessionBus, QObject *parent)
    : QObject(parent)
    , m_center(&center)
    , m_settings(std::move(settings))
{
    AutostartEntry entry(m_settings.name, m_settings.autostartDirectory);
    m_timers = std::make_unique<ScheduledDelivery>(
        center, m_settings.name, m_settings.timerCommand, m_settings.unitDirectory, std::move(sessionBus));
    if (m_timers->isAvailable()) {
        m_way = Way::SystemTimer;
        // Left from a session without systemd: the timers deliver now, and a Velmo
        // started at login would only keep running for nothing.
        QString error;
        if (!entry.remove(&error))
            qCWarning(lcDeliveryWhileClosed).noquote() << "Cannot remove the autostart entry:" << error;
        return;
    }
    // Dropped so that timers() returns null unless the timers are the chosen way.
    m_timers.reset();
    if (m_settings.autostartCommand.isEmpty() || !AutostartEntry::isUsable(m_settings.autostartDirectory))
        return;
    m_way = Way::LoginAutostart;
    connect(m_center, &NotificationCenter::pendingRequestsChanged, this, &DeliveryWhileClosed::syncAutostart);
    connect(
        m_center, &NotificationCenter::authorizationStatusChanged, this, &DeliveryWhileClosed::syncAutostart);
    // The signals report later changes; what the center already holds at this point needs a first
    // pass of its own.
    syncAutostart();
}

DeliveryWhileClosed::~DeliveryWhileClosed() = default;

// One-shot requests do not count: with permission given and a single one-shot pending, the answer
// is false and the entry is removed.
bool DeliveryWhileClosed::isDeliveryWanted() const
{
    if (!NotificationCenter::allowsDelivery(m_center->authorizationStatus()))
        return false;
    const auto requests = m_center->pendingRequests();
    return std::any_of(requests.cbegin(), requests.cend(), [](const NotificationRequest &request) {
        return request.trigger.repeats && request.trigger.isValid();
    });
}

void DeliveryWhileClosed::syncAutostart()
{
    AutostartEntry entry(m_settings.name, m_settings.autostartDirectory);
    QString error;
    if (isDeliveryWanted()) {
        const AutostartEntry::Details details {
            m_settings.autostartCommand,
            u"Velmo"_s,
            tr("Shows Velmo's bedtime reminder while its window is closed"),
            ApplicationId::id,
        };
        m_autostartWritten = entry.write(details, &error);
    } else if (entry.remove(&error)) {
        // After a failed removal the flag keeps its value, so an entry written earlier still
        // counts as in place.
        m_autostartWritten = false;
    }
    if (!error.isEmpty())
        qCWarning(lcDeliveryWhileClosed).noquote() << "Cannot keep the autostart entry:" << error;
}
