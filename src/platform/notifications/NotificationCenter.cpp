/*
 * Keeps the pending requests and the permission together in one JSON file and hands requests to
 * DesktopNotifications when their time of day comes. The constructor loads the file and arms a
 * single-shot timer; its time-out runs checkDue(), which passes due requests to deliver() and arms
 * again. Two marks per request steer this: checkedUntil, the moment up to which its trigger was
 * examined, and lastFired, the occurrence last taken as fired. After loading, adding or removing a
 * request saves the file, emits pendingRequestsChanged() and arms again. Completions go through
 * later(), so they run after the call that took them.
 */
#include "platform/notifications/NotificationCenter.h"

#include "platform/calendar/Clock.h"
#include "platform/notifications/DesktopNotifications.h"
#include "platform/notifications/PermissionPrompter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QMetaEnum>
#include <QPointer>
#include <QSaveFile>
#include <QTimeZone>

Q_LOGGING_CATEGORY(lcNotifications, "velmo.notifications")

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using Status = NotificationCenter::AuthorizationStatus;

namespace {

// Wall-clock jumps (suspend and resume, a clock or time-zone change) are noticed
// within this, however far away the next trigger is: the timer counts monotonic
// time, the triggers are wall-clock times.
constexpr auto longestWait = 60s;
// A daily reminder first seen later than this after its time (a computer that
// slept through it) is skipped: a call to wind down at 2 a.m. would wake rather
// than help.
constexpr auto latestDelivery = 30min;

// The enumerator's own name goes into the file, so renaming one makes older files read back as
// NotDetermined.
QString statusName(Status status)
{
    return QString::fromLatin1(QMetaEnum::fromType<Status>().valueToKey(int(status)));
}

Status statusFromName(const QString &name)
{
    bool ok = false;
    const int value = QMetaEnum::fromType<Status>().keyToValue(name.toLatin1().constData(), &ok);
    return ok ? Status(value) : Status::NotDetermined;
}

QJsonObject toJson(const NotificationRequest &request)
{
    return {
        { u"identifier"_s, request.identifier },
        { u"title"_s, request.content.title },
        { u"body"_s, request.content.body },
        { u"sound"_s,
            request.content.sound == NotificationContent::Sound::Default ? u"default"_s : u"none"_s },
        { u"hour"_s, request.trigger.hour },
        { u"minute"_s, request.trigger.minute },
        { u"repeats"_s, request.trigger.repeats },
    };
}

// Reads the keys toJson() writes, so the two must change together. An unknown or missing sound
// becomes Default, and a missing "repeats" makes a one-shot.
std::optional<NotificationRequest> requestFromJson(const QJsonObject &object)
{
    NotificationRequest request;
    request.identifier = object.value(u"identifier"_s).toString();
    request.content.title = object.value(u"title"_s).toString();
    request.content.body = object.value(u"body"_s).toString();
    request.content.sound = object.value(u"sound"_s).toString() == u"none"
        ? NotificationContent::Sound::None
        : NotificationContent::Sound::Default;
    // Without the -1, a missing hour or minute would read as 0, and a damaged entry could pass for
    // a midnight reminder.
    request.trigger.hour = object.value(u"hour"_s).toInt(-1);
    request.trigger.minute = object.value(u"minute"_s).toInt(-1);
    request.trigger.repeats = object.value(u"repeats"_s).toBool();
    if (request.identifier.isEmpty() || !request.trigger.isValid())
        return std::nullopt;
    return request;
}

} // namespace

NotificationCenter::NotificationCenter(QString filePath, const Clock &clock, CalendarSource calendar,
    QDBusConnection sessionBus, QObject *parent)
    : QObject(parent)
    , m_filePath(std::move(filePath))
    , m_clock(clock)
    , m_calendar(std::move(calendar))
    , m_desktop(new DesktopNotifications(std::move(sessionBus), this))
{
    m_timer.setSingleShot(true);
    // Qt's default coarse timer may be off by 5%, which is 3 s on a 60 s wait.
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &NotificationCenter::checkDue);
    connect(m_desktop, &DesktopNotifications::shown, this, [this](const QString &identifier) {
        // A one-shot request is done once shown, unless it was replaced meanwhile.
        const auto shown = m_showing.take(identifier);
        const qsizetype index = indexOf(identifier);
        // Daily requests are never put in m_showing, so take() gives a default request without an
        // identifier. That matches no pending one, and the daily request stays for the next day.
        if (index >= 0 && m_pending.at(index).request == shown) {
            m_pending.removeAt(index);
            saveOrWarn();
            emit pendingRequestsChanged();
            arm();
        }
        emit deliveryFinished(identifier, true);
    });
    connect(m_desktop, &DesktopNotifications::failed, this,
        [this](const QString &identifier, const QString &reason) {
            m_showing.remove(identifier);
            qCDebug(lcNotifications).noquote()
                << "Notification" << identifier << "was not shown and stays pending:" << reason;
            emit deliveryFinished(identifier, false);
        });
    connect(m_desktop, &DesktopNotifications::actionInvoked, this, &NotificationCenter::actionInvoked);
    connect(m_desktop, &DesktopNotifications::closed, this, &NotificationCenter::notificationClosed);
    // Loading comes before arming, since the first wait is worked out from the loaded requests.
    load();
    arm();
}

