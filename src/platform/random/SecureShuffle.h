#pragma once

#include "platform/random/SecureRandom.h"

#include <QList>
#include <vector>

// A Fisher–Yates shuffle driven by the system's secure random source, with every
// draw fetched in one go.
template <typename T> void secureShuffle(QList<T> &items)
{
    if (items.size() < 2)
        return;
    std::vector<quint64> words(size_t(items.size() - 1));
    SecureRandom::fill(words);
    for (qsizetype i = items.size() - 1; i > 0; --i) {
        const auto j = qsizetype(SecureRandom::below(words[size_t(i - 1)], quint64(i) + 1));
        items.swapItemsAt(i, j);
    }
}
