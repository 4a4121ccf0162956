#pragma once

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

// A D-Bus daemon of the test's own, even when a session bus exists: what a test
// registers never reaches a developer's desktop, and no real service (a portal that
// would really inhibit sleep) is started on demand, since the bus knows no services.
class PrivateBus {
public:
    PrivateBus()
    {
        using namespace Qt::StringLiterals;
        const QString daemon = QStandardPaths::findExecutable(u"dbus-daemon"_s);
        if (daemon.isEmpty()) {
            m_error = u"dbus-daemon is not installed"_s;
            return;
        }
        const QString config = m_folder.filePath(u"bus.conf"_s);
        QFile file(config);
        if (!file.open(QIODevice::WriteOnly)) {
            m_error = file.errorString();
            return;
        }
        file.write(R"(<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir=)"
            + m_folder.path().toUtf8() + R"(</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)");
        file.close();

        m_daemon.start(daemon, { u"--config-file="_s + config, u"--print-address"_s, u"--nofork"_s });
        while (m_daemon.waitForReadyRead(10'000) && !m_daemon.canReadLine()) { }
        m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
        if (m_address.isEmpty())
            m_error = u"dbus-daemon did not start: "_s + QString::fromUtf8(m_daemon.readAllStandardError());
    }

    ~PrivateBus()
    {
        for (const QString &name : std::as_const(m_connections))
            QDBusConnection::disconnectFromBus(name);
        m_daemon.terminate();
        m_daemon.waitForFinished();
    }

    PrivateBus(const PrivateBus &) = delete;
    PrivateBus &operator=(const PrivateBus &) = delete;

    // A bus for a test case, from its initTestCase: where none can run, the test
    // case is skipped (no dbus-daemon installed) or fails (the daemon did not
    // start), and the caller returns on the empty result.
    [[nodiscard]] static std::unique_ptr<PrivateBus> startForTestCase()
    {
        auto bus = std::make_unique<PrivateBus>();
        if (bus->isRunning())
            return bus;
        using namespace Qt::StringLiterals;
        if (QStandardPaths::findExecutable(u"dbus-daemon"_s).isEmpty())
            QTest::qSkip("dbus-daemon is not installed", __FILE__, __LINE__);
        else
            QTest::qFail(qPrintable(bus->error()), __FILE__, __LINE__);
        return nullptr;
    }

    [[nodiscard]] bool isRunning() const { return !m_address.isEmpty(); }
    [[nodiscard]] const QString &error() const { return m_error; }
    // For a process of its own: its DBUS_SESSION_BUS_ADDRESS.
    [[nodiscard]] const QString &address() const { return m_address; }

    // A new connection to this bus (each one its own client with its own names).
    QDBusConnection connect(const QString &name)
    {
        m_connections << name;
        return QDBusConnection::connectToBus(m_address, name);
    }

    void disconnect(const QString &name)
    {
        m_connections.removeAll(name);
        QDBusConnection::disconnectFromBus(name);
    }

    // Offers `object`'s slots at `path` under the well-known name `service`, as the
    // real service would; false when the path or the name is taken.
    [[nodiscard]] static bool publish(
        QDBusConnection &connection, const QString &service, const QString &path, QObject *object)
    {
        return connection.registerObject(path, object, QDBusConnection::ExportAllSlots)
            && connection.registerService(service);
    }

    // A new connection named `name` that serves `object` as `service` at `path`.
    QDBusConnection serve(const QString &name, const QString &service, const QString &path, QObject *object)
    {
        QDBusConnection connection = connect(name);
        if (!publish(connection, service, path, object))
            qFatal("cannot serve a fake %s", qPrintable(service));
        return connection;
    }

    // Everything the bus has routed to `connection` so far has been delivered.
    static void flush(const QDBusConnection &connection)
    {
        using namespace Qt::StringLiterals;
        const QDBusMessage getId = QDBusMessage::createMethodCall(
            u"org.freedesktop.DBus"_s, u"/org/freedesktop/DBus"_s, u"org.freedesktop.DBus"_s, u"GetId"_s);
        QDBusConnection(connection).call(getId, QDBus::BlockWithGui);
        QCoreApplication::processEvents();
    }

private:
    QTemporaryDir m_folder;
    QProcess m_daemon;
    QString m_address;
    QString m_error;
    QStringList m_connections;
};
