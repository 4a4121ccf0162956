#pragma once

#include <QByteArray>
#include <QList>
#include <QUuid>
#include <optional>

// The two small JSON records that let the home feed look the same from launch to
// launch within a catalogue week: items are named by their uuid, written as the
// canonical upper-case text.
struct CachedTrendingData {
    QList<QUuid> trendingStoryIDs;

    [[nodiscard]] QByteArray encode() const;
    [[nodiscard]] static std::optional<CachedTrendingData> decode(const QByteArray &json);
};

struct CachedHomeCategories {
    QList<QUuid> unWindMusicIDs;
    QList<QUuid> feelAnxiousIDs;
    QList<QUuid> relaxStoriesIDs;

    [[nodiscard]] QByteArray encode() const;
    [[nodiscard]] static std::optional<CachedHomeCategories> decode(const QByteArray &json);
};
