/*
 * Splits catalogue items into music, meditation and stories, each sorted by title. Names and
 * titles are first copied into parallel lists, an order of positions is worked out from those
 * texts alone, and only then are the positions turned back into items.
 */
#include "catalogue/TypeLists.h"

#include "catalogue/AudioStory.h"
#include "catalogue/SubCategory.h"
#include "catalogue/Type.h"

#include <QCollator>
#include <algorithm>
#include <future>

using namespace Qt::StringLiterals;

namespace {

const QString musicType = u"Music"_s;
const QString meditationType = u"Meditation"_s;
const QString storiesType = u"Stories"_s;

// Sort keys make a catalogue of thousands cheap to order.
void sortByTitle(QList<qsizetype> &positions, const QList<QString> &titles)
{
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    QList<std::pair<QCollatorSortKey, qsizetype>> keyed;
    keyed.reserve(positions.size());
    for (qsizetype position : std::as_const(positions))
        keyed.append({ collator.sortKey(titles.at(position)), position });
    // Only the keys are compared, so titles differing just in case tie and keep their incoming
    // order: "b", "A", "a" at 0, 1, 2 give 1, 2, 0.
    std::stable_sort(keyed.begin(), keyed.end(),
        [](const auto &a, const auto &b) { return a.first.compare(b.first) < 0; });
    for (qsizetype i = 0; i < keyed.size(); ++i)
        positions[i] = keyed.at(i).second;
}

QList<AudioStory *> at(const QList<qsizetype> &positions, const QList<AudioStory *> &items)
{
    QList<AudioStory *> picked;
    picked.reserve(positions.size());
    for (qsizetype position : positions)
        picked.append(items.at(position));
    return picked;
}

} // namespace

TypeLists::Order TypeLists::Order::of(const QList<QString> &typeNames, const QList<QString> &titles)
{
    Order order;
    order.itemCount = typeNames.size();
    for (qsizetype i = 0; i < typeNames.size(); ++i) {
        const QString &type = typeNames.at(i);
        // The match is exact, case included; an item with another type name, or none, lands in no
        // list.
        if (type == musicType)
            order.music.append(i);
        else if (type == meditationType)
            order.meditation.append(i);
        else if (type == storiesType)
            order.stories.append(i);
    }
    // The three orders are independent, and collation is most of a large catalogue's
    // reading time: two of them are sorted beside this thread. Each sort has its own
    // collator; the titles are only read.
    auto music = std::async(std::launch::async, [&order, &titles] { sortByTitle(order.music, titles); });
    auto meditation
        = std::async(std::launch::async, [&order, &titles] { sortByTitle(order.meditation, titles); });
    sortByTitle(order.stories, titles);
    // Both tasks write into `order` by reference, so they must end before it is returned; get()
    // also rethrows what a sort threw.
    music.get();
    meditation.get();
    return order;
}

// `items` must be in the same sequence as the names and titles given to of(), as positions index
// straight into it.
TypeLists TypeLists::Order::applyTo(const QList<AudioStory *> &items) const
{
    return { at(music, items), at(meditation, items), at(stories, items) };
}

TypeLists TypeLists::of(const QList<AudioStory *> &items)
{
    QList<QString> typeNames;
    QList<QString> titles;
    typeNames.reserve(items.size());
    titles.reserve(items.size());
    for (const AudioStory *story : items) {
        const SubCategory *category = story->category();
        const Type *type = category ? category->type() : nullptr;
        // An item without a type still gets an entry, keeping position i the same item in both
        // lists.
        typeNames.append(type ? type->name() : QString());
        titles.append(story->title());
    }
    return Order::of(typeNames, titles).applyTo(items);
}
