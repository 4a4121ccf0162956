#pragma once

#include <QDBusConnection>
#include <QString>
#include <QStringList>
#include <chrono>

class Clock;

// The windowless run the reminder's systemd timer starts, Velmo open or not: shows
// the daily reminder whose time has just come, with its stored body and the kept
// permission, unless a Velmo running over the same data folder (the owner of its
// bus name) shows it itself. Never two, never none. The desktop tells only this
// process which of the reminder's actions was chosen, so it stays until then and
// opens Velmo as asked.
class ReminderDelivery {
public:
    // How long a shown reminder's actions are heard: the evening it calls to bed.
    // Past that a click does nothing rather than a process waiting all night.
    static constexpr std::chrono::milliseconds actionWait = std::chrono::hours(1);

    struct Run {
        QString dataRoot;
        // The bus name a Velmo running over `dataRoot` owns.
        QString instanceName;
        // How to start Velmo's window over `dataRoot` when none runs.
        QStringList windowCommand;
        std::chrono::milliseconds actionWait = ReminderDelivery::actionWait;
    };

    // How the reminder's timer starts this program on `dataDir` (empty: the default
    // folder).
    [[nodiscard]] static QStringList command(const QString &dataDir);
    // How the login autostart entry starts Velmo on `dataDir` for the session.
    [[nodiscard]] static QStringList sessionCommand(const QString &dataDir);
    // How a reminder's action starts Velmo's window on `dataDir`.
    [[nodiscard]] static QStringList windowCommand(const QString &dataDir);

    // Blocks until the reminder was answered, closed or waited for long enough;
    // the process's exit code.
    [[nodiscard]] static int run(const Run &run, QDBusConnection sessionBus, const Clock &clock);

private:
    static void open(const Run &run, QDBusConnection sessionBus, const QString &action);
};
