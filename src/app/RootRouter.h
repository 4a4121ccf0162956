#pragma once

#include <QObject>
#include <QQmlEngine>
#include <functional>

class AppSettings;
class RemoteConfigManager;

// What fills the window, first match wins: the forced update, the main tabs once
// the account onboarding is finished, the introduction until it is finished, else
// the account onboarding. The screens call its actions; the decision stays here.
class RootRouter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The application owns the routing")
    Q_PROPERTY(Route route READ route NOTIFY routeChanged)

public:
    enum class Route { ForceUpdate, Main, Introduction, AccountOnboarding };
    Q_ENUM(Route)

    struct Actions {
        std::function<void()> logTutorialCompleted;
        std::function<void()> requestTracking;
        std::function<void()> deleteAccount;
    };

    RootRouter(
        AppSettings &settings, RemoteConfigManager &remoteConfig, Actions actions, QObject *parent = nullptr);

    [[nodiscard]] Route route() const;

    Q_INVOKABLE void finishIntroduction();
    Q_INVOKABLE void finishAccountOnboarding();
    // Every time the main screen appears the tracking prompt follows a second later.
    Q_INVOKABLE void mainViewAppeared();
    Q_INVOKABLE void deleteAccount();

signals:
    void routeChanged();

private:
    void reevaluate();

    AppSettings &m_settings;
    RemoteConfigManager &m_remoteConfig;
    Actions m_actions;
    Route m_route;
};
