#pragma once

#include <QObject>
#include <QStringList>
#include <QVariantMap>

using namespace Qt::StringLiterals;

// Answers like a desktop notification server and keeps what it was asked to show.
class FakeNotificationServer : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    struct Shown {
        QString appName;
        QString appIcon;
        QString summary;
        QString body;
        QVariantMap hints;
    };
    QList<Shown> shown;

public slots:
    uint Notify(const QString &appName, uint replacesId, const QString &appIcon, const QString &summary,
        const QString &body, const QStringList &actions, const QVariantMap &hints, int expireTimeout)
    {
        Q_UNUSED(replacesId)
        Q_UNUSED(actions)
        Q_UNUSED(expireTimeout)
        shown.append({ appName, appIcon, summary, body, hints });
        return uint(shown.size());
    }
    QStringList GetCapabilities() { return { u"body"_s }; }
};
