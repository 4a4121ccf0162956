#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QQmlEngine>

class QDBusPendingCallWatcher;
class QDBusVariant;

// Whether the desktop asks applications for less motion: the freedesktop
// Settings portal's "reduced-motion" appearance key (1: reduce, 0: no
// preference), read once and followed while it changes. Without a portal, or
// with an answer that is not a number, there is no preference; nothing is logged,
// since most desktops have no such key yet.
class DesktopMotionPreference : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The application makes the desktop's motion preference")
    Q_PROPERTY(bool reduced READ reduced NOTIFY reducedChanged)

public:
    explicit DesktopMotionPreference(QDBusConnection sessionBus, QObject *parent = nullptr);

    [[nodiscard]] bool reduced() const { return m_reduced; }

signals:
    void reducedChanged();

private slots:
    void settingChanged(const QString &group, const QString &key, const QDBusVariant &value);

private:
    void read(const QString &method);
    void readFinished(QDBusPendingCallWatcher *watcher, const QString &method);
    void apply(const QVariant &value);

    QDBusConnection m_bus;
    bool m_reduced = false;
    // A change signalled while the first read was on its way is newer than its answer.
    bool m_changed = false;
};
