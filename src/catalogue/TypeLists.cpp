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
void sortByTitle(QList<AudioStory *> &items)
{
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    QList<std::pair<QCollatorSortKey, AudioStory *>> keyed;
    keyed.reserve(items.size());
    for (AudioStory *item : std::as_const(items))
        keyed.append({ collator.sortKey(item->title()), item });
    std::stable_sort(keyed.begin(), keyed.end(),
        [](const auto &a, const auto &b) { return a.first.compare(b.first) < 0; });
    for (qsizetype i = 0; i < keyed.size(); ++i)
        items[i] = keyed.at(i).second;
}

} // namespace

TypeLists TypeLists::of(const QList<AudioStory *> &items)
{
    TypeLists lists;
    for (AudioStory *story : items) {
        const SubCategory *category = story->category();
        const Type *type = category ? category->type() : nullptr;
        if (!type)
            continue;
        if (type->name() == musicType)
            lists.music.append(story);
        else if (type->name() == meditationType)
            lists.meditation.append(story);
        else if (type->name() == storiesType)
            lists.stories.append(story);
    }
    // The three orders are independent, and collation is most of a large catalogue's
    // reading time: two of them are sorted beside this thread. Each sort has its own
    // collator; the items are only read.
    auto music = std::async(std::launch::async, [&lists] { sortByTitle(lists.music); });
    auto meditation = std::async(std::launch::async, [&lists] { sortByTitle(lists.meditation); });
    sortByTitle(lists.stories);
    music.get();
    meditation.get();
    return lists;
}
