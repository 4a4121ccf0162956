#pragma once

#include <QList>
#include <QString>

class AudioStory;

// The stored catalogue's items of each type the screens list, each ascending by
// title under the locale's case-insensitive collation.
struct TypeLists {
    QList<AudioStory *> music;
    QList<AudioStory *> meditation;
    QList<AudioStory *> stories;

    // Which items go in each list and in what order, as positions into a list of
    // items: worked out from their types and titles alone, so it can be sorted
    // while the items are still being made.
    struct Order {
        QList<qsizetype> music;
        QList<qsizetype> meditation;
        QList<qsizetype> stories;
        // How many items the order was worked out for.
        qsizetype itemCount = 0;

        // The i-th item's type is `typeNames[i]` and its title `titles[i]`; items
        // of no listed type are left out, and equal titles keep their order.
        [[nodiscard]] static Order of(const QList<QString> &typeNames, const QList<QString> &titles);
        // The lists of `items`, which are the items the order was worked out for.
        [[nodiscard]] TypeLists applyTo(const QList<AudioStory *> &items) const;
    };

    // Sorts `items` into the lists. It reads each item's category and type, so it
    // runs on the thread of their context.
    [[nodiscard]] static TypeLists of(const QList<AudioStory *> &items);
};
