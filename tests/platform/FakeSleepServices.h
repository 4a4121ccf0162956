/*
 * Each fake is exported as a D-Bus object whose slots store the call's arguments in public fields,
 * so a test lets the client call and then reads those fields. They differ in how a lock ends. The
 * portal hands out a request object that counts its own closing, the login manager hands out one
 * end of a pipe and watches the other, and the screen saver deals in plain numeric cookies.
 */
#pragma once

// The services a sleep inhibitor asks, as fakes on a private bus: each answers the
// way the real service does and counts what it was asked.

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusUnixFileDescriptor>
#include <QObject>
#include <QTimer>
#include <QVariantMap>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

class FakePortalRequest : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Request")

public:
    // The counter stays with whoever passes it and must outlive this object; FakePortal passes its
    // own field and makes itself the parent.
    explicit FakePortalRequest(int *closes, QObject *parent)
        : QObject(parent)
        , m_closes(closes)
    {
    }

public slots:
    void Close() { ++*m_closes; }

private:
    int *m_closes;
};

class FakePortal : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Inhibit")

public:
    FakePortal(QDBusConnection connection, bool refuses)
        : m_connection(std::move(connection))
        , m_refuses(refuses)
    {
    }

    int inhibits = 0;
    int closes = 0;
    uint flags = 0;
    QVariantMap options;

public slots:
    QDBusObjectPath Inhibit(const QString &window, uint flags, const QVariantMap &options)
    {
        Q_UNUSED(window)
        ++inhibits;
        this->flags = flags;
        this->options = options;
        // Builds the path a client can predict before it calls: sender ":1.42" with handle_token
        // "t" ends in "1_42/t".
        const QString sender = message().service().mid(1).replace(u'.', u'_');
        const QDBusObjectPath handle(u"/org/freedesktop/portal/desktop/request/"_s + sender + u'/'
            + options.value(u"handle_token"_s).toString());
        if (m_refuses) {
            // Like a backend that cannot inhibit suspend: the answer comes after the reply.
            QTimer::singleShot(0, this, [this, handle] {
                QDBusMessage response = QDBusMessage::createSignal(
                    handle.path(), u"org.freedesktop.portal.Request"_s, u"Response"_s);
                response << uint(2) << QVariantMap();
                m_connection.send(response);
            });
        } else {
            // Exported before the handle is returned, so Close finds an object as soon as the
            // caller knows the path. A refused request gets none.
            m_connection.registerObject(
                handle.path(), new FakePortalRequest(&closes, this), QDBusConnection::ExportAllSlots);
        }
        return handle;
    }

private:
    QDBusConnection m_connection;
    bool m_refuses;
};

class FakeLogin : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.login1.Manager")

public:
    ~FakeLogin() override
    {
        for (int fd : std::as_const(m_readEnds))
            ::close(fd);
    }

    QStringList arguments;

    [[nodiscard]] int inhibits() const { return int(m_readEnds.size()); }

    // logind ends a lock when every copy of its descriptor is closed.
    [[nodiscard]] bool isReleased(int lock) const
    {
        // The zero timeout makes this a snapshot: an idle pipe with an open write end reports
        // nothing. The lock is the zero-based position among the successful calls.
        pollfd fd { m_readEnds.at(lock), POLLIN, 0 };
        if (::poll(&fd, 1, 0) != 1)
            return false;
        char byte;
        // Zero bytes means end of file; a byte written by the holder would not count as a release.
        return ::read(fd.fd, &byte, 1) == 0;
    }

public slots:
    QDBusUnixFileDescriptor Inhibit(
        const QString &what, const QString &who, const QString &why, const QString &mode)
    {
        arguments = { what, who, why, mode };
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0)
            return {};
        m_readEnds << fds[0];
        // The wrapper duplicates the descriptor, so the original is closed next; left open, it
        // would keep isReleased false for good.
        const QDBusUnixFileDescriptor lock(fds[1]); // a copy goes to the caller
        ::close(fds[1]);
        return lock;
    }

private:
    QList<int> m_readEnds;
};

class FakeScreenSaver : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")

public:
    QStringList arguments;
    QList<uint> cookies;
    QList<uint> released;

public slots:
    uint Inhibit(const QString &application, const QString &why)
    {
        arguments = { application, why };
        // Cookies run 40, 41, 42, so each call gets a distinct, nonzero one.
        cookies << 40 + uint(cookies.size());
        return cookies.last();
    }
    // Records the cookie unchecked, so repeated or unknown ones show up in the list.
    void UnInhibit(uint cookie) { released << cookie; }
};
