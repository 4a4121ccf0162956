#pragma once

// A stand-in for the systemd user manager, for tests on a private bus.

#include "support/PrivateBus.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDir>
#include <QObject>

using namespace Qt::StringLiterals;

// One line of what the manager says it changed on disk.
struct UnitFileChange {
    QString type;
    QString file;
    QString destination;
};

inline QDBusArgument &operator<<(QDBusArgument &argument, const UnitFileChange &change)
{
    argument.beginStructure();
    argument << change.type << change.file << change.destination;
    argument.endStructure();
    return argument;
}

inline const QDBusArgument &operator>>(const QDBusArgument &argument, UnitFileChange &change)
{
    argument.beginStructure();
    argument >> change.type >> change.file >> change.destination;
    argument.endStructure();
    return argument;
}

Q_DECLARE_METATYPE(UnitFileChange)

// The user manager's calls a timer needs, answering with the real signatures. It
// knows the units of one folder: what Reload found there is what it can enable,
// start and stop.
class FakeSystemdManager : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.systemd1.Manager")

public:
    explicit FakeSystemdManager(QString unitDirectory)
        : m_unitDirectory(std::move(unitDirectory))
    {
        qDBusRegisterMetaType<UnitFileChange>();
        qDBusRegisterMetaType<QList<UnitFileChange>>();
    }

    // Offers it on `bus` as the user manager, from a connection of its own.
    [[nodiscard]] bool serveOn(PrivateBus &bus, const QString &connectionName = u"systemd"_s)
    {
        QDBusConnection connection = bus.connect(connectionName);
        return PrivateBus::publish(
            connection, u"org.freedesktop.systemd1"_s, u"/org/freedesktop/systemd1"_s, this);
    }

    QStringList calls;
    // The method that fails, with its error.
    QString failing;
    QString failure = u"org.freedesktop.DBus.Error.AccessDenied"_s;
    QStringList loaded;
    QStringList running;

public slots:
    void Reload()
    {
        if (refused(u"Reload"_s))
            return;
        loaded = QDir(m_unitDirectory).entryList(QDir::Files);
    }

    // Answers (b carries_install_info, a(sss) changes).
    void EnableUnitFiles(const QStringList &files, bool runtime, bool force)
    {
        calls << u"EnableUnitFiles %1 %2 %3"_s.arg(
            files.join(u','), runtime ? u"runtime"_s : u"persistent"_s, force ? u"force"_s : u"keep"_s);
        if (refused())
            return;
        QList<UnitFileChange> changes;
        for (const QString &file : files)
            changes << UnitFileChange { u"symlink"_s, u"timers.target.wants/"_s + file, file };
        setDelayedReply(true);
        QDBusMessage reply = message().createReply();
        reply << true << QVariant::fromValue(changes);
        connection().send(reply);
    }

    QList<UnitFileChange> DisableUnitFiles(const QStringList &files, bool runtime)
    {
        calls << u"DisableUnitFiles %1 %2"_s.arg(files.join(u','), runtime ? u"runtime"_s : u"persistent"_s);
        refused();
        return {};
    }

    QDBusObjectPath RestartUnit(const QString &unit, const QString &mode)
    {
        return job(u"RestartUnit"_s, unit, mode);
    }
    QDBusObjectPath StopUnit(const QString &unit, const QString &mode)
    {
        return job(u"StopUnit"_s, unit, mode);
    }

private:
    bool refused(const QString &call = {})
    {
        if (!call.isEmpty())
            calls << call;
        const QString method = message().member();
        if (method != failing)
            return false;
        sendErrorReply(failure, method + u" refused"_s);
        return true;
    }

    QDBusObjectPath job(const QString &method, const QString &unit, const QString &mode)
    {
        calls << u"%1 %2 %3"_s.arg(method, unit, mode);
        if (refused())
            return {};
        if (!loaded.contains(unit)) {
            sendErrorReply(u"org.freedesktop.systemd1.NoSuchUnit"_s, u"Unit "_s + unit + u" not loaded."_s);
            return {};
        }
        running.removeAll(unit);
        if (method != u"StopUnit")
            running << unit;
        return QDBusObjectPath(u"/org/freedesktop/systemd1/job/1"_s);
    }

    QString m_unitDirectory;
};
