#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QString>

// Which names the name step takes: trimmed of white space at both ends, and with
// at least one ASCII letter or digit somewhere, so a name of punctuation or of
// non-Latin letters alone is refused.
class AccountName : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // The name to store, or an empty string when `text` is refused.
    [[nodiscard]] static QString accepted(const QString &text);
    [[nodiscard]] Q_INVOKABLE QString acceptedName(const QString &text) const { return accepted(text); }
};
