// Feeds arbitrary bytes to the catalogue decoder. Built as a libFuzzer target with
// VELMO_BUILD_FUZZERS, and into the corpus replay that every test run executes.

#include "catalogue/CatalogueDecoder.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray body = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const DecodeResult first = CatalogueDecoder::decode(body);
    // A refusal must say why: the sync logs this text as its only clue.
    if (const auto *error = std::get_if<DecodingError>(&first); error && error->message.isEmpty()) {
        std::fputs("decoding error without a message\n", stderr);
        std::abort();
    }
    // Decoding keeps no state between documents.
    if (!(CatalogueDecoder::decode(body) == first)) {
        std::fputs("two decodes of one body differ\n", stderr);
        std::abort();
    }
    return 0;
}
