#include "catalogue/HomeFeed.h"

#include "catalogue/AudioStory.h"
#include "catalogue/HomeFeedCache.h"
#include "platform/calendar/Clock.h"
#include "platform/console/Console.h"
#include "platform/prefs/Preferences.h"
#include "platform/random/SecureShuffle.h"
#include "platform/store/CoreDataManager.h"
#include "preferences/AppSettings.h"

#include <QThread>
#include <QTimer>
#include <algorithm>

using namespace Qt::StringLiterals;

// Each rotation pairs a log name with pointers to its own getters and setters, so dailyPick can
// serve the three types with one body. Mixing up a pair would make two types share a position or a
// date.
const HomeFeed::DailyRotation HomeFeed::musicRotation { "lastMusicIndex"_L1, &AppSettings::lastMusicIndex,
    &AppSettings::setLastMusicIndex, &AppSettings::lastMusicDate, &AppSettings::setLastMusicDate };
const HomeFeed::DailyRotation HomeFeed::meditationRotation { "lastMeditateIndex"_L1,
    &AppSettings::lastMeditateIndex, &AppSettings::setLastMeditateIndex, &AppSettings::lastMeditateDate,
    &AppSettings::setLastMeditateDate };
const HomeFeed::DailyRotation HomeFeed::storyRotation { "lastStoryIndex"_L1, &AppSettings::lastStoryIndex,
    &AppSettings::setLastStoryIndex, &AppSettings::lastStoryDate, &AppSettings::setLastStoryDate };

namespace {

// The list is taken by value, so shuffling leaves the caller's title order alone. A count beyond
// the size gives the whole list: 6 from 4 items returns 4.
QList<AudioStory *> shuffledPrefix(QList<AudioStory *> items, qsizetype count)
{
    secureShuffle(items);
    return items.first(std::min(count, items.size()));
}

QList<QUuid> uuidsOf(const QList<AudioStory *> &items)
{
    QList<QUuid> ids;
    for (const AudioStory *item : items) {
        // An item without a uuid could not be told apart from others like it when restoring, so it
        // is left out of the saved ids.
        if (!item->uuid().isNull())
            ids.append(item->uuid());
    }
    return ids;
}

// For each id in order, the first item with that uuid; ids without a match are
// skipped. The few ids are looked up, not the thousands of items hashed.
QList<AudioStory *> itemsWithIds(const QList<QUuid> &ids, const QList<AudioStory *> &source)
{
    QHash<QUuid, AudioStory *> found;
    found.reserve(ids.size());
    for (const QUuid &id : ids)
        found.insert(id, nullptr);
    qsizetype missing = found.size();
    for (AudioStory *item : source) {
        if (missing == 0)
            break;
        const auto wanted = found.find(item->uuid());
        if (wanted != found.end() && !wanted.value()) {
            wanted.value() = item;
            --missing;
        }
    }
    QList<AudioStory *> items;
    for (const QUuid &id : ids) {
        if (AudioStory *item = found.value(id))
            items.append(item);
    }
    return items;
}

} // namespace

HomeFeed::HomeFeed(
    ObjectContext &context, AppSettings &settings, const Clock &clock, Calendar calendar, QObject *parent)
    : QObject(parent)
    , unWindMusic(this)
    , feelAnxious(this)
    , relaxStories(this)
    , dailyPicks(this)
    , trendingStories(this)
    , sleepStories(this)
    , sleepMusic(this)
    , sleepMeditation(this)
    , m_context(context)
    , m_settings(settings)
    , m_clock(clock)
    , m_calendar(std::move(calendar))
{
}

void HomeFeed::markFetched()
{
    if (m_didJustFetchTrendingData)
        return;
    m_didJustFetchTrendingData = true;
    emit didJustFetchTrendingDataChanged();
}

HomeFeed::~HomeFeed()
{
    if (m_reading.joinable())
        m_reading.join();
}

TypeLists HomeFeed::loadTypeLists() const
{
    CoreDataManager manager(m_context, AudioStory::description());
    manager.fetchEntities();
    return TypeLists::of(manager.itemsAs<AudioStory>());
}

