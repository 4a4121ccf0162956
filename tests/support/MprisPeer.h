#pragma once

#include "platform/nowplaying/MprisService.h"
#include "support/PrivateBus.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusVariant>
#include <QObject>

// What the desktop sees of the player: another client of the bus that calls the
// player's MPRIS object, reads its properties and keeps the positions it announces
// with Seeked.
class MprisPeer : public QObject {
    Q_OBJECT

public:
    explicit MprisPeer(QDBusConnection connection)
        : m_connection(std::move(connection))
    {
        using namespace Qt::StringLiterals;
        m_connection.connect(MprisService::serviceName, MprisService::objectPath,
            u"org.mpris.MediaPlayer2.Player"_s, u"Seeked"_s, this, SLOT(seeked(qlonglong)));
    }

    QDBusMessage call(const QString &interface, const QString &method, const QVariantList &arguments = {})
    {
        QDBusMessage message = QDBusMessage::createMethodCall(
            MprisService::serviceName, MprisService::objectPath, interface, method);
        message.setArguments(arguments);
        // The service answers from this thread, so the wait must keep events flowing.
        return m_connection.call(message, QDBus::BlockWithGui);
    }

    // The property's value as the desktop reads it (a dictionary as a map); none
    // when the player refuses.
    QVariant property(const QString &interface, const QString &name)
    {
        using namespace Qt::StringLiterals;
        const QDBusMessage reply = call(u"org.freedesktop.DBus.Properties"_s, u"Get"_s, { interface, name });
        if (reply.type() != QDBusMessage::ReplyMessage)
            return {};
        return unwrap(reply.arguments().value(0).value<QDBusVariant>().variant());
    }

    // Everything the bus has routed to this client so far has been delivered.
    void flush() { PrivateBus::flush(m_connection); }

    [[nodiscard]] QDBusConnection &connection() { return m_connection; }

    QList<qlonglong> seeks;

protected:
    static QVariant unwrap(const QVariant &value)
    {
        if (value.metaType() == QMetaType::fromType<QDBusArgument>())
            return qdbus_cast<QVariantMap>(value.value<QDBusArgument>());
        return value;
    }

private slots:
    void seeked(qlonglong position) { seeks << position; }

private:
    QDBusConnection m_connection;
};
