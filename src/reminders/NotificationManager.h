#pragma once

#include "platform/notifications/NotificationCenter.h"

#include <QDateTime>
#include <QObject>
#include <QQmlEngine>
#include <QUrl>

class Clock;
class AppSettings;

// Whether Velmo may post notifications, and the one notification it owns: the
// bedtime reminder, every day at the listener's hour and minute. The reminder
// screens drive it; the account deletion clears it.
class NotificationManager : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The application makes the one notification manager")
    Q_PROPERTY(
        bool allowPermission READ allowPermission WRITE setAllowPermission NOTIFY allowPermissionChanged)
    Q_PROPERTY(bool disablePermission READ disablePermission WRITE setDisablePermission NOTIFY
            disablePermissionChanged)
    Q_PROPERTY(QUrl openSettingsURL READ openSettingsURL CONSTANT)
    Q_PROPERTY(QString dailyReminderId READ dailyReminderId CONSTANT)
    Q_PROPERTY(QString defaultReminderTime READ defaultReminderTime CONSTANT)

public:
    NotificationManager(NotificationCenter &center, AppSettings &settings, const Clock &clock,
        NotificationCenter::CalendarSource calendar, QObject *parent = nullptr);

    // The platform lets Velmo post notifications.
    [[nodiscard]] bool allowPermission() const { return m_allowPermission; }
    void setAllowPermission(bool allow);
    // The listener refused the prompt: only the permission page can change that now.
    [[nodiscard]] bool disablePermission() const { return m_disablePermission; }
    void setDisablePermission(bool disable);
    // Velmo's own notification-permission page.
    [[nodiscard]] QUrl openSettingsURL() const
    {
        return QUrl(QStringLiteral("velmo://settings/notifications"));
    }
    [[nodiscard]] QString dailyReminderId() const { return QStringLiteral("daily_reminder"); }
    [[nodiscard]] QString defaultReminderTime() const;

    [[nodiscard]] AppSettings &settings() const { return m_settings; }
    [[nodiscard]] const Clock &clock() const { return m_clock; }
    [[nodiscard]] Calendar calendar() const { return m_calendar(); }

    // Replaces the daily reminder with one at hour:minute, every day.
    Q_INVOKABLE void scheduleDailyNotification(
        const QString &title, const QString &body, int hour, int minute);
    // Shown notifications stay where the desktop keeps them.
    Q_INVOKABLE void removeDailyNotification();
    // Asks for alerts, sounds and badges; the first time through the permission dialog.
    Q_INVOKABLE void requestPermission();
    // Re-reads the permission; provisional counts as allowed.
    Q_INVOKABLE void refreshPermission();
    // The reminder time functions, for the screens.
    Q_INVOKABLE void scheduleBedtimeReminder(const QDateTime &date);
    [[nodiscard]] Q_INVOKABLE QDateTime reminderDate(const QString &text) const;
    // Asks the application to open openSettingsURL.
    Q_INVOKABLE void openSettings();

signals:
    void allowPermissionChanged();
    void disablePermissionChanged();
    void openUrlRequested(const QUrl &url);

private:
    NotificationCenter &m_center;
    AppSettings &m_settings;
    const Clock &m_clock;
    NotificationCenter::CalendarSource m_calendar;
    bool m_allowPermission = false;
    bool m_disablePermission = false;
};
