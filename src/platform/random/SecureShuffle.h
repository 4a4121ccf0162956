#pragma once

#include <QList>
#include <QRandomGenerator>

// An unbiased Fisher–Yates shuffle driven by the system's secure random source
// (QRandomGenerator::bounded draws without modulo bias).
template <typename T>
void secureShuffle(QList<T> &items, QRandomGenerator *random = QRandomGenerator::system())
{
    for (qsizetype i = items.size() - 1; i > 0; --i) {
        const auto j = qsizetype(random->bounded(quint64(i) + 1));
        items.swapItemsAt(i, j);
    }
}
