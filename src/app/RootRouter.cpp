#include "app/RootRouter.h"

#include "platform/prefs/Preferences.h"
#include "remoteconfig/RemoteConfigManager.h"

#include <QTimer>

using namespace Qt::StringLiterals;

namespace Keys {
const QString hasFinishedOnboarding = u"hasFinishedOnboarding"_s;
const QString hasFinishedAccountDetailView = u"hasFinishedAccountDetailView"_s;
} // namespace Keys

RootRouter::RootRouter(
    Preferences &preferences, RemoteConfigManager &remoteConfig, Actions actions, QObject *parent)
    : QObject(parent)
    , m_preferences(preferences)
    , m_remoteConfig(remoteConfig)
    , m_actions(std::move(actions))
{
    m_route = route();
    connect(
        &m_remoteConfig, &RemoteConfigManager::showForceUpdateAlertChanged, this, &RootRouter::reevaluate);
    connect(&m_preferences, &Preferences::valueChanged, this, [this](const QString &key) {
        if (key == Keys::hasFinishedOnboarding || key == Keys::hasFinishedAccountDetailView)
            reevaluate();
    });
}

RootRouter::Route RootRouter::route() const
{
    if (m_remoteConfig.showForceUpdateAlert())
        return Route::ForceUpdate;
    if (m_preferences.boolean(Keys::hasFinishedAccountDetailView))
        return Route::Main;
    if (!m_preferences.boolean(Keys::hasFinishedOnboarding))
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
    m_preferences.setBool(Keys::hasFinishedOnboarding, true);
}

void RootRouter::finishAccountOnboarding()
{
    m_preferences.setBool(Keys::hasFinishedAccountDetailView, true);
}

void RootRouter::mainViewAppeared()
{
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
