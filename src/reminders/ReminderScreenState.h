#pragma once

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <optional>

class NotificationManager;

// The reminder state of a screen that shows the bedtime wheel: the onboarding step
// and the account screen's reminder section. It keeps the daily reminder in step
// with the shown time and the permission, and re-reads the permission whenever the
// application becomes active again. One per shown screen.
class ReminderScreenState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(NotificationManager *notificationManager READ notificationManager WRITE setNotificationManager
            NOTIFY notificationManagerChanged)
    // The account screen also asks for permission on its first visit and never
    // leaves by itself; otherwise it is the onboarding step.
    Q_PROPERTY(bool accountScreen READ accountScreen WRITE setAccountScreen NOTIFY accountScreenChanged)
    Q_PROPERTY(QDateTime selectedDate READ selectedDate WRITE setSelectedDate NOTIFY selectedDateChanged)
    Q_PROPERTY(bool initialDateLoaded READ initialDateLoaded NOTIFY initialDateLoadedChanged)
    Q_PROPERTY(bool isNotificationSetup READ isNotificationSetup NOTIFY isNotificationSetupChanged)
    Q_PROPERTY(bool allowPermission READ allowPermission NOTIFY allowPermissionChanged)
    // The selected time in the locale's short time style ("10:30 PM", "22:30").
    Q_PROPERTY(QString selectedTimeText READ selectedTimeText NOTIFY selectedDateChanged)

public:
    explicit ReminderScreenState(QObject *parent = nullptr);

    [[nodiscard]] NotificationManager *notificationManager() const { return m_manager; }
    void setNotificationManager(NotificationManager *manager);
    [[nodiscard]] bool accountScreen() const { return m_accountScreen; }
    void setAccountScreen(bool account);
    [[nodiscard]] QDateTime selectedDate() const { return m_selectedDate; }
    void setSelectedDate(const QDateTime &date);
    [[nodiscard]] bool initialDateLoaded() const { return m_initialDateLoaded; }
    [[nodiscard]] bool isNotificationSetup() const;
    [[nodiscard]] bool allowPermission() const;
    [[nodiscard]] QString selectedTimeText() const;
    [[nodiscard]] std::optional<QDateTime> lastScheduledDate() const { return m_lastScheduledDate; }

    // On appearance: re-reads the permission, shows the stored time (22:30 when
    // none), schedules when allowed and not yet set up; the account screen asks for
    // permission while it is neither.
    Q_INVOKABLE void load();
    // The onboarding step's main button: leave when set up, else the permission
    // page after a refusal, else ask.
    Q_INVOKABLE void mainButtonAction();
    // Also called by itself when the application becomes active.
    Q_INVOKABLE void applicationBecameActive();

signals:
    void notificationManagerChanged();
    void accountScreenChanged();
    void selectedDateChanged();
    void initialDateLoadedChanged();
    void isNotificationSetupChanged();
    void allowPermissionChanged();
    // The onboarding step is done; at most once per state.
    void continueAction();

private:
    void allowPermissionDidChange();
    void disablePermissionDidChange();
    void setNotificationSetup(bool setup);
    void schedule();
    void leave();

    QPointer<NotificationManager> m_manager;
    bool m_accountScreen = false;
    QDateTime m_selectedDate;
    std::optional<QDateTime> m_lastScheduledDate;
    bool m_initialDateLoaded = false;
    bool m_left = false;
    QList<QMetaObject::Connection> m_connections;
};
