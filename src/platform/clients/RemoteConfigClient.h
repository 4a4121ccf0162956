#pragma once

#include <QJsonObject>
#include <QObject>
#include <QString>
#include <chrono>
#include <functional>

class Clock;
class QNetworkAccessManager;

// The remote-configuration client: fetches the backend's configuration values,
// keeps them in a cache file with their fetch time (a fetch within the expiration
// is served from it), and makes them readable only once activated.
class RemoteConfigClient : public QObject {
    Q_OBJECT

public:
    // The largest configuration body read; a larger one fails the fetch.
    static constexpr qint64 maxConfigBytes = 1024 * 1024;

    struct Settings {
        // Empty: every fetch fails, as offline.
        QString configUrl;
        QString cacheFile;
    };
    // Empty error text: success.
    using Completion = std::function<void(bool succeeded, const QString &error)>;

    RemoteConfigClient(Settings settings, const Clock &clock, QObject *parent = nullptr);

    void fetch(std::chrono::seconds expiration, Completion done);
    void activate(std::function<void(const QString &error)> done);

    // Activated values; a key the service does not define reads as false / empty.
    [[nodiscard]] bool boolValue(const QString &key) const;
    [[nodiscard]] QString stringValue(const QString &key) const;

private:
    void finishFetch(const QJsonObject &values, Completion done);

    Settings m_settings;
    const Clock &m_clock;
    QNetworkAccessManager *m_network = nullptr;
    QJsonObject m_fetched;
    QJsonObject m_active;
};
