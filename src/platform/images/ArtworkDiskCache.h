#pragma once

#include <QNetworkDiskCache>

// The disk cache of remote artwork. A picture whose server says nothing about its
// lifetime is kept fresh for `freshDays` days: artwork at one URL does not change,
// and without this every load would ask the server again. A lifetime the server
// gives (Expires, max-age) is kept as it is.
class ArtworkDiskCache : public QNetworkDiskCache {
    Q_OBJECT

public:
    static constexpr int freshDays = 30;

    explicit ArtworkDiskCache(QObject *parent = nullptr);

    QIODevice *prepare(const QNetworkCacheMetaData &metaData) override;
    void updateMetaData(const QNetworkCacheMetaData &metaData) override;

    // The metadata with the default lifetime filled in.
    [[nodiscard]] static QNetworkCacheMetaData withLifetime(QNetworkCacheMetaData metaData);
};
