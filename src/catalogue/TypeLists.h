#pragma once

#include <QList>

class AudioStory;

// The stored catalogue's items of each type the screens list, each ascending by
// title under the locale's case-insensitive collation.
struct TypeLists {
    QList<AudioStory *> music;
    QList<AudioStory *> meditation;
    QList<AudioStory *> stories;

    // Sorts `items` into the lists; items of no listed type are left out. It reads
    // each item's category and type, so it runs on the thread of their context.
    [[nodiscard]] static TypeLists of(const QList<AudioStory *> &items);
};
