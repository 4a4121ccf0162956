#pragma once

#include <QList>
#include <QUuid>
#include <QtGlobal>
#include <span>

// The system's secure random source, drawn in bulk. One getrandom(2) call fills
// a whole buffer; Qt's system generator spends a CPU random instruction on every
// 64 bits, which under virtualisation costs about a microsecond each.
namespace SecureRandom {

// Fills `words` with secure random bits.
void fill(std::span<quint64> words);

// A value in [0, bound) from one 64-bit draw: the multiply-shift keeps the bias
// below bound / 2^64, far under anything a list of items can show.
inline quint64 below(quint64 word, quint64 bound)
{
    return quint64((unsigned __int128)word * bound >> 64);
}

// `count` new random (version 4) identities.
QList<QUuid> uuids(qsizetype count);

} // namespace SecureRandom
