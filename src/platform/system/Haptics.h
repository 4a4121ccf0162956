#pragma once

#include <QObject>
#include <QQmlEngine>

// Impact feedback: a desktop has no motor, so it is a debug line; a phone backend
// can vibrate here.
class Haptics : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // "light", "medium", "heavy".
    Q_INVOKABLE void impactOccurred(const QString &style = QStringLiteral("medium"));
};
