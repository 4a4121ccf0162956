#pragma once

#include "platform/calendar/Calendar.h"
#include "platform/notifications/NotificationRequest.h"

#include <QDBusConnection>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QQmlEngine>
#include <QTimer>
#include <functional>

class Clock;
class DesktopNotifications;
class PermissionPrompter;

// The local-notification service: pending requests by identifier, each with an
// hour:minute trigger; the listener's permission, asked once through Velmo's own
// dialog; delivery through the desktop's notification service while Velmo runs.
// Both the requests and the permission are kept in one file, so they survive
// restarts (and an account deletion, which only Velmo's own data forgets).
// Main thread only; every completion runs later, never inside the call.
class NotificationCenter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The application owns the notification center")
    // Velmo's notification-permission page reads and changes it.
    Q_PROPERTY(AuthorizationStatus authorizationStatus READ authorizationStatus WRITE setAuthorizationStatus
            NOTIFY authorizationStatusChanged)

public:
    enum class AuthorizationStatus { NotDetermined, Denied, Authorized, Provisional, Ephemeral };
    Q_ENUM(AuthorizationStatus)
    enum AuthorizationOption { Alert = 0x1, Sound = 0x2, Badge = 0x4 };
    Q_DECLARE_FLAGS(AuthorizationOptions, AuthorizationOption)
    Q_FLAG(AuthorizationOptions)

    // The calendar at the moment of asking, so a time-zone change moves the
    // reminders to the new zone's wall clock.
    using CalendarSource = std::function<Calendar()>;
    using AuthorizationCompletion = std::function<void(bool granted, const QString &error)>;
    // An empty error means the request was added.
    using AddCompletion = std::function<void(const QString &error)>;

    NotificationCenter(QString filePath, const Clock &clock, CalendarSource calendar,
        QDBusConnection sessionBus, QObject *parent = nullptr);
    ~NotificationCenter() override;

    // The device's locale in the system's current time zone (ICU's default zone is
    // read once per process).
    [[nodiscard]] static Calendar systemCalendar();

    [[nodiscard]] const QString &filePath() const { return m_filePath; }

    // Who asks the listener; without one a request for permission fails.
    void setPermissionPrompter(PermissionPrompter *prompter) { m_prompter = prompter; }

    [[nodiscard]] AuthorizationStatus authorizationStatus() const { return m_status; }
    // What the listener sets on Velmo's notification-permission page.
    void setAuthorizationStatus(AuthorizationStatus status);
    // While not determined, asks the prompter and keeps its answer; otherwise answers
    // from the kept status. Provisional and ephemeral permission count as granted.
    void requestAuthorization(AuthorizationOptions options, AuthorizationCompletion completion);
    [[nodiscard]] static bool allowsDelivery(AuthorizationStatus status);

    // The actions every notification offers from now on (see NotificationAction).
    void setActions(const QList<NotificationAction> &actions);

    // Replaces a pending request with the same identifier. Refused while the
    // listener has denied notifications; held (not shown) while not determined.
    void add(const NotificationRequest &request, AddCompletion completion = {});
    void removePendingRequests(const QStringList &identifiers);
    [[nodiscard]] QList<NotificationRequest> pendingRequests() const;
    // When the pending request with `identifier` fires next; none without one.
    [[nodiscard]] std::optional<QDateTime> nextTriggerDate(const QString &identifier) const;

    // Shows every request whose trigger time was reached since the last check, once
    // however many days went by and at most once a calendar day (a clock set back
    // does not repeat it); a daily one only within 30 minutes of its time. Then arms
    // the timer for the next one. The timer
    // calls it; tests call it after moving their clock.
    void checkDue();
    // For a run that starts when a reminder is due (Velmo was closed): shows every
    // daily request whose time was at most 30 minutes ago, as checkDue would have.
    // Returns how many went to the desktop; each ends with deliveryFinished.
    int deliverRecent();

signals:
    void authorizationStatusChanged();
    void pendingRequestsChanged();
    // The desktop showed a notification, or could not.
    void deliveryFinished(const QString &identifier, bool shown);
    // The listener chose an action of a notification this center showed.
    void actionInvoked(const QString &identifier, const QString &actionKey);
    // A notification this center showed is gone from the desktop.
    void notificationClosed(const QString &identifier);

private:
    struct Pending {
        NotificationRequest request;
        // Trigger times up to here were delivered or lay before the request existed.
        QDateTime checkedUntil;
        // The trigger time last shown (or attempted).
        QDateTime lastFired;
    };

    void load();
    bool save(QString *error);
    void saveOrWarn();
    void answered(bool granted, const QString &error);
    // False when the permission holds it back.
    bool deliver(const NotificationRequest &request);
    void arm();
    void later(std::function<void()> work);
    [[nodiscard]] qsizetype indexOf(const QString &identifier) const;

    QString m_filePath;
    const Clock &m_clock;
    CalendarSource m_calendar;
    DesktopNotifications *m_desktop;
    PermissionPrompter *m_prompter = nullptr;
    AuthorizationStatus m_status = AuthorizationStatus::NotDetermined;
    QList<Pending> m_pending;
    // One-shot requests on their way to the notification service.
    QHash<QString, NotificationRequest> m_showing;
    std::vector<AuthorizationCompletion> m_waitingForAnswer;
    QTimer m_timer;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(NotificationCenter::AuthorizationOptions)
