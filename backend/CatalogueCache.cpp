/*
 * Reads the catalogue file for each request and reuses a kept answer if the bytes and the base URL
 * both match. Otherwise it builds a new answer and stores it; failures are returned but not kept.
 * The mutex guards m_file and m_kept, which must change together.
 */
#include "CatalogueCache.h"

#include "Gzip.h"

#include <algorithm>

const QByteArray &CatalogueCache::Answer::gzip() const
{
    std::call_once(m_gzipOnce, [this] { m_gzip = Gzip::compress(identity); });
    return m_gzip;
}

CatalogueCache::CatalogueCache(const ContentFolder &content)
    : m_content(content)
{
}

std::shared_ptr<const CatalogueCache::Answer> CatalogueCache::answer(const QString &baseUrl)
{
    ContentFolder::Document file = m_content.catalogueFileBytes();
    if (!file.isValid())
        return std::make_shared<const Answer>(QByteArray(), file.error);
    {
        const std::lock_guard lock(m_mutex);
        if (file.body == m_file) {
            const auto kept = std::find_if(
                m_kept.begin(), m_kept.end(), [&](const Kept &entry) { return entry.baseUrl == baseUrl; });
            if (kept != m_kept.end())
                return kept->answer;
        }
    }

    // Made outside the lock: a request for a kept answer need not wait for this one.
    const ContentFolder::Document document = m_content.catalogueFrom(file.body, baseUrl);
    if (!document.isValid())
        return std::make_shared<const Answer>(QByteArray(), document.error);
    auto made = std::make_shared<const Answer>(document.body, QString());

    const std::lock_guard lock(m_mutex);
    // Another thread may have replaced the file's bytes meanwhile, so this is compared again under
    // the lock.
    if (file.body != m_file) {
        m_file = std::move(file.body);
        m_kept.clear();
    }
    // Two threads can make the same answer at once; removing the earlier entry keeps one per base
    // URL.
    std::erase_if(m_kept, [&](const Kept &entry) { return entry.baseUrl == baseUrl; });
    m_kept.push_back({ baseUrl, made });
    if (m_kept.size() > keptBaseUrls)
        m_kept.pop_front();
    return made;
}
