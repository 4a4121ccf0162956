/*
 * Connects each QML engine to its application models and forwards the screens' calls to them.
 * provide() must run before the engine first resolves the singleton, because create() only looks
 * up what was registered. The forwarding calls skip a model that was left null.
 */
#include "app/AppModels.h"

#include <QHash>
#include <QPointer>
#include <QTimer>
#include <algorithm>

namespace {

// Each engine's models, so that every test engine has its own and none is global.
QHash<const QQmlEngine *, QPointer<AppModels>> &providedModels()
{
    static QHash<const QQmlEngine *, QPointer<AppModels>> models;
    return models;
}

} // namespace

AppModels::AppModels(QObject *parent)
    : QObject(parent)
{
}

AppModels::AppModels(Models models, QObject *parent)
    : QObject(parent)
    , m_models(models)
{
}

void AppModels::provide(QQmlEngine *engine, AppModels *models)
{
    auto &provided = providedModels();
    // The cleanup is connected only for a new key; providing again just replaces the models.
    // Without the removal, a later engine at the same address could find the old entry.
    if (!provided.contains(engine))
        QObject::connect(engine, &QObject::destroyed, [engine] { providedModels().remove(engine); });
    provided.insert(engine, models);
}

AppModels *AppModels::create(QQmlEngine *engine, QJSEngine *)
{
    // Null both for an engine never registered and for models since destroyed, as the map holds
    // QPointers.
    AppModels *models = providedModels().value(engine);
    if (!models) {
        // A screen without the application has nothing true to show.
        qCritical("App: no application models were provided to this engine");
        return nullptr;
    }
    // Keeps the QML engine from deleting an object it does not own.
    QJSEngine::setObjectOwnership(models, QJSEngine::CppOwnership);
    return models;
}

void AppModels::requestDailyPick()
{
    // A second request before the first was shown is the same request.
    if (m_dailyPickRequested)
        return;
    // Set before the signal, so a handler reads the new value and may call dailyPickOpened() at
    // once.
    m_dailyPickRequested = true;
    emit dailyPickRequestedChanged();
}

void AppModels::dailyPickOpened()
{
    if (!m_dailyPickRequested)
        return;
    m_dailyPickRequested = false;
    emit dailyPickRequestedChanged();
}

void AppModels::logEvent(const QString &caseName) const
{
    const std::optional<AnalyticsEvent> event = AnalyticsEvent::withoutValue(caseName);
    if (!event) {
        qWarning() << "no analytics event is named" << caseName;
        return;
    }
    if (m_models.analytics)
        m_models.analytics->logEvent(*event);
}

void AppModels::logShareStreak(int streakCount) const
{
    if (m_models.analytics)
        m_models.analytics->logEvent(AnalyticsEvent::shareStreack(streakCount));
}

void AppModels::logAccountDetailUserName(const QString &name) const
{
    if (m_models.analytics)
        m_models.analytics->logEvent(AnalyticsEvent::accountDetailUserName(name));
}

void AppModels::requestStoreReview(int delayMs)
{
    // A negative delay counts as 0. The timer is bound to this object, so it does not fire after
    // the models are gone.
    QTimer::singleShot(std::max(0, delayMs), this, [this] {
        if (m_models.reviewRequest)
            m_models.reviewRequest->requestReview();
    });
}
