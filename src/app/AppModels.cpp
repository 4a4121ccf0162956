#include "AppModels.h"

#include "platform/qml/QmlServices.h"

AppModels::AppModels(QObject *parent)
    : QObject(parent)
{
}

AppModels::AppModels(Models models, QObject *parent)
    : QObject(parent)
    , m_models(models)
{
}

AppModels *AppModels::create(QQmlEngine *engine, QJSEngine *)
{
    const QVariant provided = engine->property(QmlServices::propertyName<AppModels>().constData());
    if (auto *models = qobject_cast<AppModels *>(provided.value<QObject *>())) {
        QJSEngine::setObjectOwnership(models, QJSEngine::CppOwnership);
        return models;
    }
    return new AppModels(nullptr); // owned by the engine
}

void AppModels::logEvent(AnalyticsEvent::Kind kind) const
{
    if (m_models.analytics)
        m_models.analytics->logEvent(AnalyticsEvent(kind));
}

void AppModels::logShareStreak(int streakCount) const
{
    if (m_models.analytics)
        m_models.analytics->logEvent(AnalyticsEvent::shareStreack(streakCount));
}
