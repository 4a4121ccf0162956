#pragma once

#include <QObject>
#include <QQmlEngine>

// QML elements cannot take constructor arguments, so the composition root hands
// its services to each engine, and elements created by that engine look them up
// there: no process-wide instance, and each test engine gets its own.
namespace QmlServices {

template <typename T> QByteArray propertyName()
{
    return QByteArrayLiteral("_velmo_service_") + T::staticMetaObject.className();
}

template <typename T> void provide(QQmlEngine *engine, T *service)
{
    engine->setProperty(propertyName<T>().constData(), QVariant::fromValue(static_cast<QObject *>(service)));
}

template <typename T> T *find(const QObject *qmlObject)
{
    const QQmlEngine *engine = qmlEngine(qmlObject);
    if (!engine)
        return nullptr;
    return qobject_cast<T *>(engine->property(propertyName<T>().constData()).template value<QObject *>());
}

} // namespace QmlServices
