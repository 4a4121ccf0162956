#include "app/ReminderDelivery.h"

#include "platform/notifications/NotificationCenter.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDBusConnectionInterface>
#include <QFileInfo>
#include <QEventLoop>
#include <QFile>
#include <QTimer>

using namespace Qt::StringLiterals;

QStringList ReminderDelivery::command(const QString &dataDir)
{
    QStringList command { QCoreApplication::applicationFilePath(), u"--deliver-reminder"_s };
    if (!dataDir.isEmpty())
        command << u"--data-dir"_s << QFileInfo(dataDir).absoluteFilePath();
    return command;
}

QString ReminderDelivery::unitPrefix(const QString &dataDir)
{
    if (dataDir.isEmpty())
        return runningInstanceName;
    // A dot, not a dash: the default folder's units ("app.velmo.Velmo-…") never
    // match another folder's.
    const QByteArray path = QFileInfo(dataDir).absoluteFilePath().toUtf8();
    return runningInstanceName + u'.'
        + QString::fromLatin1(QCryptographicHash::hash(path, QCryptographicHash::Sha256).toHex().left(8));
}

int ReminderDelivery::run(const QString &dataRoot, QDBusConnection sessionBus, const Clock &clock)
{
    const QDBusConnectionInterface *bus = sessionBus.isConnected() ? sessionBus.interface() : nullptr;
    if (bus && bus->isServiceRegistered(runningInstanceName).value())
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
