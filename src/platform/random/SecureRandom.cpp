/*
 * Draws random 64-bit words from the kernel in bulk, with Qt's system generator as the fallback,
 * and builds UUIDs from them.
 */
#include "platform/random/SecureRandom.h"

#include <QRandomGenerator>
#include <cerrno>
#include <cstring>
#include <sys/random.h>
#include <vector>

namespace SecureRandom {

void fill(std::span<quint64> words)
{
    auto *bytes = reinterpret_cast<char *>(words.data());
    size_t remaining = words.size_bytes();
    while (remaining > 0) {
        const ssize_t got = getrandom(bytes, remaining, 0);
        if (got < 0) {
            // A signal interrupted the call before it delivered anything, so the same request is
            // repeated.
            if (errno == EINTR)
                continue;
            // No getrandom (an old kernel or a sandbox): Qt's system source.
            const qsizetype done = qsizetype(words.size_bytes() - remaining) / qsizetype(sizeof(quint64));
            // Restarts at the last whole word: if 20 of 32 bytes were filled, done is 2 and words
            // 2 and 3 are drawn afresh.
            const std::span<quint64> rest = words.subspan(size_t(done));
            QRandomGenerator::system()->fillRange(rest.data(), qsizetype(rest.size()));
            return;
        }
        bytes += got;
        remaining -= size_t(got);
    }
}

QList<QUuid> uuids(qsizetype count)
{
    std::vector<quint64> words(size_t(count) * 2);
    fill(words);
    QList<QUuid> made;
    made.reserve(count);
    for (qsizetype i = 0; i < count; ++i) {
        unsigned char bytes[16];
        std::memcpy(bytes, &words[size_t(i) * 2], sizeof bytes);
        // Six of the 128 bits are fixed here: a byte 6 of 0xAB becomes 0x4B, a byte 8 of 0xFF
        // becomes 0xBF.
        bytes[6] = (bytes[6] & 0x0F) | 0x40; // version 4: random
        bytes[8] = (bytes[8] & 0x3F) | 0x80; // the RFC 4122 variant
        made.append(QUuid::fromRfc4122(QByteArrayView(bytes, sizeof bytes)));
    }
    return made;
}

} // namespace SecureRandom