void HomeFeed::rebuild()
{
    rebuildFrom(loadTypeLists());
}

void HomeFeed::rebuildBesideTheMainThread(std::function<void()> finished)
{
    const quint64 rebuild = ++m_rebuilds;
    if (m_reading.joinable())
        m_reading.join();
    // The outcome comes back queued: this object outlives the thread (its
    // destructor waits for it), and a posted call dies with its receiver.
    m_reading = std::thread([this, rebuild, storePath = m_context.connection().path(), receiver = thread(),
                                finished = std::move(finished)]() mutable {
        CatalogueReading::Outcome reading = CatalogueReading::run(storePath, receiver);
        QMetaObject::invokeMethod(
            this,
            [this, rebuild, reading = std::move(reading), finished = std::move(finished)]() mutable {
                takeReading(rebuild, std::move(reading));
                if (finished)
                    finished();
            },
            Qt::QueuedConnection);
    });
}

void HomeFeed::takeReading(quint64 rebuild, CatalogueReading::Outcome reading)
{
    // A later rebuild or clear has the say; the read objects go with the outcome.
    if (rebuild != m_rebuilds)
        return;
    if (reading.read && m_context.adopt(*reading.objects)) {
        apply(std::move(reading.lists));
        return;
    }
    // Not read there, or this context made objects of those rows meanwhile (a
    // screen asked for them): they are read here, and a failure is told as always.
    apply(loadTypeLists());
}

void HomeFeed::rebuildFrom(TypeLists lists)
{
    ++m_rebuilds;
    QTimer::singleShot(0, this, [this, lists = std::move(lists)]() mutable { apply(std::move(lists)); });
}

void HomeFeed::apply(TypeLists lists)
{
    {
        // The picks and the caches change several keys: one write to disk for them all.
        const Preferences::DeferredWrite oneWrite(m_settings.preferences());
        sleepStories.setItems(lists.stories);
        sleepMusic.setItems(lists.music);
        sleepMeditation.setItems(lists.meditation);

        // One day for the three picks (and one date formatter made, not three).
        const QString today = m_calendar.dayText(m_clock.now());
        QList<AudioStory *> picks;
        for (AudioStory *pick : { dailyPick(sleepMusic.items(), musicRotation, today),
                 dailyPick(sleepMeditation.items(), meditationRotation, today),
                 dailyPick(sleepStories.items(), storyRotation, today) }) {
            if (pick)
                picks.append(pick);
        }
        dailyPicks.setItems(std::move(picks));

        if (m_didJustFetchTrendingData)
            drawNewSelections();
        else
            restoreSelections();
    }
    // Every list now holds objects of the stored catalogue: those of a replaced
    // one are shown nowhere any more.
    m_context.releaseInvalidated();
    emit applied();
}

AudioStory *HomeFeed::dailyPick(const QList<AudioStory *> &items, const DailyRotation &rotation)
{
    return dailyPick(items, rotation, m_calendar.dayText(m_clock.now()));
}

AudioStory *HomeFeed::dailyPick(
    const QList<AudioStory *> &items, const DailyRotation &rotation, const QString &today)
{
    if (items.isEmpty())
        return nullptr;
    const qint64 storedIndex = (m_settings.*rotation.index)();
    const QString storedDate = (m_settings.*rotation.date)();

    AudioStory *pick = nullptr;
    // A stored position the list no longer has (it shrank on the same day) takes
    // the day's rotation rather than failing.
    if (storedDate == today && storedIndex >= 0 && storedIndex < items.size()) {
        pick = items.at(storedIndex);
    } else {
        const qint64 size = items.size();
        const qint64 next = ((storedIndex % size) + 1 + size) % size;
        (m_settings.*rotation.setIndex)(int(next));
        (m_settings.*rotation.setDate)(today);
        pick = items.at(next);
    }
    Console::line(u"Picked "_s + (pick->title().isNull() ? u"Untitled"_s : pick->title()) + u" for "_s
        + rotation.indexName);
    return pick;
}

