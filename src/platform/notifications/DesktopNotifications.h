#pragma once

#include "platform/notifications/NotificationRequest.h"

#include <QDBusConnection>
#include <QObject>

// Shows notifications through the desktop's notification service
// (org.freedesktop.Notifications on the session bus). Every call is asynchronous;
// the outcome comes back as shown() or failed().
class DesktopNotifications : public QObject {
    Q_OBJECT

public:
    explicit DesktopNotifications(QDBusConnection sessionBus, QObject *parent = nullptr);

    // `quietly`: low urgency and no sound, for provisional permission.
    void show(const QString &identifier, const NotificationContent &content, bool quietly);

signals:
    void shown(const QString &identifier, uint notificationId);
    void failed(const QString &identifier, const QString &reason);

private:
    QDBusConnection m_bus;
};
