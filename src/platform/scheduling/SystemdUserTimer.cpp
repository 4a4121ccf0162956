/*
 * Installs and removes a daily systemd user timer: a pair of unit files on disk plus calls to the
 * user's systemd manager over D-Bus. install() writes the files before it makes the manager load,
 * enable and start the timer; remove() stops and disables it before deleting them. Both pass their
 * calls as steps to run(), which sends one at a time and ends at the first error that the step
 * does not list as harmless. The outcome reaches the caller through the Completion, where an empty
 * string means success.
 */
#include "platform/scheduling/SystemdUserTimer.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

const QString managerService = u"org.freedesktop.systemd1"_s;
const QString managerPath = u"/org/freedesktop/systemd1"_s;
const QString managerInterface = u"org.freedesktop.systemd1.Manager"_s;
const QString noSuchUnit = u"org.freedesktop.systemd1.NoSuchUnit"_s;

// A unit file's value on one line, with systemd's specifiers taken literally.
QString unitValue(QString text)
{
    // A line break would end the setting and let the rest of the text be read as another line of
    // the unit file.
    text.replace(u'\n', u' ').replace(u'\r', u' ');
    return text.replace(u'%', u"%%"_s);
}

// One argument in double quotes: systemd unquotes it with C escapes, then expands
// %specifiers and $VARIABLES, which must stay literal.
QString quotedArgument(const QString &argument)
{
    // Quoting every argument keeps empty ones and those with spaces as single arguments. Working
    // character by character means added escapes are not escaped again: 50% $HOME becomes "50%%
    // $$HOME".
    QString quoted = u"\""_s;
    for (const QChar c : argument) {
        switch (c.unicode()) {
        case u'\\':
            quoted += u"\\\\"_s;
            break;
        case u'"':
            quoted += u"\\\""_s;
            break;
        case u'\n':
            quoted += u"\\n"_s;
            break;
        case u'\t':
            quoted += u"\\t"_s;
            break;
        case u'%':
            quoted += u"%%"_s;
            break;
        case u'$':
            quoted += u"$$"_s;
            break;
        default:
            quoted += c;
        }
    }
    return quoted + u'"';
}

bool writeFile(const QString &path, const QString &text, QString *error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0 || !file.commit()) {
        *error = path + u": "_s + file.errorString();
        return false;
    }
    return true;
}

} // namespace

SystemdUserTimer::SystemdUserTimer(
    QString name, QString unitDirectory, QDBusConnection sessionBus, QObject *parent)
    : QObject(parent)
    , m_name(std::move(name))
    , m_unitDirectory(std::move(unitDirectory))
    , m_bus(std::move(sessionBus))
{
}

QString SystemdUserTimer::defaultUnitDirectory()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + u"/systemd/user"_s;
}

bool SystemdUserTimer::isManagerAvailable(const QDBusConnection &sessionBus)
{
    // interface() has nothing to offer on a closed connection, hence the check. The query waits
    // for the bus to answer, and a failed reply reads as false.
    const QDBusConnectionInterface *bus = sessionBus.isConnected() ? sessionBus.interface() : nullptr;
    return bus && bus->isServiceRegistered(managerService).value();
}

// A time of 07:30 gives "OnCalendar=*-*-* 07:30:00", meaning every day. AccuracySec narrows
// systemd's default window of a minute. No Unit= is set, so systemd starts the service with the
// timer's own base name; the two unit names must differ only in their suffix.
QString SystemdUserTimer::timerFile(const Daily &daily)
{
    // Persistent: a run missed while the computer was off comes at the next start.
    return u"[Unit]\nDescription="_s + unitValue(daily.description) + u"\n\n[Timer]\nOnCalendar=*-*-* "_s
        + daily.time.toString(u"HH:mm"_s) + u":00\nPersistent=true\nAccuracySec=1s\n\n"_s
        + u"[Install]\nWantedBy=timers.target\n"_s;
}

// There is no [Install] section because the service is not enabled itself; the timer starts it.
QString SystemdUserTimer::serviceFile(const Daily &daily)
{
    return u"[Unit]\nDescription="_s + unitValue(daily.description)
        + u"\n\n[Service]\nType=oneshot\nExecStart="_s + execLine(daily.command) + u'\n';
}

QString SystemdUserTimer::execLine(const QStringList &command)
{
    QStringList quoted;
    for (const QString &argument : command)
        quoted << quotedArgument(argument);
    return quoted.join(u' ');
}

