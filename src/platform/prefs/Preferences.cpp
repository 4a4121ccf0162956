/*
 * Keeps the preferences in memory in m_values, loaded once by the constructor, and writes the
 * whole map back through PreferencesFile after a change. The typed getters consult storedType()
 * first, so a mismatched type gives the caller's default and no forced conversion. setValue() and
 * remove() update the map, call save() and then emit valueChanged(), so a slot already reads the
 * new state. While a DeferredWrite lives, save() just marks the map as unwritten.
 */
#include "platform/prefs/Preferences.h"

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcPreferencesFile)

Preferences::Preferences(QString filePath, QObject *parent)
    : QObject(parent)
    , m_filePath(std::move(filePath))
    , m_values(PreferencesFile::read(m_filePath))
{
}

std::optional<Preferences::Type> Preferences::storedType(const QString &key) const
{
    const auto it = m_values.constFind(key);
    if (it == m_values.cend())
        return std::nullopt;
    switch (it->typeId()) {
    case QMetaType::QString:
        return Type::Text;
    case QMetaType::Bool:
        return Type::Bool;
    case QMetaType::Int:
    case QMetaType::LongLong:
        return Type::Int;
    case QMetaType::Double:
        return Type::Double;
    case QMetaType::QByteArray:
        return Type::Data;
    case QMetaType::QStringList:
        return Type::TextList;
    default:
        return std::nullopt;
    }
}

QString Preferences::string(const QString &key, const QString &defaultValue) const
{
    return storedType(key) == Type::Text ? m_values.value(key).toString() : defaultValue;
}

namespace {
bool isNumber(std::optional<Preferences::Type> type)
{
    return type == Preferences::Type::Int || type == Preferences::Type::Double
        || type == Preferences::Type::Bool;
}
} // namespace

bool Preferences::boolean(const QString &key, bool defaultValue) const
{
    const auto type = storedType(key);
    // Read as a double because going through an integer would turn 0.4 into 0, and so into false.
    if (type == Type::Double)
        return m_values.value(key).toDouble() != 0;
    return isNumber(type) ? m_values.value(key).toLongLong() != 0 : defaultValue;
}

qint64 Preferences::integer(const QString &key, qint64 defaultValue) const
{
    const auto type = storedType(key);
    if (type == Type::Double) {
        // The limits sit just inside the qint64 range of about ±9.22e18, so the cast below is
        // defined; it drops the fraction, 2.7 giving 2 and -2.7 giving -2. NaN fails both
        // comparisons, which is why the test is written negated.
        const double number = m_values.value(key).toDouble();
        // Out-of-range or NaN doubles have no integer to give.
        if (!(number >= -9.2e18 && number <= 9.2e18))
            return defaultValue;
        return qint64(number);
    }
    return isNumber(type) ? m_values.value(key).toLongLong() : defaultValue;
}

double Preferences::real(const QString &key, double defaultValue) const
{
    return isNumber(storedType(key)) ? m_values.value(key).toDouble() : defaultValue;
}

QByteArray Preferences::data(const QString &key, const QByteArray &defaultValue) const
{
    return storedType(key) == Type::Data ? m_values.value(key).toByteArray() : defaultValue;
}

QStringList Preferences::stringList(const QString &key, const QStringList &defaultValue) const
{
    return storedType(key) == Type::TextList ? m_values.value(key).toStringList() : defaultValue;
}

bool Preferences::setValue(const QString &key, const QVariant &value)
{
    if (!PreferencesFile::isStorable(value)) {
        qCWarning(lcPreferencesFile) << "cannot store a value of type" << value.typeName() << "under" << key;
        return false;
    }
    // Int is widened so that it matches what decodeValue() yields for an "int:" line; otherwise
    // the type check below would see a change after a reload.
    const QVariant stored = value.typeId() == QMetaType::Int ? QVariant(value.toLongLong()) : value;
    const auto it = m_values.constFind(key);
    // The types are compared too, since an Int 1 equals a Double 1.0 as a variant but is stored
    // differently. An unchanged value causes neither a write nor a signal.
    if (it != m_values.cend() && it->typeId() == stored.typeId() && *it == stored)
        return true;
    m_values.insert(key, stored);
    save();
    emit valueChanged(key);
    return true;
}

void Preferences::remove(const QString &key)
{
    if (m_values.remove(key) == 0)
        return;
    save();
    emit valueChanged(key);
}

Preferences::DeferredWrite::DeferredWrite(Preferences &preferences)
    : m_preferences(preferences)
{
    ++m_preferences.m_deferredWrites;
}

Preferences::DeferredWrite::~DeferredWrite()
{
    // Scopes may nest: with two alive, the inner one takes the count from 2 to 1 and writes
    // nothing, the outer one reaches 0 and writes once, if anything changed. The Preferences
    // object must outlive them.
    if (--m_preferences.m_deferredWrites == 0 && m_preferences.m_unwritten)
        m_preferences.save();
}

void Preferences::save()
{
    if (m_deferredWrites > 0) {
        m_unwritten = true;
        return;
    }
    m_unwritten = false;
    // write() sets the error only on failure, so the old text has to go first.
    m_lastError.clear();
    if (!PreferencesFile::write(m_filePath, m_values, &m_lastError))
        qCWarning(lcPreferencesFile) << "cannot write" << m_filePath << m_lastError;
}
