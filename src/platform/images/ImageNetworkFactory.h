#pragma once

#include <QQmlNetworkAccessManagerFactory>
#include <QString>

// Gives each QML engine thread a network manager for remote artwork with a disk
// cache (ArtworkDiskCache) in the data directory's image cache folder; decoded pictures stay in Qt's
// in-memory pixmap cache. Install it with QQmlEngine::setNetworkAccessManagerFactory
// before the engine loads anything; it must outlive the engine.
class ImageNetworkFactory : public QQmlNetworkAccessManagerFactory {
public:
    static constexpr qint64 defaultMaximumCacheSize = 200 * 1024 * 1024;

    explicit ImageNetworkFactory(QString cacheDirectory, qint64 maximumCacheSize = defaultMaximumCacheSize);

    // Called by the engine, possibly on its loader threads.
    QNetworkAccessManager *create(QObject *parent) override;

    [[nodiscard]] const QString &cacheDirectory() const { return m_cacheDirectory; }

private:
    const QString m_cacheDirectory;
    const qint64 m_maximumCacheSize;
};
