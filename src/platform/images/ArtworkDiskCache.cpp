/*
 * Gives artwork metadata an expiry date before the base class stores it. New entries and later
 * metadata updates both pass through withLifetime, so an update does not drop the default
 * lifetime.
 */
#include "platform/images/ArtworkDiskCache.h"

#include <QDateTime>

ArtworkDiskCache::ArtworkDiskCache(QObject *parent)
    : QNetworkDiskCache(parent)
{
}

QNetworkCacheMetaData ArtworkDiskCache::withLifetime(QNetworkCacheMetaData metaData)
{
    // Empty metadata is passed on untouched; a date set on it would make it count as valid.
    if (metaData.isValid() && !metaData.expirationDate().isValid())
        metaData.setExpirationDate(QDateTime::currentDateTimeUtc().addDays(freshDays));
    return metaData;
}

QIODevice *ArtworkDiskCache::prepare(const QNetworkCacheMetaData &metaData)
{
    return QNetworkDiskCache::prepare(withLifetime(metaData));
}

void ArtworkDiskCache::updateMetaData(const QNetworkCacheMetaData &metaData)
{
    QNetworkDiskCache::updateMetaData(withLifetime(metaData));
}
