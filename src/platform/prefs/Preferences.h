#pragma once

#include "platform/prefs/PreferencesFile.h"

#include <QObject>
#include <QStringList>
#include <QVariant>

// The platform's key-value preference store: typed values by key, read with the
// caller's default when absent, one change signal per key, kept in a private INI
// file that is rewritten atomically on every change (a killed process loses
// nothing it was told to keep).
class Preferences : public QObject {
    Q_OBJECT

public:
    enum class Type { Text, Bool, Int, Double, Data, TextList };
    Q_ENUM(Type)

    explicit Preferences(QString filePath, QObject *parent = nullptr);

    [[nodiscard]] const QString &filePath() const { return m_filePath; }

    [[nodiscard]] bool contains(const QString &key) const { return m_values.contains(key); }
    [[nodiscard]] QStringList keys() const { return m_values.keys(); }
    // The stored value as written (QString, bool, qint64, double, QByteArray or
    // QStringList); an invalid QVariant when absent.
    [[nodiscard]] QVariant value(const QString &key) const { return m_values.value(key); }
    [[nodiscard]] std::optional<Type> storedType(const QString &key) const;

    // Typed reads. Numbers convert among Int, Double and Bool like the platform's
    // store does; any other mismatch reads as the default.
    [[nodiscard]] QString string(const QString &key, const QString &defaultValue = {}) const;
    [[nodiscard]] bool boolean(const QString &key, bool defaultValue = false) const;
    [[nodiscard]] qint64 integer(const QString &key, qint64 defaultValue = 0) const;
    [[nodiscard]] double real(const QString &key, double defaultValue = 0) const;
    [[nodiscard]] QByteArray data(const QString &key, const QByteArray &defaultValue = {}) const;
    [[nodiscard]] QStringList stringList(const QString &key, const QStringList &defaultValue = {}) const;

    // Stores a value of one of the six types (int is kept as Int); false for any
    // other type. Writes through to the file.
    bool setValue(const QString &key, const QVariant &value);
    void setString(const QString &key, const QString &value) { setValue(key, value); }
    void setBool(const QString &key, bool value) { setValue(key, value); }
    void setInteger(const QString &key, qint64 value) { setValue(key, QVariant(qlonglong(value))); }
    void setDouble(const QString &key, double value) { setValue(key, value); }
    void setData(const QString &key, const QByteArray &value) { setValue(key, value); }
    void setStringList(const QString &key, const QStringList &value) { setValue(key, value); }
    void remove(const QString &key);

    // Holds the writes to disk of several changes back to one, made when it goes
    // out of scope (change signals still come one by one, at once).
    class DeferredWrite {
    public:
        explicit DeferredWrite(Preferences &preferences);
        ~DeferredWrite();
        DeferredWrite(const DeferredWrite &) = delete;
        DeferredWrite &operator=(const DeferredWrite &) = delete;

    private:
        Preferences &m_preferences;
    };

    // Why the last write to disk failed, empty after a successful one.
    [[nodiscard]] const QString &lastError() const { return m_lastError; }

signals:
    void valueChanged(const QString &key);

private:
    void save();

    QString m_filePath;
    int m_deferredWrites = 0;
    bool m_unwritten = false;
    PreferencesFile::Values m_values;
    QString m_lastError;
};
