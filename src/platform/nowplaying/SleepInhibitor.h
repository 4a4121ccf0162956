#pragma once

#include "platform/nowplaying/NowPlaying.h"

#include <QDBusConnection>
#include <QDBusObjectPath>
#include <QDBusUnixFileDescriptor>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <optional>

class QDBusPendingCallWatcher;

// Keeps the computer from suspending while a story plays: a sleep app that stops
// when the laptop sleeps is broken. The screen may still go dark. Asks, in order,
// the desktop portal (the desktop's own power policy, also from a sandbox),
// logind on the system bus, then the screen saver service (which also keeps the
// screen on, so it comes last). Every call is asynchronous.
class SleepInhibitor : public QObject {
    Q_OBJECT

public:
    enum class Method { Portal, Login, ScreenSaver };
    Q_ENUM(Method)

    SleepInhibitor(NowPlaying *nowPlaying, QDBusConnection sessionBus, QDBusConnection systemBus,
        QObject *parent = nullptr);
    ~SleepInhibitor() override;

    // The method that holds the inhibition now; none while not playing, while the
    // request is on its way, or when every method failed.
    [[nodiscard]] std::optional<Method> heldBy() const { return m_held; }

signals:
    void heldChanged();

private slots:
    void portalResponded(uint response, const QVariantMap &results);

private:
    void update();
    void tryFrom(int index);
    void requestFinished(QDBusPendingCallWatcher *watcher, Method method);
    void failed(Method method, const QString &reason);
    void release();
    void setHeld(std::optional<Method> held);
    void watchPortalRequest(const QDBusObjectPath &handle);
    void unwatchPortalRequest();

    QPointer<NowPlaying> m_nowPlaying;
    QDBusConnection m_sessionBus;
    QDBusConnection m_systemBus;

    bool m_wanted = false;
    std::optional<Method> m_pending;
    std::optional<Method> m_held;
    QStringList m_failures;

    int m_portalTokens = 0;
    QDBusObjectPath m_portalRequest;
    bool m_portalRefused = false;
    QDBusUnixFileDescriptor m_loginLock;
    uint m_screenSaverCookie = 0;
};