NotificationCenter::~NotificationCenter() = default;

Calendar NotificationCenter::systemCalendar()
{
    const Calendar device = Calendar::current();
    const QByteArray zone = QTimeZone::systemTimeZoneId();
    // Without a zone id from Qt the current calendar is used whole; otherwise it supplies just the
    // locale.
    if (zone.isEmpty())
        return device;
    return Calendar(device.localeId(), QString::fromUtf8(zone));
}

void NotificationCenter::setAuthorizationStatus(AuthorizationStatus status)
{
    if (status == m_status)
        return;
    m_status = status;
    saveOrWarn();
    emit authorizationStatusChanged();
}

bool NotificationCenter::allowsDelivery(AuthorizationStatus status)
{
    return status == Status::Authorized || status == Status::Provisional || status == Status::Ephemeral;
}

void NotificationCenter::requestAuthorization(
    AuthorizationOptions options, AuthorizationCompletion completion)
{
    // A settled permission is answered from m_status without a prompt, so a denied listener is not
    // asked again from here.
    if (m_status != Status::NotDetermined) {
        const bool granted = allowsDelivery(m_status);
        later([completion = std::move(completion), granted] { completion(granted, QString()); });
        return;
    }
    if (!m_prompter) {
        later([completion = std::move(completion)] {
            completion(false, u"No permission dialog is available"_s);
        });
        return;
    }
    // Requests while the dialog is open wait for the same answer: one prompt.
    m_waitingForAnswer.push_back(std::move(completion));
    if (m_waitingForAnswer.size() > 1)
        return;
    // The prompter may answer after the center is gone; the guard turns that answer into a no-op.
    m_prompter->ask(options, [guard = QPointer<NotificationCenter>(this)](PermissionPrompter::Answer answer) {
        if (!guard)
            return;
        switch (answer) {
        case PermissionPrompter::Answer::Allow:
            // The status is set before the completions are queued, so they find it already
            // changed.
            guard->setAuthorizationStatus(Status::Authorized);
            guard->answered(true, QString());
            break;
        case PermissionPrompter::Answer::DontAllow:
            guard->setAuthorizationStatus(Status::Denied);
            guard->answered(false, QString());
            break;
        // The status stays NotDetermined here, so a later request opens the dialog again.
        case PermissionPrompter::Answer::Unavailable:
            guard->answered(false, u"The permission dialog closed without an answer"_s);
            break;
        }
    });
}

void NotificationCenter::answered(bool granted, const QString &error)
{
    // Emptying the list also ends the wait: the next request is then the first in it and prompts
    // anew.
    for (auto &completion : std::exchange(m_waitingForAnswer, {}))
        later([completion = std::move(completion), granted, error] { completion(granted, error); });
}

void NotificationCenter::setActions(const QList<NotificationAction> &actions)
{
    m_desktop->setActions(actions);
}

// Adds a request or replaces the one with the same identifier. Only Denied refuses it; while the
// permission is undecided the request is kept, and deliver() checks the permission when the time
// comes.
void NotificationCenter::add(const NotificationRequest &request, AddCompletion completion)
{
    QString error;
    if (request.identifier.isEmpty()) {
        error = u"The notification request has no identifier"_s;
    } else if (!request.trigger.isValid()) {
        error = u"The trigger's hour and minute are not a time of day"_s;
    } else if (m_status == Status::Denied) {
        error = u"Notifications are not allowed for this application"_s;
    } else {
        const QList<Pending> before = m_pending;
        // Examined up to now and never fired: a 22:30 reminder added at 22:00 is due today, one
        // added at 22:31 is not. Clearing lastFired lets a reminder moved to a later hour fire
        // again on the same day.
        const Pending added { request, m_clock.now(), {} };
        const qsizetype index = indexOf(request.identifier);
        if (index >= 0)
            m_pending[index] = added;
        else
            m_pending.append(added);
        if (save(&error)) {
            emit pendingRequestsChanged();
            arm();
        } else {
            // Memory goes back to what the file still holds, so a request reported as failed is
            // not delivered later.
            m_pending = before;
        }
    }
    if (completion)
        later([completion = std::move(completion), error] { completion(error); });
}

