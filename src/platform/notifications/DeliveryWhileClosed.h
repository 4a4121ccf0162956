#pragma once

#include "platform/notifications/ScheduledDelivery.h"

#include <QDBusConnection>
#include <QObject>
#include <QQmlEngine>
#include <QStringList>
#include <memory>

class NotificationCenter;

// How the daily reminders reach the listener while Velmo's window is closed: a
// systemd user timer per reminder where a user manager answers; otherwise a login
// autostart entry that starts a windowless Velmo for the whole session; otherwise
// not at all. Either is kept only while a daily reminder may be shown, following
// the center's requests and permission.
class DeliveryWhileClosed : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The application owns the delivery while closed")
    Q_PROPERTY(Way way READ way CONSTANT)

public:
    enum class Way { SystemTimer, LoginAutostart, None };
    Q_ENUM(Way)

    struct Settings {
        // Names the timers' units and the autostart entry.
        QString name;
        // What the timer runs for one delivery.
        QStringList timerCommand;
        QString unitDirectory;
        // What the desktop starts at login, to deliver for the session.
        QStringList autostartCommand;
        QString autostartDirectory;
    };

    // Nothing delivers while the window is closed.
    explicit DeliveryWhileClosed(QObject *parent = nullptr);
    DeliveryWhileClosed(
        NotificationCenter &center, Settings settings, QDBusConnection sessionBus, QObject *parent = nullptr);
    ~DeliveryWhileClosed() override;

    [[nodiscard]] Way way() const { return m_way; }
    // The autostart entry is in place: the session's Velmo is what delivers, so it
    // must outlive its window.
    [[nodiscard]] bool hasAutostartEntry() const { return m_autostartWritten; }
    // The timers, when they are the way.
    [[nodiscard]] ScheduledDelivery *timers() const { return m_timers.get(); }

private:
    void syncAutostart();
    [[nodiscard]] bool isDeliveryWanted() const;

    NotificationCenter *m_center = nullptr;
    Settings m_settings;
    Way m_way = Way::None;
    std::unique_ptr<ScheduledDelivery> m_timers;
    bool m_autostartWritten = false;
};
