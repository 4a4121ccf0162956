/*
 * Builds a separate manager and cache object on each call, with the same directory and size limit.
 * Both settings are const, so calls from several threads share no changing state in the factory.
 */
#include "platform/images/ImageNetworkFactory.h"

#include "platform/images/ArtworkDiskCache.h"
#include "platform/images/ImageNetworkAccessManager.h"

ImageNetworkFactory::ImageNetworkFactory(QString cacheDirectory, qint64 maximumCacheSize)
    : m_cacheDirectory(std::move(cacheDirectory))
    , m_maximumCacheSize(maximumCacheSize)
{
}

QNetworkAccessManager *ImageNetworkFactory::create(QObject *parent)
{
    auto *manager = new ImageNetworkAccessManager(parent);
    // The manager owns the cache, so the two are destroyed together.
    auto *cache = new ArtworkDiskCache(manager);
    cache->setCacheDirectory(m_cacheDirectory);
    cache->setMaximumCacheSize(m_maximumCacheSize);
    manager->setCache(cache);
    return manager;
}
