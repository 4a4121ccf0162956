#pragma once

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QObject>
#include <QStringList>
#include <QTimer>
#include <QVariantMap>

using namespace Qt::StringLiterals;

// Answers like a desktop notification server and keeps what it was asked to show.
// Like a real one it tells the connection that showed a notification what the
// listener did with it: at once (`closeAtOnce`) or when the test says.
class FakeNotificationServer : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    struct Shown {
        QString appName;
        QString appIcon;
        QString summary;
        QString body;
        QVariantMap hints;
        // Key, label, key, label...
        QStringList actions;
        uint id = 0;
        QDBusConnection sender { QString() };
        QString senderName;
    };
    QList<Shown> shown;
    // The listener dismisses each notification as soon as it is shown.
    bool closeAtOnce = false;

    // The listener chose `key` on the shown notification `index`; the server then
    // closes it, as servers do.
    void invoke(qsizetype index, const QString &key)
    {
        emitTo(shown.at(index), u"ActionInvoked"_s, { shown.at(index).id, key });
        close(index);
    }

    // The notification `index` went away (reason 2: dismissed by the listener).
    void close(qsizetype index)
    {
        emitTo(shown.at(index), u"NotificationClosed"_s, { shown.at(index).id, 2u });
    }

public slots:
    uint Notify(const QString &appName, uint replacesId, const QString &appIcon, const QString &summary,
        const QString &body, const QStringList &actions, const QVariantMap &hints, int expireTimeout)
    {
        Q_UNUSED(replacesId)
        Q_UNUSED(expireTimeout)
        const uint id = uint(shown.size()) + 1;
        shown.append(
            { appName, appIcon, summary, body, hints, actions, id, connection(), message().service() });
        if (closeAtOnce) {
            // After the reply, as a server's signal follows its answer.
            const qsizetype index = shown.size() - 1;
            QTimer::singleShot(0, this, [this, index] { close(index); });
        }
        return id;
    }
    QStringList GetCapabilities() { return { u"body"_s, u"actions"_s }; }

private:
    void emitTo(const Shown &notification, const QString &name, const QVariantList &arguments)
    {
        QDBusMessage signal = QDBusMessage::createTargetedSignal(notification.senderName,
            u"/org/freedesktop/Notifications"_s, u"org.freedesktop.Notifications"_s, name);
        signal.setArguments(arguments);
        QDBusConnection(notification.sender).send(signal);
    }
};
