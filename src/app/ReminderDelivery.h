#pragma once

#include <QDBusConnection>
#include <QString>
#include <QStringList>

class Clock;

// The windowless run the reminder's systemd timer starts, Velmo open or not: shows
// the daily reminder whose time has just come, with its stored body and the kept
// permission, unless a Velmo running over the same data folder (the owner of its
// bus name) shows it itself. Never two, never none.
class ReminderDelivery {
public:
    // How the reminder's timer starts this program on `dataDir` (empty: the default
    // folder).
    [[nodiscard]] static QStringList command(const QString &dataDir);

    // Blocks until the desktop answered (or 10 s passed); the process's exit code.
    // `instanceName` is the bus name a Velmo running over `dataRoot` owns.
    [[nodiscard]] static int run(
        const QString &dataRoot, const QString &instanceName, QDBusConnection sessionBus, const Clock &clock);
};
