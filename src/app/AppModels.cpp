#include "app/AppModels.h"

#include "platform/qml/QmlServices.h"

#include <QTimer>
#include <algorithm>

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
    QTimer::singleShot(std::max(0, delayMs), this, [this] {
        if (m_models.reviewRequest)
            m_models.reviewRequest->requestReview();
    });
}
