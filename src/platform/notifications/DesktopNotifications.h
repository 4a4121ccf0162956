#pragma once

#include "platform/notifications/NotificationRequest.h"

#include <QDBusConnection>
#include <QHash>
#include <QList>
#include <QObject>

// Shows notifications through the desktop's notification service
// (org.freedesktop.Notifications on the session bus). Every call is asynchronous;
// the outcome comes back as shown() or failed(). The server tells only the
// connection that showed a notification which of its actions was chosen, so this
// object hears them for as long as it lives.
class DesktopNotifications : public QObject {
    Q_OBJECT

public:
    explicit DesktopNotifications(QDBusConnection sessionBus, QObject *parent = nullptr);

    // What every notification shown from now on offers.
    void setActions(const QList<NotificationAction> &actions) { m_actions = actions; }
    [[nodiscard]] const QList<NotificationAction> &actions() const { return m_actions; }

    // `quietly`: low urgency and no sound, for provisional permission.
    void show(const QString &identifier, const NotificationContent &content, bool quietly);

signals:
    void shown(const QString &identifier, uint notificationId);
    void failed(const QString &identifier, const QString &reason);
    // The listener chose one of the actions of a notification shown from here.
    void actionInvoked(const QString &identifier, const QString &actionKey);
    // A notification shown from here is gone (expired, dismissed or closed).
    void closed(const QString &identifier);

private slots:
    void onActionInvoked(uint notificationId, const QString &actionKey);
    void onNotificationClosed(uint notificationId, uint reason);

private:
    QDBusConnection m_bus;
    QList<NotificationAction> m_actions;
    // The request each notification the server still shows came from.
    QHash<uint, QString> m_open;
};