void NotificationCenter::removePendingRequests(const QStringList &identifiers)
{
    // Unknown identifiers are ignored. A one-shot already handed to the desktop may be removed
    // here too; its shown() then finds no index and just reports the delivery.
    const qsizetype removed = m_pending.removeIf(
        [&identifiers](const Pending &pending) { return identifiers.contains(pending.request.identifier); });
    if (removed == 0)
        return;
    saveOrWarn();
    emit pendingRequestsChanged();
    arm();
}

QList<NotificationRequest> NotificationCenter::pendingRequests() const
{
    QList<NotificationRequest> requests;
    requests.reserve(m_pending.size());
    for (const Pending &pending : m_pending)
        requests.append(pending.request);
    return requests;
}

std::optional<QDateTime> NotificationCenter::nextTriggerDate(const QString &identifier) const
{
    const qsizetype index = indexOf(identifier);
    if (index < 0)
        return std::nullopt;
    const Pending &pending = m_pending.at(index);
    return pending.request.trigger.nextDate(std::max(pending.checkedUntil, m_clock.now()), m_calendar());
}

// Looks at the span from checkedUntil to now for each request. With 22:29:50 and 22:30:05, a 22:30
// trigger lies inside and is due.
void NotificationCenter::checkDue()
{
    const QDateTime now = m_clock.now();
    const Calendar calendar = m_calendar();
    QList<NotificationRequest> due;
    for (Pending &pending : m_pending) {
        // A clock set back starts over from the new time rather than waiting for the old one.
        if (now > pending.checkedUntil) {
            const auto next = pending.request.trigger.nextDate(pending.checkedUntil, calendar);
            // Guards against a second showing on one day: if the clock goes back from 22:31 to
            // 22:00 after a 22:30 reminder, 22:30 comes round again but is already in lastFired.
            const bool firedThatDay
                = pending.lastFired.isValid() && next && calendar.isSameDay(*next, pending.lastFired);
            if (next && *next <= now && !firedThatDay) {
                // After missed days this stands for the latest of them.
                pending.lastFired = pending.request.trigger.lastDate(now, calendar).value_or(*next);
                // Lateness counts from the latest occurrence, not the first missed one. Waking at
                // 2:00 after a 22:30 reminder is 3.5 hours late and skipped; waking at 22:40 two
                // days on is 10 minutes late and shown once. One-shots have no such limit.
                const bool tooLate = pending.request.trigger.repeats
                    && pending.lastFired.msecsTo(now) > std::chrono::milliseconds(latestDelivery).count();
                if (!tooLate)
                    due.append(pending.request);
            }
        }
        // Set even when nothing was due, and also when the clock went back, so the next pass
        // starts from here.
        pending.checkedUntil = now;
    }
    for (const NotificationRequest &request : std::as_const(due))
        deliver(request);
    // Saved even if deliver() refused for lack of permission, because lastFired has moved.
    if (!due.isEmpty())
        saveOrWarn();
    arm();
}

// Delivers daily reminders whose time passed within the last 30 minutes, which checkDue() cannot
// see after a start because load() marks everything as examined up to now. Returns how many were
// handed to the desktop; whether they appeared comes later through deliveryFinished().
int NotificationCenter::deliverRecent()
{
    const QDateTime now = m_clock.now();
    // nextDate counts strictly after, and exactly 30 minutes late still counts.
    const QDateTime since = now.addMSecs(-std::chrono::milliseconds(latestDelivery).count() - 1);
    const Calendar calendar = m_calendar();
    int sent = 0;
    for (Pending &pending : m_pending) {
        const NotificationTrigger &trigger = pending.request.trigger;
        const auto next = trigger.repeats ? trigger.nextDate(since, calendar) : std::nullopt;
        const bool firedThatDay
            = pending.lastFired.isValid() && next && calendar.isSameDay(*next, pending.lastFired);
        if (next && *next <= now && !firedThatDay) {
            pending.lastFired = *next;
            sent += deliver(pending.request) ? 1 : 0;
        }
        // Keeps the next checkDue() from examining the same span again.
        pending.checkedUntil = now;
    }
    if (sent > 0)
        saveOrWarn();
    arm();
    return sent;
}

