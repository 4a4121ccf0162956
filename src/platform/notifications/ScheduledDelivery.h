#pragma once

#include "platform/scheduling/SystemdUserTimer.h"

#include <QDBusConnection>
#include <QHash>
#include <QObject>
#include <QStringList>
#include <memory>
#include <unordered_map>

class NotificationCenter;

// Keeps a systemd user timer for each daily request of a notification center while
// its permission lets it be shown, so reminders arrive while Velmo is closed: the
// timer runs `command`, which delivers what is due. Follows every change of the
// requests and of the permission; an operation on the way finishes before the next
// one starts. Where no systemd user manager answers, it does nothing.
class ScheduledDelivery : public QObject {
    Q_OBJECT

public:
    // Units are named `unitPrefix` + '-' + the request's identifier.
    ScheduledDelivery(NotificationCenter &center, QString unitPrefix, QStringList command,
        QString unitDirectory, QDBusConnection sessionBus, QObject *parent = nullptr);
    ~ScheduledDelivery() override;

    [[nodiscard]] bool isAvailable() const { return m_available; }
    // Nothing left to tell the manager.
    [[nodiscard]] bool isSettled() const { return !m_busy && !m_dirty; }

signals:
    void settled();

private:
    void sync();
    [[nodiscard]] QHash<QString, SystemdUserTimer::Daily> wanted() const;
    [[nodiscard]] QStringList unitsOnDisk() const;
    [[nodiscard]] SystemdUserTimer &timer(const QString &name);

    NotificationCenter &m_center;
    QString m_unitPrefix;
    QStringList m_command;
    QString m_unitDirectory;
    QDBusConnection m_bus;
    bool m_available;
    bool m_busy = false;
    bool m_dirty = false;
    // What the manager was last told, by unit name.
    QHash<QString, SystemdUserTimer::Daily> m_installed;
    std::unordered_map<QString, std::unique_ptr<SystemdUserTimer>> m_timers;
};