// Draws up to six items per section and saves their ids at once, so that later rebuilds can
// restore this draw instead of making another.
void HomeFeed::drawNewSelections()
{
    unWindMusic.setItems(shuffledPrefix(sleepMusic.items(), 6));
    feelAnxious.setItems(shuffledPrefix(sleepMeditation.items(), 6));
    relaxStories.setItems(shuffledPrefix(sleepStories.items(), 6));
    m_settings.setCachedHomeCategories(CachedHomeCategories {
        uuidsOf(unWindMusic.items()), uuidsOf(feelAnxious.items()), uuidsOf(relaxStories.items()) }
                                           .encode());

    const QList<AudioStory *> &music = unWindMusic.items();
    const QList<AudioStory *> &anxious = feelAnxious.items();
    const QList<AudioStory *> &stories = relaxStories.items();
    // The sections are already shuffled, so their first items are a random choice, and each
    // trending item also appears in its section. At most 3 + 4 + 3 = 10 are taken; with only 2
    // music items it is 2 + 4 + 3 = 9.
    QList<AudioStory *> trending = music.first(std::min<qsizetype>(3, music.size()))
        + anxious.first(std::min<qsizetype>(4, anxious.size()))
        + stories.first(std::min<qsizetype>(3, stories.size()));
    // Without this second shuffle the row would show its items grouped by type.
    secureShuffle(trending);
    trendingStories.setItems(std::move(trending));
    m_settings.setCachedTrendingDataString(
        QString::fromUtf8(CachedTrendingData { uuidsOf(trendingStories.items()) }.encode()));
}

void HomeFeed::restoreSelections()
{
    const QList<AudioStory *> &allMusic = sleepMusic.items();
    const QList<AudioStory *> &allMeditation = sleepMeditation.items();
    const QList<AudioStory *> &allStories = sleepStories.items();
    bool sectionsRestored = false;
    if (const auto cached = CachedHomeCategories::decode(m_settings.cachedHomeCategories())) {
        QList<AudioStory *> music = itemsWithIds(cached->unWindMusicIDs, allMusic);
        QList<AudioStory *> anxious = itemsWithIds(cached->feelAnxiousIDs, allMeditation);
        QList<AudioStory *> stories = itemsWithIds(cached->relaxStoriesIDs, allStories);
        // Sections that all come back empty from lists that have items would
        // leave the home screen waiting all week: that is no restore.
        const bool allEmpty = music.isEmpty() && anxious.isEmpty() && stories.isEmpty();
        const bool sourcesEmpty = allMusic.isEmpty() && allMeditation.isEmpty() && allStories.isEmpty();
        // A partial match counts as restored: if 2 of 6 saved ids still exist, that section shows
        // 2 items. Empty results are accepted only when there is nothing to draw from either.
        if (!allEmpty || sourcesEmpty) {
            unWindMusic.setItems(std::move(music));
            feelAnxious.setItems(std::move(anxious));
            relaxStories.setItems(std::move(stories));
            sectionsRestored = true;
        }
    }

    if (const auto trending = CachedTrendingData::decode(m_settings.cachedTrendingDataString().toUtf8())) {
        // The saved row mixes the types, so its ids are looked up across all three lists.
        const QList<AudioStory *> all = allMusic + allMeditation + allStories;
        QList<AudioStory *> row = itemsWithIds(trending->trendingStoryIDs, all);
        // The same rule for the row: nothing found among items that exist is no restore.
        if (!row.isEmpty() || all.isEmpty()) {
            trendingStories.setItems(std::move(row));
            return;
        }
    }
    if (!sectionsRestored)
        drawNewSelections();
}

void HomeFeed::clear()
{
    ++m_rebuilds;
    unWindMusic.setItems({});
    feelAnxious.setItems({});
    relaxStories.setItems({});
    dailyPicks.setItems({});
    trendingStories.setItems({});
    sleepStories.setItems({});
    sleepMusic.setItems({});
    sleepMeditation.setItems({});
    m_settings.resetTotalPlayCount();
    m_settings.resetPlayedStories();
    m_settings.setCachedTrendingDataString(QString());
    m_settings.clearCachedHomeCategories();
    m_settings.setLastDailyPickDate(QString());
    m_settings.setLastMusicIndex(0);
    m_settings.setLastMeditateIndex(0);
    m_settings.setLastStoryIndex(0);
}
