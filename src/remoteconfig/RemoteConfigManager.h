#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QString>

class RemoteConfigClient;

// Flags from the remote-configuration service; here the forced update. Fetched
// once per process, at creation.
class RemoteConfigManager : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The application makes the one remote-configuration model")
    Q_PROPERTY(bool isForceUpdateRequired READ isForceUpdateRequired NOTIFY valuesChanged)
    Q_PROPERTY(QString minimumAppVersion READ minimumAppVersion NOTIFY valuesChanged)
    Q_PROPERTY(bool showForceUpdateAlert READ showForceUpdateAlert NOTIFY showForceUpdateAlertChanged)

public:
    // Starts the fetch.
    RemoteConfigManager(RemoteConfigClient &client, QString installedVersion, QObject *parent = nullptr);

    [[nodiscard]] bool isForceUpdateRequired() const { return m_isForceUpdateRequired; }
    [[nodiscard]] const QString &minimumAppVersion() const { return m_minimumAppVersion; }
    [[nodiscard]] bool showForceUpdateAlert() const { return m_showForceUpdateAlert; }

    void applyRemoteValues();

    // Whether `installed` is older than `minimum`, comparing dotted numbers ("1.10"
    // is newer than "1.9", "2" equals "2.0"). An empty or unparsable minimum never
    // forces an update: a misconfigured service must not lock every listener out.
    [[nodiscard]] static bool isOlder(const QString &installed, const QString &minimum);

signals:
    void valuesChanged();
    void showForceUpdateAlertChanged();
    // After the fetch and activation ended, with their outcome.
    void loaded(bool succeeded);

private:
    void finish(bool succeeded);

    RemoteConfigClient &m_client;
    QString m_installedVersion;
    bool m_isForceUpdateRequired = true;
    QString m_minimumAppVersion = QStringLiteral("1.0");
    bool m_showForceUpdateAlert = false;
};
