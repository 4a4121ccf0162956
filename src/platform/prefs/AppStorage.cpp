/*
 * Binds one key of a Preferences store to a QML property. Writes are converted to the default's
 * type and handed to the store; valueChanged then comes back through the store's own signal, which
 * is how other objects on the same key and store hear of it. Reads keep no copy: value() asks the
 * store each time and falls back to m_defaultValue. Until a store is set, by setPreferences() or
 * componentComplete(), reads give the default and writes are dropped with a warning.
 */
#include "platform/prefs/AppStorage.h"

#include "platform/prefs/Preferences.h"
#include "platform/qml/QmlServices.h"

#include <QJSValue>
#include <QLoggingCategory>
#include <cmath>

Q_DECLARE_LOGGING_CATEGORY(lcPreferencesFile)

AppStorage::AppStorage(QObject *parent)
    : QObject(parent)
{
}

// The QML engine calls this after assigning the declared properties, so m_key is already filled in
// for the warning. A store set earlier through setPreferences() is kept.
void AppStorage::componentComplete()
{
    if (!m_preferences)
        setPreferences(QmlServices::find<Preferences>(this));
    if (!m_preferences)
        qCWarning(lcPreferencesFile) << "AppStorage" << m_key << "has no preferences to read";
}

void AppStorage::setPreferences(Preferences *preferences)
{
    if (m_preferences == preferences)
        return;
    if (m_preferences)
        disconnect(m_preferences, nullptr, this, nullptr);
    m_preferences = preferences;
    if (m_preferences) {
        // Passing `this` as context ends the connection with this object and lets the disconnect
        // above find it. The key is compared when the signal arrives, so setKey() needs no
        // reconnect.
        connect(m_preferences, &Preferences::valueChanged, this, [this](const QString &changed) {
            if (changed == m_key)
                emit valueChanged();
        });
    }
    emit valueChanged();
}

void AppStorage::setKey(const QString &key)
{
    if (m_key == key)
        return;
    m_key = key;
    emit keyChanged();
    emit valueChanged();
}

void AppStorage::setDefaultValue(const QVariant &value)
{
    // A JavaScript array can arrive wrapped in a QJSValue; unwrapping gives it the plain type that
    // the switches below work on.
    const QVariant plain = value.canConvert<QJSValue>() ? value.value<QJSValue>().toVariant() : value;
    // Variants of different numeric types can compare equal, as 1 and 1.0 do, yet the type decides
    // how values are stored, so a change of type alone counts as a change.
    if (m_defaultValue == plain && m_defaultValue.typeId() == plain.typeId())
        return;
    m_defaultValue = plain;
    emit defaultValueChanged();
    if (!isStored())
        emit valueChanged();
}

bool AppStorage::isStored() const
{
    return m_preferences && !m_key.isEmpty() && m_preferences->contains(m_key);
}

QVariant AppStorage::value() const
{
    if (!isStored())
        return m_defaultValue;
    const QVariant stored = m_preferences->value(m_key);
    if (!m_defaultValue.isValid())
        return stored;
    // Read with the declared type, like a typed declaration on the platform.
    switch (m_defaultValue.typeId()) {
    case QMetaType::Bool:
        return m_preferences->boolean(m_key, m_defaultValue.toBool());
    case QMetaType::Int:
    case QMetaType::LongLong:
        return QVariant(qlonglong(m_preferences->integer(m_key, m_defaultValue.toLongLong())));
    case QMetaType::Double:
        return m_preferences->real(m_key, m_defaultValue.toDouble());
    case QMetaType::QString:
        return m_preferences->string(m_key, m_defaultValue.toString());
    case QMetaType::QByteArray:
        return m_preferences->data(m_key, m_defaultValue.toByteArray());
    case QMetaType::QStringList:
    case QMetaType::QVariantList:
        return m_preferences->stringList(m_key, m_defaultValue.toStringList());
    default:
        return stored;
    }
}

QVariant AppStorage::toStoredType(const QVariant &value) const
{
    const QVariant plain = value.canConvert<QJSValue>() ? value.value<QJSValue>().toVariant() : value;
    const int type = m_defaultValue.isValid() ? m_defaultValue.typeId() : plain.typeId();
    switch (type) {
    case QMetaType::Bool:
        return plain.toBool();
    // With a default of 1, writing 2.6 stores the integer 3, which value() reads back through
    // integer().
    case QMetaType::Int:
    case QMetaType::LongLong:
        // JavaScript numbers are doubles; an Int preference keeps whole numbers.
        return QVariant(qlonglong(std::llround(plain.toDouble())));
    case QMetaType::Double:
        return plain.toDouble();
    case QMetaType::QString:
        return plain.toString();
    case QMetaType::QByteArray:
        return plain.toByteArray();
    case QMetaType::QStringList:
    case QMetaType::QVariantList:
        return plain.toStringList();
    default:
        return plain;
    }
}

void AppStorage::setValue(const QVariant &value)
{
    if (!m_preferences || m_key.isEmpty()) {
        qCWarning(lcPreferencesFile) << "AppStorage" << m_key << "cannot store without preferences";
        return;
    }
    m_preferences->setValue(m_key, toStoredType(value));
}

void AppStorage::reset()
{
    if (m_preferences && !m_key.isEmpty())
        m_preferences->remove(m_key);
}