// True means handed over, not shown. On false no deliveryFinished() follows, so deliverRecent()
// leaves such requests out of its count.
bool NotificationCenter::deliver(const NotificationRequest &request)
{
    if (!allowsDelivery(m_status)) {
        qCDebug(lcNotifications).noquote()
            << "Notification" << request.identifier << "was not shown and stays pending: permission is"
            << statusName(m_status);
        return false;
    }
    // A copy of what is being shown, for the shown() handler to compare: a request replaced in the
    // meantime differs from it and stays pending.
    if (!request.trigger.repeats)
        m_showing.insert(request.identifier, request);
    m_desktop->show(request.identifier, request.content, m_status == Status::Provisional);
    return true;
}

// Restarting the timer replaces the earlier wait, so this may be called after any change.
void NotificationCenter::arm()
{
    if (m_pending.isEmpty()) {
        m_timer.stop();
        return;
    }
    const QDateTime now = m_clock.now();
    const Calendar calendar = m_calendar();
    std::optional<QDateTime> earliest;
    for (const Pending &pending : std::as_const(m_pending)) {
        const auto next = pending.request.trigger.nextDate(std::max(pending.checkedUntil, now), calendar);
        if (next && (!earliest || *next < *earliest))
            earliest = next;
    }
    // From the deadline each time, never by counting ticks.
    auto wait = std::chrono::milliseconds(earliest ? now.msecsTo(*earliest) : 0);
    // With 22:30 next, the wait at 22:00 is cut from 30 minutes to 60 s, and at 22:29:45 it is 15
    // s. A time-out before the trigger finds nothing due and arms again.
    wait = std::clamp<std::chrono::milliseconds>(wait, 0ms, longestWait);
    m_timer.start(wait);
}

// A missing or unreadable file leaves the center with its initial status and no requests; the next
// successful save replaces that file.
void NotificationCenter::load()
{
    QFile file(m_filePath);
    if (!file.exists())
        return;
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcNotifications) << "Cannot read the notification settings:" << file.errorString();
        return;
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parseError);
    if (!document.isObject()) {
        qCWarning(lcNotifications) << "Ignoring unreadable notification settings in" << m_filePath << ":"
                                   << parseError.errorString();
        return;
    }
    const QJsonObject root = document.object();
    m_status = statusFromName(root.value(u"authorizationStatus"_s).toString());
    const QDateTime now = m_clock.now();
    for (const QJsonValue &value : root.value(u"pendingRequests"_s).toArray()) {
        const auto request = requestFromJson(value.toObject());
        // Of entries with the same identifier the first wins, which keeps identifiers unique as
        // add() does.
        if (request && indexOf(request->identifier) < 0) {
            // Kept so that another run of Velmo (the reminder's timer) never repeats it.
            const QDateTime lastFired
                = QDateTime::fromString(value.toObject().value(u"lastShown"_s).toString(), Qt::ISODateWithMs);
            m_pending.append({ *request, now, lastFired });
        }
    }
}

// Writes the whole state each time. `error` is touched only on failure, so add() can take an empty
// one as success.
bool NotificationCenter::save(QString *error)
{
    QJsonArray requests;
    for (const Pending &pending : std::as_const(m_pending)) {
        QJsonObject request = toJson(pending.request);
        if (pending.lastFired.isValid())
            request.insert(u"lastShown"_s, pending.lastFired.toString(Qt::ISODateWithMs));
        requests.append(request);
    }
    const QJsonObject root {
        { u"authorizationStatus"_s, statusName(m_status) },
        { u"pendingRequests"_s, requests },
    };

    QDir().mkpath(QFileInfo(m_filePath).absolutePath());
    // QSaveFile writes to a temporary file and replaces the real one in commit(), so a failed save
    // leaves the previous settings intact.
    QSaveFile file(m_filePath);
    if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(root).toJson()) < 0 || !file.commit()) {
        *error = u"Cannot save the pending notifications: "_s + file.errorString();
        return false;
    }
    return true;
}

// For changes that stand even if the file cannot be written; add() uses save() itself because it
// undoes the change.
void NotificationCenter::saveOrWarn()
{
    QString error;
    if (!save(&error))
        qCWarning(lcNotifications).noquote() << error;
}

// Runs the work from the event loop. Since the center is the context object, work still queued
// when it is destroyed is dropped.
void NotificationCenter::later(std::function<void()> work)
{
    QMetaObject::invokeMethod(this, std::move(work), Qt::QueuedConnection);
}

qsizetype NotificationCenter::indexOf(const QString &identifier) const
{
    for (qsizetype i = 0; i < m_pending.size(); ++i) {
        if (m_pending.at(i).request.identifier == identifier)
            return i;
    }
    return -1;
}
