/*
 * Chooses the screen from one remote flag and two saved ones, and signals only when the choice
 * differs from the last. The finish calls just write a setting; its change signal reaches
 * reevaluate(), which compares a fresh route() with m_route.
 */
#include "app/RootRouter.h"

#include "preferences/AppSettings.h"
#include "remoteconfig/RemoteConfigManager.h"

#include <QTimer>

using namespace Qt::StringLiterals;

RootRouter::RootRouter(
    AppSettings &settings, RemoteConfigManager &remoteConfig, Actions actions, QObject *parent)
    : QObject(parent)
    , m_settings(settings)
    , m_remoteConfig(remoteConfig)
    , m_actions(std::move(actions))
{
    // Set before the signals are connected, as reevaluate() compares against it and the member has
    // no initial value of its own.
    m_route = route();
    connect(
        &m_remoteConfig, &RemoteConfigManager::showForceUpdateAlertChanged, this, &RootRouter::reevaluate);
    connect(&m_settings, &AppSettings::hasFinishedOnboardingChanged, this, &RootRouter::reevaluate);
    connect(&m_settings, &AppSettings::hasFinishedAccountDetailViewChanged, this, &RootRouter::reevaluate);
}

RootRouter::Route RootRouter::route() const
{
    if (m_remoteConfig.showForceUpdateAlert())
        return Route::ForceUpdate;
    // Tested before the introduction flag, so a finished account view leads to Main even when
    // hasFinishedOnboarding is false.
    if (m_settings.hasFinishedAccountDetailView())
        return Route::Main;
    if (!m_settings.hasFinishedOnboarding())
        return Route::Introduction;
    return Route::AccountOnboarding;
}

void RootRouter::reevaluate()
{
    const Route next = route();
    if (next == m_route)
        return;
    m_route = next;
    emit routeChanged();
}

void RootRouter::finishIntroduction()
{
    if (m_actions.logTutorialCompleted)
        m_actions.logTutorialCompleted();
    m_settings.setHasFinishedOnboarding(true);
}

void RootRouter::finishAccountOnboarding()
{
    m_settings.setHasFinishedAccountDetailView(true);
}

void RootRouter::mainViewAppeared()
{
    // With this as context, the pending call is dropped if the router is destroyed within the
    // second.
    QTimer::singleShot(1000, this, [this] {
        if (m_actions.requestTracking)
            m_actions.requestTracking();
    });
}

void RootRouter::deleteAccount()
{
    if (m_actions.deleteAccount)
        m_actions.deleteAccount();
}
