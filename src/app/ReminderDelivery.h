#pragma once

#include <QDBusConnection>
#include <QString>
#include <QStringList>

class Clock;

// The windowless run the reminder's systemd timer starts, Velmo open or not: shows
// the daily reminder whose time has just come, with its stored body and the kept
// permission, unless a running Velmo (the owner of the application's bus name)
// shows it itself. Never two, never none.
class ReminderDelivery {
public:
    // The bus name a running Velmo owns.
    static inline const QString runningInstanceName = QStringLiteral("app.velmo.Velmo");

    // How the reminder's timer starts this program on `dataDir` (empty: the default
    // folder), and the name its units start with: each data folder has its own.
    [[nodiscard]] static QStringList command(const QString &dataDir);
    [[nodiscard]] static QString unitPrefix(const QString &dataDir);

    // Blocks until the desktop answered (or 10 s passed); the process's exit code.
    [[nodiscard]] static int run(const QString &dataRoot, QDBusConnection sessionBus, const Clock &clock);
};
