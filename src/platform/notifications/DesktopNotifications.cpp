#include "platform/notifications/DesktopNotifications.h"

#include "platform/system/ApplicationId.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

using namespace Qt::StringLiterals;

namespace {
const QString service = u"org.freedesktop.Notifications"_s;
// A notification server that is slow to start still answers well within this.
constexpr int callTimeoutMs = 10'000;
// The freedesktop sound-naming theme's sound for a message that wants attention.
const QString defaultSoundName = u"message-new-instant"_s;
} // namespace

DesktopNotifications::DesktopNotifications(QDBusConnection sessionBus, QObject *parent)
    : QObject(parent)
    , m_bus(std::move(sessionBus))
{
    if (!m_bus.isConnected())
        return;
    const QString path = u"/org/freedesktop/Notifications"_s;
    m_bus.connect(service, path, service, u"ActionInvoked"_s, this, SLOT(onActionInvoked(uint, QString)));
    m_bus.connect(
        service, path, service, u"NotificationClosed"_s, this, SLOT(onNotificationClosed(uint, uint)));
}

void DesktopNotifications::onActionInvoked(uint notificationId, const QString &actionKey)
{
    const auto open = m_open.constFind(notificationId);
    if (open != m_open.cend())
        emit actionInvoked(*open, actionKey);
}

void DesktopNotifications::onNotificationClosed(uint notificationId, uint reason)
{
    Q_UNUSED(reason);
    const QString identifier = m_open.take(notificationId);
    if (!identifier.isEmpty())
        emit closed(identifier);
}

void DesktopNotifications::show(const QString &identifier, const NotificationContent &content, bool quietly)
{
    if (!m_bus.isConnected()) {
        // Reported later, like every other outcome.
        QMetaObject::invokeMethod(
            this, [this, identifier] { emit failed(identifier, u"no session bus"_s); }, Qt::QueuedConnection);
        return;
    }

    QVariantMap hints;
    // The server shows Velmo's name and icon from its launcher entry.
    hints.insert(u"desktop-entry"_s, ApplicationId::id);
    if (quietly)
        hints.insert(u"urgency"_s, QVariant::fromValue(uchar(0)));
    if (content.sound == NotificationContent::Sound::Default && !quietly)
        hints.insert(u"sound-name"_s, defaultSoundName);
    else
        hints.insert(u"suppress-sound"_s, true);

    QDBusMessage call
        = QDBusMessage::createMethodCall(service, u"/org/freedesktop/Notifications"_s, service, u"Notify"_s);
    // app_name, replaces_id, app_icon (the icon's theme name, installed with the
    // launcher entry), summary, body, actions, hints, expire_timeout (-1: the
    // server's default).
    // Actions go as key, label pairs.
    QStringList actions;
    for (const NotificationAction &action : std::as_const(m_actions))
        actions << action.key << action.label;
    call << u"Velmo"_s << uint(0) << ApplicationId::id << content.title << content.body << actions << hints
         << int(-1);
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call, callTimeoutMs), this);
    connect(
        watcher, &QDBusPendingCallWatcher::finished, this, [this, identifier](QDBusPendingCallWatcher *call) {
            call->deleteLater();
            const QDBusPendingReply<uint> reply = *call;
            if (reply.isError()) {
                emit failed(identifier, reply.error().name() + u": "_s + reply.error().message());
            } else {
                m_open.insert(reply.value(), identifier);
                emit shown(identifier, reply.value());
            }
        });
}