void SystemdUserTimer::install(const Daily &daily, Completion done)
{
    // The service is written first and the timer only if that worked, so a failure here does not
    // leave a new timer without its service.
    QString error;
    if (!daily.time.isValid() || daily.command.isEmpty())
        error = u"A daily timer needs a time of day and a command"_s;
    else if (!QDir().mkpath(m_unitDirectory))
        error = m_unitDirectory + u": cannot be created"_s;
    else if (writeFile(filePath(serviceUnit()), serviceFile(daily), &error))
        writeFile(filePath(timerUnit()), timerFile(daily), &error);
    if (!error.isEmpty()) {
        // Reported from the event loop, so that the caller does not get its callback while still
        // inside install(). With `this` as context, nothing is called once the object is gone.
        QTimer::singleShot(0, this, [done, error] { done(error); });
        return;
    }
    const QString timer = timerUnit();
    // The first Reload makes the manager read the new files, the second makes it see the links
    // that enabling created. EnableUnitFiles gets false for "runtime only", so the links outlast a
    // reboot, and true to replace conflicting links. RestartUnit also starts a timer that is not
    // running, and gives a running one its new time.
    run(
        {
            { [this] { return callManager(u"Reload"_s, {}); }, {} },
            { [this, timer] {
                 return callManager(u"EnableUnitFiles"_s, { QStringList { timer }, false, true });
             },
                {} },
            { [this] { return callManager(u"Reload"_s, {}); }, {} },
            { [this, timer] {
                 return callManager(u"RestartUnit"_s, { timer, u"replace"_s });
             },
                {} },
        },
        std::move(done));
}

void SystemdUserTimer::remove(Completion done)
{
    const QString timer = timerUnit();
    // Either file alone is reason enough to go on, so an installation or removal that stopped
    // halfway can still be cleared.
    if (!QFile::exists(filePath(timer)) && !QFile::exists(filePath(serviceUnit()))) {
        QTimer::singleShot(0, this, [done] { done({}); });
        return;
    }
    run(
        {
            { [this, timer] {
                 return callManager(u"StopUnit"_s, { timer, u"replace"_s });
             },
                { noSuchUnit } },
            { [this, timer] {
                 return callManager(u"DisableUnitFiles"_s, { QStringList { timer }, false });
             },
                { noSuchUnit } },
        },
        [this, done](const QString &error) {
            // The files are deleted only after both calls went through. After a failed call they
            // remain, so a later remove() does not take the early exit and tries again.
            if (!error.isEmpty()) {
                done(error);
                return;
            }
            for (const QString &unit : { timerUnit(), serviceUnit() }) {
                QFile file(filePath(unit));
                if (file.exists() && !file.remove()) {
                    done(file.fileName() + u": "_s + file.errorString());
                    return;
                }
            }
            // Lets the manager forget the deleted units; its result is the one the caller gets.
            run({ { [this] { return callManager(u"Reload"_s, {}); }, {} } }, done);
        });
}

// Works through the list by calling itself with what is left, until an error or an empty list
// leads to `done`. Steps hold functions rather than started calls, so that a request goes out only
// after the previous one was answered.
void SystemdUserTimer::run(QList<Step> steps, Completion done)
{
    if (steps.isEmpty()) {
        QTimer::singleShot(0, this, [done] { done({}); });
        return;
    }
    const Step step = steps.takeFirst();
    // As a child of this object the watcher dies with it, and the remaining steps are then not
    // sent.
    auto *watcher = new QDBusPendingCallWatcher(step.call(), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
        [this, watcher, harmless = step.harmless, steps = std::move(steps),
            done = std::move(done)]() mutable {
            // Deleted later, not at once, because the watcher is still emitting the signal being
            // handled.
            watcher->deleteLater();
            if (watcher->isError() && !harmless.contains(watcher->error().name())) {
                done(watcher->error().name() + u": "_s + watcher->error().message());
                return;
            }
            run(std::move(steps), std::move(done));
        });
}

QDBusPendingCall SystemdUserTimer::callManager(const QString &method, const QVariantList &arguments) const
{
    QDBusMessage call = QDBusMessage::createMethodCall(managerService, managerPath, managerInterface, method);
    // The variants' types form the D-Bus signature, so callers must pass exact types: a
    // QStringList and two bools make "asbb".
    call.setArguments(arguments);
    return m_bus.asyncCall(call);
}

QString SystemdUserTimer::filePath(const QString &unit) const
{
    return m_unitDirectory + u'/' + unit;
}
