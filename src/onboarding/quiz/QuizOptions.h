#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QVariantList>

// The quiz questions' options for the screens, each a map of `rawValue`, `title`
// (translated), `answer` (the stored English title) and `image`, in on-screen order.
class QuizOptions : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QVariantList first READ first CONSTANT)
    Q_PROPERTY(QVariantList second READ second CONSTANT)
    Q_PROPERTY(QVariantList third READ third CONSTANT)
    Q_PROPERTY(QVariantList fourth READ fourth CONSTANT)
    Q_PROPERTY(QVariantList fifth READ fifth CONSTANT)

public:
    using QObject::QObject;

    [[nodiscard]] static QVariantList first();
    [[nodiscard]] static QVariantList second();
    [[nodiscard]] static QVariantList third();
    [[nodiscard]] static QVariantList fourth();
    [[nodiscard]] static QVariantList fifth();
};
