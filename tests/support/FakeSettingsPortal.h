#pragma once

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QObject>
#include <QTest>

// The desktop's Settings portal as a fake on the private bus: it answers the
// reduced-motion key with `value`, as a portal of version 2 (ReadOne) or 1 (Read
// only, the value wrapped twice) does, and sends SettingChanged when told.
class FakeSettingsPortal : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")

public:
    enum class Version { One, Two };

    static inline const QString service = QStringLiteral("org.freedesktop.portal.Desktop");
    static inline const QString path = QStringLiteral("/org/freedesktop/portal/desktop");
    static inline const QString appearance = QStringLiteral("org.freedesktop.appearance");
    static inline const QString reducedMotion = QStringLiteral("reduced-motion");

    static QVariant wrapped(const QVariant &value) { return QVariant::fromValue(QDBusVariant(value)); }

    FakeSettingsPortal(Version version, QVariant value)
        : m_version(version)
        , m_value(std::move(value))
    {
    }

    int readOnes = 0;
    int reads = 0;
    // Who asked: on a shared session bus other tests' apps may ask too.
    QStringList readers;
    // Set: ReadOne and Read answer with this error instead of a value.
    QString error;

    void changeSetting(
        QDBusConnection connection, const QString &group, const QString &key, const QVariant &value)
    {
        QDBusMessage signal = QDBusMessage::createSignal(
            path, QStringLiteral("org.freedesktop.portal.Settings"), QStringLiteral("SettingChanged"));
        signal << group << key << wrapped(value);
        QVERIFY(connection.send(signal));
    }

public slots:
    QDBusVariant ReadOne(const QString &group, const QString &key)
    {
        ++readOnes;
        readers.append(message().service());
        if (m_version == Version::One) {
            sendErrorReply(QDBusError::UnknownMethod, QStringLiteral("No such method ReadOne"));
            return {};
        }
        return answer(group, key, m_value);
    }

    QDBusVariant Read(const QString &group, const QString &key)
    {
        ++reads;
        return answer(group, key, wrapped(m_value));
    }

private:
    QDBusVariant answer(const QString &group, const QString &key, const QVariant &value)
    {
        if (!error.isEmpty() || group != appearance || key != reducedMotion) {
            sendErrorReply(QStringLiteral("org.freedesktop.portal.Error.NotFound"),
                QStringLiteral("Requested setting not found"));
            return {};
        }
        return QDBusVariant(value);
    }

    Version m_version;
    QVariant m_value;
};
