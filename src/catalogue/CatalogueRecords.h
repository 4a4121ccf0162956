#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

// The catalogue document as the backend sends it: plain records, decoded once and
// handed to the sync, which turns them into stored entities and keeps nothing else.

struct AudioStoryData {
    qint64 id = 0;
    QString title;
    QString image;
    std::optional<QString> maleFile;
    std::optional<QString> femaleFile;
    std::optional<QString> maleDuration;
    std::optional<QString> femaleDuration;
    std::optional<QString> maleAudioURL;
    std::optional<QString> femaleAudioURL;
    qint64 sortID = 0;

    friend bool operator==(const AudioStoryData &, const AudioStoryData &) = default;
};

struct CategoryDetailData {
    qint16 id = 0;
    QString title;
    QString image;
    qint64 rank = 0;

    friend bool operator==(const CategoryDetailData &, const CategoryDetailData &) = default;
};

struct CategoryData {
    CategoryDetailData category;
    std::vector<AudioStoryData> audio_stories;

    friend bool operator==(const CategoryData &, const CategoryData &) = default;
};

struct TypeData {
    qint64 type_id = 0;
    QString type_name;
    std::vector<CategoryData> categories;

    friend bool operator==(const TypeData &, const TypeData &) = default;
};

// How many records the store makes of a catalogue: its types, categories and items.
inline qsizetype recordCount(const std::vector<TypeData> &types)
{
    qsizetype records = 0;
    for (const TypeData &type : types) {
        records += 1 + qsizetype(type.categories.size());
        for (const CategoryData &category : type.categories)
            records += qsizetype(category.audio_stories.size());
    }
    return records;
}

struct HomeData {
    bool status = false;
    std::vector<TypeData> data;

    friend bool operator==(const HomeData &, const HomeData &) = default;
};
