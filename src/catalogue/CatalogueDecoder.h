#pragma once

#include "catalogue/CatalogueRecords.h"

#include <QByteArray>
#include <QString>
#include <variant>

// Why a document was refused: where in it (a key path such as
// "data[0].categories[2].audio_stories[5].sort_id", empty for the whole body) and what.
struct DecodingError {
    QString path;
    QString message;

    [[nodiscard]] QString toString() const;
    friend bool operator==(const DecodingError &, const DecodingError &) = default;
};

using DecodeResult = std::variant<HomeData, DecodingError>;

namespace CatalogueDecoder {

// Bodies larger than this are refused before parsing.
inline constexpr qsizetype maximumBodySize = qsizetype(64) * 1024 * 1024;

// The document itself nests 7 levels deep (root, data, type, categories, category,
// audio_stories, item); the margin leaves room for unknown keys while keeping hostile
// bodies from recursing without bound.
inline constexpr int maximumNestingDepth = 32;

// Strict decoding of one catalogue document: any error anywhere fails the whole
// document, so no partial catalogue ever reaches the store.
[[nodiscard]] DecodeResult decode(const QByteArray &body);

} // namespace CatalogueDecoder
