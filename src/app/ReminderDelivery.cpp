#include "app/ReminderDelivery.h"

#include "platform/notifications/NotificationCenter.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

using namespace Qt::StringLiterals;

QStringList ReminderDelivery::command(const QString &dataDir)
{
    QStringList command { QCoreApplication::applicationFilePath(), u"--deliver-reminder"_s };
    if (!dataDir.isEmpty())
        command << u"--data-dir"_s << QFileInfo(dataDir).absoluteFilePath();
    return command;
}

int ReminderDelivery::run(
    const QString &dataRoot, const QString &instanceName, QDBusConnection sessionBus, const Clock &clock)
{
    const QDBusConnectionInterface *bus = sessionBus.isConnected() ? sessionBus.interface() : nullptr;
    if (bus && bus->isServiceRegistered(instanceName).value())
        return 0;
    const QString file = dataRoot + u"/notifications.json"_s;
    // Nothing was ever scheduled here: nothing to read or to create.
    if (!QFile::exists(file))
        return 0;

    NotificationCenter center(file, clock, &NotificationCenter::systemCalendar, sessionBus);
    QEventLoop loop;
    int waiting = 0;
    QObject::connect(&center, &NotificationCenter::deliveryFinished, &loop, [&waiting, &loop] {
        if (--waiting == 0)
            loop.quit();
    });
    waiting = center.deliverRecent();
    if (waiting == 0)
        return 0;
    // A notification server that never answers does not keep the run alive.
    QTimer::singleShot(10'000, &loop, &QEventLoop::quit);
    loop.exec();
    return 0;
}
