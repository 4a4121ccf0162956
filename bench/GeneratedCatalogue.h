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

inline const std::array<const char *, typeCount> typeNames { "Stories", "Music", "Meditation" };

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

} // namespace GeneratedCatalogue
