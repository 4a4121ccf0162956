/*
 * Turns the two cache records into compact JSON objects and back, with one array of uuid texts per
 * list. Decoding parses the root object, then each array, and is all or nothing: one missing key
 * or bad element makes the whole record nullopt, so a caller never gets a partly filled one. The
 * keys in encode and decode must match, or records already written stop decoding.
 */
#include "catalogue/HomeFeedCache.h"

#include "catalogue/StoredUuid.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

QJsonArray toJson(const QList<QUuid> &ids)
{
    QJsonArray array;
    for (const QUuid &id : ids)
        array.append(StoredUuid::text(id));
    return array;
}

// Every element must be a UUID text, like the platform's decoder demands.
std::optional<QList<QUuid>> fromJson(const QJsonObject &object, QLatin1StringView key)
{
    const QJsonValue value = object.value(key);
    // A missing key reads as an undefined value and fails here too. An empty array passes and
    // gives an empty list, which is not the same as nullopt.
    if (!value.isArray())
        return std::nullopt;
    QList<QUuid> ids;
    for (const QJsonValue &element : value.toArray()) {
        const QUuid id = element.isString() ? QUuid::fromString(element.toString()) : QUuid();
        // fromString also takes the braced form, which is 38 characters long, so the length check
        // leaves only the bare 36-character text. Text that does not parse comes back as a null
        // uuid, and so does the all-zero one.
        if (id.isNull() || element.toString().size() != 36)
            return std::nullopt;
        ids.append(id);
    }
    return ids;
}

std::optional<QJsonObject> rootObject(const QByteArray &json)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    return document.object();
}

} // namespace

QByteArray CachedTrendingData::encode() const
{
    return QJsonDocument(QJsonObject { { QLatin1StringView("trendingStoryIDs"), toJson(trendingStoryIDs) } })
        .toJson(QJsonDocument::Compact);
}

std::optional<CachedTrendingData> CachedTrendingData::decode(const QByteArray &json)
{
    const auto root = rootObject(json);
    if (!root)
        return std::nullopt;
    auto ids = fromJson(*root, QLatin1StringView("trendingStoryIDs"));
    if (!ids)
        return std::nullopt;
    return CachedTrendingData { std::move(*ids) };
}

QByteArray CachedHomeCategories::encode() const
{
    return QJsonDocument(QJsonObject {
                             { QLatin1StringView("unWindMusicIDs"), toJson(unWindMusicIDs) },
                             { QLatin1StringView("feelAnxiousIDs"), toJson(feelAnxiousIDs) },
                             { QLatin1StringView("relaxStoriesIDs"), toJson(relaxStoriesIDs) },
                         })
        .toJson(QJsonDocument::Compact);
}

std::optional<CachedHomeCategories> CachedHomeCategories::decode(const QByteArray &json)
{
    const auto root = rootObject(json);
    if (!root)
        return std::nullopt;
    auto music = fromJson(*root, QLatin1StringView("unWindMusicIDs"));
    auto anxious = fromJson(*root, QLatin1StringView("feelAnxiousIDs"));
    auto stories = fromJson(*root, QLatin1StringView("relaxStoriesIDs"));
    if (!music || !anxious || !stories)
        return std::nullopt;
    return CachedHomeCategories { std::move(*music), std::move(*anxious), std::move(*stories) };
}
