#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <QVariant>

class Preferences;

// One persisted preference in QML, declared by key and default:
//     AppStorage { id: username; key: "username"; defaultValue: "" }
// Every declaration of one key shares one live value: writing `value` anywhere
// stores it and every other declaration of that key sees the change. The value is
// stored with the type of `defaultValue` (bool, int, double, string, string list,
// ArrayBuffer), or of the written value when there is no default.
class AppStorage : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QString key READ key WRITE setKey NOTIFY keyChanged REQUIRED)
    Q_PROPERTY(QVariant defaultValue READ defaultValue WRITE setDefaultValue NOTIFY defaultValueChanged)
    Q_PROPERTY(QVariant value READ value WRITE setValue RESET reset NOTIFY valueChanged)
    Q_PROPERTY(bool stored READ isStored NOTIFY valueChanged)

public:
    explicit AppStorage(QObject *parent = nullptr);

    [[nodiscard]] const QString &key() const { return m_key; }
    void setKey(const QString &key);
    [[nodiscard]] const QVariant &defaultValue() const { return m_defaultValue; }
    void setDefaultValue(const QVariant &value);
    [[nodiscard]] QVariant value() const;
    void setValue(const QVariant &value);
    // Removes the key, so the value reads as the default again.
    Q_INVOKABLE void reset();
    [[nodiscard]] bool isStored() const;

    // For use outside an engine (C++ tests); QML finds the engine's preferences.
    void setPreferences(Preferences *preferences);

    void classBegin() override { }
    void componentComplete() override;

signals:
    void keyChanged();
    void defaultValueChanged();
    void valueChanged();

private:
    [[nodiscard]] QVariant toStoredType(const QVariant &value) const;

    QPointer<Preferences> m_preferences;
    QString m_key;
    QVariant m_defaultValue;
};
