/*
 * Builds the command lines that start the program in its different modes, and carries out the
 * windowless reminder run. run() steps aside for a running instance, otherwise delivers recent
 * reminders and waits in a local event loop for an action, a close or a timeout. A chosen action
 * goes to open(), which tries a running instance before starting a new process.
 */
#include "app/ReminderDelivery.h"

#include "app/ReminderActions.h"
#include "platform/notifications/NotificationCenter.h"
#include "platform/system/ApplicationActivation.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QProcess>
#include <QTimer>

Q_LOGGING_CATEGORY(lcReminderDelivery, "velmo.notifications.delivery")

using namespace Qt::StringLiterals;

namespace {

// A notification server that never answers does not keep the run alive.
constexpr auto serverWait = std::chrono::seconds(10);

QStringList dataDirArguments(const QString &dataDir)
{
    // The path is made absolute because the command may later start from another working
    // directory: "velmo" given in /tmp becomes "--data-dir /tmp/velmo".
    if (dataDir.isEmpty())
        return {};
    return { u"--data-dir"_s, QFileInfo(dataDir).absoluteFilePath() };
}

} // namespace

QStringList ReminderDelivery::command(const QString &dataDir)
{
    return QStringList { QCoreApplication::applicationFilePath(), u"--deliver-reminder"_s }
    + dataDirArguments(dataDir);
}

QStringList ReminderDelivery::sessionCommand(const QString &dataDir)
{
    return QStringList { QCoreApplication::applicationFilePath(), u"--background"_s }
    + dataDirArguments(dataDir);
}

QStringList ReminderDelivery::windowCommand(const QString &dataDir)
{
    // The program must stay the first element: open() launches that one and passes the rest as
    // arguments.
    return QStringList { QCoreApplication::applicationFilePath() } + dataDirArguments(dataDir);
}

int ReminderDelivery::run(const Run &run, QDBusConnection sessionBus, const Clock &clock)
{
    // Without a bus connection, or when the query fails and its value is false, the run carries on
    // as if no instance were there.
    const QDBusConnectionInterface *bus = sessionBus.isConnected() ? sessionBus.interface() : nullptr;
    if (bus && bus->isServiceRegistered(run.instanceName).value())
        return 0;
    const QString file = run.dataRoot + u"/notifications.json"_s;
    // Nothing was ever scheduled here: nothing to read or to create.
    if (!QFile::exists(file))
        return 0;

    NotificationCenter center(file, clock, &NotificationCenter::systemCalendar, sessionBus);
    center.setActions(ReminderActions::actions());
    QEventLoop loop;
    // waiting counts deliveries without a result, open the notifications still on screen. With two
    // deliveries, one shown and one failed, they end at 0 and 1, and the wait for an action
    // begins.
    int waiting = 0;
    int open = 0;
    QTimer bound;
    bound.setSingleShot(true);
    QObject::connect(&bound, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(&center, &NotificationCenter::deliveryFinished, &loop,
        [&waiting, &open, &loop, &bound, &run](const QString &, bool shown) {
            open += shown ? 1 : 0;
            if (--waiting > 0)
                return;
            // Starting the running timer again replaces the ten-second server limit with the
            // longer wait for an action.
            if (open == 0)
                loop.quit();
            else
                bound.start(run.actionWait);
        });
    QObject::connect(&center, &NotificationCenter::notificationClosed, &loop, [&open, &loop, &waiting] {
        // Closing the last notification doesn't end the run while another delivery is still
        // pending.
        if (--open == 0 && waiting == 0)
            loop.quit();
    });
    QString chosen;
    QObject::connect(&center, &NotificationCenter::actionInvoked, &loop,
        [&chosen, &loop](const QString &, const QString &action) {
            chosen = action;
            loop.quit();
        });
    waiting = center.deliverRecent();
    // With nothing to deliver no signal would end the loop, and the timer isn't running yet.
    if (waiting == 0)
        return 0;
    bound.start(serverWait);
    loop.exec();
    // Stays empty after a timeout or a close, so only a chosen action opens anything. The call is
    // qualified because the local counter hides the function's name.
    if (!chosen.isEmpty())
        ReminderDelivery::open(run, sessionBus, chosen);
    return 0;
}

void ReminderDelivery::open(const Run &run, QDBusConnection sessionBus, const QString &action)
{
    // A plain click is forwarded as an empty action, which asks for the window alone.
    const QString forwarded = action == ReminderActions::open ? QString() : action;
    // A Velmo started since the reminder was shown shows it in its window.
    ApplicationActivation running(sessionBus, run.instanceName);
    QString error;
    if (running.activateRunning(&error, forwarded))
        return;
    if (run.windowCommand.isEmpty())
        return;
    // Only the daily pick has a start argument. Other actions open the plain window.
    QStringList arguments = run.windowCommand.mid(1);
    if (forwarded == ReminderActions::playDailyPick)
        arguments << u"--play-daily-pick"_s;
    // The window outlives this run: it keeps nothing of the run's input and output,
    // which may close (a pipe) as the run ends.
    QProcess window;
    window.setProgram(run.windowCommand.constFirst());
    window.setArguments(arguments);
    window.setStandardInputFile(QProcess::nullDevice());
    window.setStandardOutputFile(QProcess::nullDevice());
    window.setStandardErrorFile(QProcess::nullDevice());
    // A failed start is only logged, and run() still returns 0.
    if (!window.startDetached())
        qCWarning(lcReminderDelivery).noquote() << "Cannot start Velmo:" << window.errorString();
}
