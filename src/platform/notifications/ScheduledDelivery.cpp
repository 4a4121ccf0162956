/*
 * Brings the systemd user timers in line with the center's daily requests, one operation at a
 * time. wanted() works out the units that should exist, m_installed holds those that exist as far
 * as is known, and sync() starts on the first difference it finds. The callback of that operation
 * records the result and calls sync() again, until nothing differs and settled goes out. Changes
 * that arrive during an operation are picked up by that next pass.
 */
#include "platform/notifications/ScheduledDelivery.h"

#include "platform/notifications/NotificationCenter.h"

#include <QDir>
#include <QLoggingCategory>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

Q_LOGGING_CATEGORY(lcScheduledDelivery, "velmo.notifications.scheduled")

namespace {

// A new title changes the description, so it makes sync() install the unit again even when the
// time stays the same.
bool operator==(const SystemdUserTimer::Daily &a, const SystemdUserTimer::Daily &b)
{
    return a.time == b.time && a.command == b.command && a.description == b.description;
}

// An identifier as a piece of a unit name (letters, digits, '_' and '-' only).
QString unitSafe(const QString &identifier)
{
    static const QRegularExpression unsafe(u"[^A-Za-z0-9_-]"_s);
    return QString(identifier).replace(unsafe, u"_"_s);
}

} // namespace

// Without a manager no signal is connected and sync() never runs. m_bus has to stay declared
// before m_available, whose initialiser reads it.
ScheduledDelivery::ScheduledDelivery(NotificationCenter &center, QString unitPrefix, QStringList command,
    QString unitDirectory, QDBusConnection sessionBus, QObject *parent)
    : QObject(parent)
    , m_center(center)
    , m_unitPrefix(std::move(unitPrefix))
    , m_command(std::move(command))
    , m_unitDirectory(std::move(unitDirectory))
    , m_bus(std::move(sessionBus))
    , m_available(SystemdUserTimer::isManagerAvailable(m_bus))
{
    if (!m_available)
        return;
    // Units left by an earlier run are known only by their files; whatever is
    // still wanted is written again.
    for (const QString &name : unitsOnDisk())
        m_installed.insert(name, {});
    connect(&m_center, &NotificationCenter::pendingRequestsChanged, this, &ScheduledDelivery::sync);
    connect(&m_center, &NotificationCenter::authorizationStatusChanged, this, &ScheduledDelivery::sync);
    sync();
}

ScheduledDelivery::~ScheduledDelivery() = default;

void ScheduledDelivery::sync()
{
    // The change is not lost: the operation's callback calls sync() again, which reads the
    // requests afresh.
    if (m_busy) {
        m_dirty = true;
        return;
    }
    m_dirty = false;
    const auto wanted = this->wanted();
    QString name;
    std::optional<SystemdUserTimer::Daily> daily;
    // With A missing and B left over, this pass installs A, the next removes B and the third emits
    // settled.
    for (auto it = wanted.cbegin(); it != wanted.cend() && name.isEmpty(); ++it) {
        const auto installed = m_installed.constFind(it.key());
        if (installed == m_installed.cend() || !(*installed == *it)) {
            name = it.key();
            daily = *it;
        }
    }
    for (auto it = m_installed.cbegin(); it != m_installed.cend() && name.isEmpty(); ++it) {
        if (!wanted.contains(it.key()))
            name = it.key();
    }
    if (name.isEmpty()) {
        emit settled();
        return;
    }

    m_busy = true;
    const auto done = [this, name, daily](const QString &error) {
        m_busy = false;
        // A failure is recorded like a success; otherwise the sync() below would pick the same
        // unit again without end.
        if (!error.isEmpty()) {
            qCWarning(lcScheduledDelivery).noquote()
                << "Cannot" << (daily ? "set" : "remove") << "the systemd timer" << name << ":" << error;
            // Not tried again until something changes.
            if (daily)
                m_installed.insert(name, *daily);
            else
                m_installed.remove(name);
        } else if (daily) {
            m_installed.insert(name, *daily);
        } else {
            m_installed.remove(name);
        }
        sync();
    };
    if (daily)
        timer(name).install(*daily, done);
    else
        timer(name).remove(done);
}

QHash<QString, SystemdUserTimer::Daily> ScheduledDelivery::wanted() const
{
    QHash<QString, SystemdUserTimer::Daily> wanted;
    // Without permission the empty result makes sync() remove every unit.
    if (!NotificationCenter::allowsDelivery(m_center.authorizationStatus()))
        return wanted;
    for (const NotificationRequest &request : m_center.pendingRequests()) {
        if (!request.trigger.repeats || !request.trigger.isValid())
            continue;
        // The prefix "velmo" and the identifier "daily reminder" give "velmo-daily_reminder".
        wanted.insert(m_unitPrefix + u'-' + unitSafe(request.identifier),
            { QTime(request.trigger.hour, request.trigger.minute), m_command,
                request.content.title + u" reminder ("_s + request.identifier + u')' });
    }
    return wanted;
}

QStringList ScheduledDelivery::unitsOnDisk() const
{
    QStringList names;
    const QDir folder(m_unitDirectory);
    for (const QString &file :
        folder.entryList({ m_unitPrefix + u"-*.timer"_s, m_unitPrefix + u"-*.service"_s }, QDir::Files)) {
        // A unit's two files give one name, and either of them alone is enough for the unit to be
        // found.
        const QString name = file.left(file.lastIndexOf(u'.'));
        if (!names.contains(name))
            names << name;
    }
    return names;
}

SystemdUserTimer &ScheduledDelivery::timer(const QString &name)
{
    // Kept after use, since an operation may end later, in its callback.
    auto &timer = m_timers[name];
    if (!timer)
        timer = std::make_unique<SystemdUserTimer>(name, m_unitDirectory, m_bus);
    return *timer;
}
