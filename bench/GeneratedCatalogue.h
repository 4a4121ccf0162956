/*
 * Builds a catalogue document as JSON text straight into a byte array, from fixed word lists and a
 * generator with a fixed seed, so one build gives the same bytes for the same size and address
 * base. The walk goes through types, categories and items and draws each item's title from the one
 * generator, so changing its order changes which item gets which title. The append helpers write a
 * key and its value without a comma; the caller places the separators.
 */
#pragma once

// What the benchmarks' generated catalogues are made of: 3 types x 10 categories
// and item titles with mixed case, accents and numbers, so that collation and
// search have real work.

#include <QByteArray>
#include <array>
#include <random>

namespace GeneratedCatalogue {

constexpr int typeCount = 3;
constexpr int categoriesPerType = 10;
constexpr int categoryCount = typeCount * categoriesPerType;

// The position is also the index into itemsPerType, where bench_catalogue_sync expects Stories,
// Music and Meditation at 0, 1 and 2. Its floor query matches these names literally and skips
// others, so a rename has to be made there too.
inline const std::array<const char *, typeCount> typeNames { "Stories", "Music", "Meditation" };

// Indexed by type * 10 + category, so each type owns ten titles in a row: "Breathing" is type 2,
// category 1, index 21. A list that is too short still compiles and leaves null pointers at the
// end.
inline const std::array<const char *, categoryCount> categoryTitles {
    // Stories
    "Bedtime Tales",
    "Nature Journeys",
    "Classic Fiction",
    "Travel Diaries",
    "Myths & Legends",
    "Cosy Mysteries",
    "Slow Histories",
    "Train Rides",
    "Seaside Escapes",
    "Night Walks",
    // Music
    "Rain Sounds",
    "Soft Piano",
    "Ambient Drones",
    "Ocean Waves",
    "Lo-fi Nights",
    "Forest Ambience",
    "Lullabies",
    "White Noise",
    "Strings at Dusk",
    "Binaural Beats",
    // Meditation
    "Body Scan",
    "Breathing",
    "Letting Go",
    "Gratitude",
    "Anxiety Relief",
    "Deep Relaxation",
    "Mindful Morning",
    "Self-Compassion",
    "Falling Asleep",
    "Calm Focus",
};

inline const std::array<const char *, 18> adjectives { "Quiet", "gentle", "Midnight", "Velvet", "silver",
    "Drifting", "Warm", "soft", "Endless", "Golden", "Misty", "Slow", "Élan of the", "Über", "Ancient",
    "Hushed", "Moonlit", "10-Minute" };
inline const std::array<const char *, 18> nouns { "Rain", "Waves", "Forest", "Lullaby", "Breeze", "Harbour",
    "Meadow", "Train", "Lanterns", "Snowfall", "Embers", "Tide", "Library", "Garden", "Owls", "Clouds",
    "Café", "Ströme" };
inline const std::array<const char *, 7> connectors { "over", "in", "at", "beneath", "along", "near", "by" };
inline const std::array<const char *, 14> places { "the Lake", "Kyoto", "Zürich", "the Old Mill", "Ærø",
    "Saint-Étienne", "Kraków", "the Fjörd", "Lighthouse Bay", "São Paulo", "Montréal", "the Valley",
    "Øresund", "Île de Ré" };

template <std::size_t N> const char *pick(const std::array<const char *, N> &words, std::mt19937 &random)
{
    return words[std::uniform_int_distribution<std::size_t>(0, N - 1)(random)];
}

// "Velvet Tide near Kyoto", sometimes with ", Part 3" or " (Vol. 12)"; UTF-8.
inline QByteArray title(std::mt19937 &random)
{
    // One draw per statement keeps the order of the draws fixed; within one long expression it
    // would be up to the compiler. The lists give 18 x 18 x 7 x 14 = 31752 titles before a suffix,
    // so large catalogues also hold equal titles.
    QByteArray text = pick(adjectives, random);
    text += ' ';
    text += pick(nouns, random);
    text += ' ';
    text += pick(connectors, random);
    text += ' ';
    text += pick(places, random);
    switch (std::uniform_int_distribution<int>(0, 9)(random)) {
    case 0:
        text += ", Part " + QByteArray::number(std::uniform_int_distribution<int>(1, 12)(random));
        break;
    case 1:
        text += " (Vol. " + QByteArray::number(std::uniform_int_distribution<int>(1, 40)(random)) + ')';
        break;
    default:
        break;
    }
    return text;
}

// Item ids are 16-bit in the store; larger catalogues reuse them.
constexpr int distinctItemIds = 30000;

inline void appendString(QByteArray &out, const char *key, const QByteArray &value)
{
    // Nothing generated here needs escaping.
    Q_ASSERT(!value.contains('"') && !value.contains('\\'));
    out += '"';
    out += key;
    out += "\":\"";
    out += value;
    out += '"';
}

inline void appendNumber(QByteArray &out, const char *key, qint64 value)
{
    out += '"';
    out += key;
    out += "\":";
    out += QByteArray::number(value);
}

// The backend's document: 3 types x 10 categories, `items` spread evenly over the
// categories (counted per type into `itemsPerType`). Half the items carry every
// optional key; the other half only the male recording, like music does. Every
// address starts with `urlBase` ("{{BASE_URL}}/media" for velmo-backend to fill in).
inline QByteArray document(int items, std::array<qsizetype, typeCount> &itemsPerType,
    const QByteArray &urlBase = "https://cdn.velmo.app")
{
    itemsPerType = {};
    QByteArray out;
    // An estimate that spares repeated reallocation; a longer address base only makes the array
    // grow. The cast comes first because 480 times five million items no longer fits an int.
    out.reserve(qsizetype(items) * 480 + 8192);
    std::mt19937 random(20261214u);

    out += R"({"status":true,"data":[)";
    for (int t = 0; t < typeCount; ++t) {
        if (t > 0)
            out += ',';
        out += '{';
        appendNumber(out, "type_id", t + 1);
        out += ',';
        appendString(out, "type_name", typeNames[t]);
        out += R"(,"categories":[)";
        for (int c = 0; c < categoriesPerType; ++c) {
            const int category = t * categoriesPerType + c;
            if (c > 0)
                out += ',';
            out += R"({"category":{)";
            appendNumber(out, "id", category + 1);
            out += ',';
            appendString(out, "title", categoryTitles[category]);
            out += ',';
            appendString(
                out, "image", urlBase + "/images/categories/" + QByteArray::number(category + 1) + ".jpg");
            out += ',';
            // Gives 0, 2, 4, 1, 3 and then the same again, so categories c and c + 5 tie.
            appendNumber(out, "rank", (c * 7) % 5); // ties on purpose: the order must stay stable
            out += R"(},"audio_stories":[)";
            // Item i belongs to category i % 30: category 12 takes 12, 42, 72 and so on. With
            // 10000 items the first ten categories hold 334 each and the others 333, which makes
            // 3340, 3330 and 3330 per type. A category whose number is not below items gets an
            // empty array.
            for (int i = category; i < items; i += categoryCount) {
                if (i != category)
                    out += ',';
                const QByteArray number = QByteArray::number(i);
                out += '{';
                // Runs from 1 to 30000 and starts again: item 30000 has id 1, like item 0. As
                // 30000 is a multiple of 30, items that share an id also share a category.
                appendNumber(out, "id", 1 + i % distinctItemIds);
                out += ',';
                appendString(out, "title", title(random));
                out += ',';
                appendString(out, "image", urlBase + "/images/audio/" + number + ".jpg");
                // Thirty is even, so i is odd or even as its category is: a whole category carries
                // either the full set of keys or the short one.
                if (i % 2 == 0) {
                    out += ',';
                    appendString(out, "male_file", number + "_male.mp3");
                    out += ',';
                    appendString(out, "female_file", number + "_female.mp3");
                    out += ',';
                    appendString(out, "male_duration", QByteArray::number(5 + i % 40) + " min");
                    out += ',';
                    appendString(out, "female_duration", QByteArray::number(6 + i % 40) + " min");
                    out += ',';
                    appendString(out, "male_audio_url", urlBase + "/audio/" + number + "_male.mp3");
                    out += ',';
                    appendString(out, "female_audio_url", urlBase + "/audio/" + number + "_female.mp3");
                } else {
                    out += ',';
                    appendString(out, "male_file", number + "_male.mp3");
                    out += ',';
                    appendString(out, "male_duration", QByteArray::number(5 + i % 40) + " min");
                    out += ',';
                    appendString(out, "male_audio_url", urlBase + "/audio/" + number + "_male.mp3");
                }
                out += ',';
                appendNumber(out, "sort_id", i);
                out += '}';
                ++itemsPerType[t];
            }
            out += "]}";
        }
        out += "]}";
    }
    out += "]}";
    return out;
}

} // namespace GeneratedCatalogue
