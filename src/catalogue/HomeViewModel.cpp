#include "catalogue/HomeViewModel.h"

#include "catalogue/HomeFeedCache.h"
#include "catalogue/PersistenceController.h"
#include "catalogue/SubCategory.h"
#include "catalogue/Type.h"
#include "platform/calendar/Clock.h"
#include "platform/console/Console.h"
#include "platform/prefs/Preferences.h"
#include "platform/random/SecureRandom.h"
#include "platform/random/SecureShuffle.h"
#include "platform/store/CoreDataManager.h"
#include "preferences/AppSettings.h"

#include <QCollator>
#include <QTimeZone>
#include <QTimer>
#include <algorithm>
#include <limits>

using namespace Qt::StringLiterals;

const HomeViewModel::DailyRotation HomeViewModel::musicRotation { "lastMusicIndex"_L1,
    &AppSettings::lastMusicIndex, &AppSettings::setLastMusicIndex, &AppSettings::lastMusicDate,
    &AppSettings::setLastMusicDate };
const HomeViewModel::DailyRotation HomeViewModel::meditationRotation { "lastMeditateIndex"_L1,
    &AppSettings::lastMeditateIndex, &AppSettings::setLastMeditateIndex, &AppSettings::lastMeditateDate,
    &AppSettings::setLastMeditateDate };
const HomeViewModel::DailyRotation HomeViewModel::storyRotation { "lastStoryIndex"_L1,
    &AppSettings::lastStoryIndex, &AppSettings::setLastStoryIndex, &AppSettings::lastStoryDate,
    &AppSettings::setLastStoryDate };

namespace {

const QString musicType = u"Music"_s;
const QString meditationType = u"Meditation"_s;
const QString storiesType = u"Stories"_s;

// Ascending by title under the locale's case-insensitive collation; sort keys
// make a catalogue of thousands cheap to order.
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

QList<AudioStory *> shuffledPrefix(QList<AudioStory *> items, qsizetype count)
{
    secureShuffle(items);
    return items.first(std::min(count, items.size()));
}

QList<QUuid> uuidsOf(const QList<AudioStory *> &items)
{
    QList<QUuid> ids;
    for (const AudioStory *item : items) {
        if (!item->uuid().isNull())
            ids.append(item->uuid());
    }
    return ids;
}

// For each id in order, the first item with that uuid; ids without a match are skipped.
QList<AudioStory *> itemsWithIds(const QList<QUuid> &ids, const QList<AudioStory *> &source)
{
    QHash<QUuid, AudioStory *> byId;
    for (auto it = source.crbegin(); it != source.crend(); ++it)
        byId.insert((*it)->uuid(), *it);
    QList<AudioStory *> found;
    for (const QUuid &id : ids) {
        if (AudioStory *item = byId.value(id))
            found.append(item);
    }
    return found;
}

bool fits16Bits(qint64 value)
{
    return value >= std::numeric_limits<qint16>::min() && value <= std::numeric_limits<qint16>::max();
}

} // namespace

HomeViewModel::HomeViewModel(PersistenceController &persistentContainer, APIManager &api,
    AppSettings &settings, const Clock &clock, Calendar calendar, QObject *parent)
    : QObject(parent)
    , m_persistentContainer(persistentContainer)
    , m_api(api)
    , m_settings(settings)
    , m_clock(clock)
    , m_calendar(std::move(calendar))
{
    connect(&m_catalogueStatus, &CatalogueStatus::retryRequested, this, &HomeViewModel::retry);
}

double HomeViewModel::lastHomeDataRefreshDate() const
{
    return m_settings.lastHomeDataRefreshDate();
}

int HomeViewModel::homeApiSchemaVersion() const
{
    return m_settings.homeApiSchemaVersion();
}

void HomeViewModel::setSelectedAudioSession(AudioStory *story)
{
    if (m_selectedAudioSession == story)
        return;
    m_selectedAudioSession = story;
    emit selectedAudioSessionChanged();
}

void HomeViewModel::setIsLoading(bool loading)
{
    if (m_isLoading == loading)
        return;
    m_isLoading = loading;
    emit isLoadingChanged();
}

void HomeViewModel::setList(
    QList<AudioStory *> &field, QList<AudioStory *> value, void (HomeViewModel::*changed)())
{
    if (field == value)
        return;
    field = std::move(value);
    emit(this->*changed)();
}

bool HomeViewModel::shouldRefreshCatalogue() const
{
    const QDateTime last
        = QDateTime::fromMSecsSinceEpoch(qint64(lastHomeDataRefreshDate() * 1000.0), QTimeZone::utc());
    const QDateTime now = m_clock.now();
    return m_calendar.weekOfYear(last) != m_calendar.weekOfYear(now)
        || m_calendar.yearForWeekOfYear(last) != m_calendar.yearForWeekOfYear(now);
}

void HomeViewModel::refreshCatalogue(std::function<void()> done)
{
    setIsLoading(true);

    if (homeApiSchemaVersion() < currentHomeApiSchemaVersion && lastHomeDataRefreshDate() != 0) {
        Console::line(u"Schema version outdated — forcing refresh"_s);
        // The old catalogue stays until a new one has been decoded and replaces it
        // in one transaction: offline, the listener keeps what they had, and the
        // old version number makes the next launch try the upgrade again.
        m_settings.setSelectedGenderVoice(u"Female"_s);
        m_settings.clearCachedHomeCategories();
        m_settings.setLastHomeDataRefreshDate(0);
    }

    // A store without items (an empty catalogue, a store started afresh) is
    // fetched whatever the date says, or the listener would wait for next week.
    const bool holdsCatalogue = storeHoldsCatalogue();
    if (!shouldRefreshCatalogue() && holdsCatalogue) {
        rebuildHomeFeed();
        m_catalogueStatus.setAvailable();
        setIsLoading(false);
        if (done)
            done();
        return;
    }
    // What the store holds is shown while the request is out: a slow or silent
    // server must not keep it from the listener.
    if (holdsCatalogue) {
        rebuildHomeFeed();
        m_catalogueStatus.setAvailable();
        setIsLoading(true);
    }
    ++m_fetchesOut;
    m_catalogueStatus.setRetrying(true);
    m_api.fetchHomeData(m_api.catalogueUrlText(), this,
        [this, holdsCatalogue, done = std::move(done)](APIManager::HomeDataResult result) mutable {
            handleFetch(std::move(result), holdsCatalogue, std::move(done));
        });
}

void HomeViewModel::retry()
{
    // One request at a time is enough to find out whether the backend is back.
    if (m_fetchesOut > 0)
        return;
    refreshCatalogue();
}

void HomeViewModel::handleFetch(APIManager::HomeDataResult result, bool feedDrawn, std::function<void()> done)
{
    --m_fetchesOut;
    m_catalogueStatus.setRetrying(m_fetchesOut > 0);
    std::optional<NetworkError> failure;
    if (const auto *error = std::get_if<NetworkError>(&result)) {
        failure = *error;
    } else {
        // The records are done with once stored: they go before the feed is built.
        const std::vector<TypeData> catalogue = std::move(std::get<HomeData>(result).data);
        // A catalogue the store cannot hold is that fetch's failure, found before
        // anything is touched.
        if (const QString problem = storabilityProblem(catalogue); !problem.isEmpty())
            failure = NetworkError::failedToDecodeResponse(problem);
        else if (!replaceCatalogue(catalogue))
            failure = NetworkError::failedToDecodeResponse(u"the catalogue could not be stored"_s);
    }

    if (failure) {
        Console::line(u"Error fetching data: "_s + failure->toString());
        // Last week's catalogue is still here and shown; the refresh date stays, so
        // the next launch tries again. With nothing to show, the feed says why and
        // tries again on its own.
        if (storeHoldsCatalogue()) {
            if (!feedDrawn)
                rebuildHomeFeed();
            m_catalogueStatus.setAvailable();
        } else {
            m_catalogueStatus.setUnavailable(CatalogueStatus::reasonFor(*failure));
        }
    } else {
        m_settings.setLastHomeDataRefreshDate(double(m_clock.now().toMSecsSinceEpoch()) / 1000.0);
        if (!m_didJustFetchTrendingData) {
            m_didJustFetchTrendingData = true;
            emit didJustFetchTrendingDataChanged();
        }
        m_settings.setHomeApiSchemaVersion(currentHomeApiSchemaVersion);
        rebuildHomeFeed();
        // An empty catalogue is stored as sent, but is nothing to show.
        if (storeHoldsCatalogue())
            m_catalogueStatus.setAvailable();
        else
            m_catalogueStatus.setUnavailable(u"Velmo sent an empty catalogue."_s);
    }
    setIsLoading(m_fetchesOut > 0);
    if (done)
        done();
}

QString HomeViewModel::storabilityProblem(const std::vector<TypeData> &types)
{
    for (size_t t = 0; t < types.size(); ++t) {
        const TypeData &type = types[t];
        if (!fits16Bits(type.type_id))
            return u"data[%1].type_id: %2 does not fit the store's 16 bits"_s.arg(t).arg(type.type_id);
        for (size_t c = 0; c < type.categories.size(); ++c) {
            const CategoryData &category = type.categories[c];
            if (!fits16Bits(category.category.rank))
                return u"data[%1].categories[%2].category.rank: %3 does not fit the store's 16 bits"_s.arg(t)
                    .arg(c)
                    .arg(category.category.rank);
            for (size_t i = 0; i < category.audio_stories.size(); ++i) {
                if (!fits16Bits(category.audio_stories[i].id))
                    return u"data[%1].categories[%2].audio_stories[%3].id: %4 does not fit the store's 16 bits"_s
                        .arg(t)
                        .arg(c)
                        .arg(i)
                        .arg(category.audio_stories[i].id);
            }
        }
    }
    return {};
}

bool HomeViewModel::replaceCatalogue(const std::vector<TypeData> &types)
{
    // Deleting the old catalogue and inserting the new one is one transaction: the
    // store never holds two catalogues, or half of one.
    ObjectContext &context = m_persistentContainer.context();
    QString error;
    if (!context.beginBatch(&error, ObjectContext::ReferenceChecks::AtCommit)) {
        Console::line(u"Failed to save context: "_s + error);
        return false;
    }
    CoreDataManager typeManager(context, Type::description());
    if (!typeManager.deleteAll() || !storeCatalogue(types, typeManager)) {
        context.rollbackBatch();
        return false;
    }
    if (!context.commitBatch(&error)) {
        Console::line(u"Failed to save context: "_s + error);
        return false;
    }
    return true;
}

bool HomeViewModel::storeCatalogue(const std::vector<TypeData> &types, CoreDataManager &typeManager)
{
    ObjectContext &context = typeManager.manageObjectContext();
    CoreDataManager typeRecords(context, Type::description());
    CoreDataManager categories(context, SubCategory::description());
    CoreDataManager stories(context, AudioStory::description());

    // Every record gets a new identity: drawn in one go, not one system call each.
    const QList<QUuid> identities = SecureRandom::uuids(recordCount(types));
    auto nextIdentity = identities.cbegin();

    for (const TypeData &typeData : types) {
        auto *type = typeRecords.insertNew<Type>();
        type->setUuid(*nextIdentity++);
        type->setId(qint16(typeData.type_id));
        type->setName(typeData.type_name);
        if (!typeRecords.saveContext())
            return false;

        // Highest rank first; equal ranks keep their document order.
        std::vector<const CategoryData *> ordered;
        ordered.reserve(typeData.categories.size());
        for (const CategoryData &category : typeData.categories)
            ordered.push_back(&category);
        std::stable_sort(ordered.begin(), ordered.end(),
            [](const CategoryData *a, const CategoryData *b) { return a->category.rank > b->category.rank; });

        for (const CategoryData *categoryData : ordered) {
            auto *category = categories.insertNew<SubCategory>();
            category->setUuid(*nextIdentity++);
            category->setId(categoryData->category.id);
            category->setTitle(categoryData->category.title);
            category->setImage(categoryData->category.image);
            category->setRank(qint16(categoryData->category.rank));
            category->setType(type);
            if (!categories.saveContext())
                return false;

            for (const AudioStoryData &storyData : categoryData->audio_stories) {
                auto *story = stories.insertNew<AudioStory>();
                story->setUuid(*nextIdentity++);
                story->setId(qint16(storyData.id));
                story->setTitle(storyData.title);
                story->setImage(storyData.image);
                story->setAudio(u""_s);
                story->setAudioDuration(u""_s);
                story->setMaleAudio(storyData.maleAudioURL);
                story->setMaleDuration(storyData.maleDuration);
                story->setFemaleAudio(storyData.femaleAudioURL);
                story->setFemaleDuration(storyData.femaleDuration);
                story->setCategory(category);
                // Inside the replacement's batch this writes the row; the commit is once.
                if (!stories.saveContext())
                    return false;
            }
        }
    }
    return typeManager.saveContext() && typeRecords.saveContext() && categories.saveContext()
        && stories.saveContext();
}

bool HomeViewModel::storeHoldsCatalogue() const
{
    SqliteStatement &query
        = m_persistentContainer.connection().statement(u"SELECT EXISTS (SELECT 1 FROM \"AudioStory\")"_s);
    const bool exists = query.step() && query.int64(0) != 0;
    query.reset();
    return exists;
}

HomeViewModel::TypeLists HomeViewModel::loadTypeLists() const
{
    CoreDataManager manager(m_persistentContainer.context(), AudioStory::description());
    manager.fetchEntities();
    TypeLists lists;
    for (AudioStory *story : manager.itemsAs<AudioStory>()) {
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
    sortByTitle(lists.music);
    sortByTitle(lists.meditation);
    sortByTitle(lists.stories);
    return lists;
}

void HomeViewModel::rebuildHomeFeed()
{
    setIsLoading(true);
    TypeLists lists = loadTypeLists();
    QTimer::singleShot(0, this, [this, lists = std::move(lists)]() mutable { applyLists(std::move(lists)); });
    setIsLoading(false);
}

void HomeViewModel::applyLists(TypeLists lists)
{
    // The picks and the caches change several keys: one write to disk for them all.
    const Preferences::DeferredWrite oneWrite(m_settings.preferences());
    setList(m_sleepStories, lists.stories, &HomeViewModel::sleepStoriesChanged);
    setList(m_sleepMusic, lists.music, &HomeViewModel::sleepMusicChanged);
    setList(m_sleepMeditation, lists.meditation, &HomeViewModel::sleepMeditationChanged);

    QList<AudioStory *> picks;
    for (AudioStory *pick : { dailyPick(m_sleepMusic, musicRotation),
             dailyPick(m_sleepMeditation, meditationRotation), dailyPick(m_sleepStories, storyRotation) }) {
        if (pick)
            picks.append(pick);
    }
    setList(m_dailyPicks, std::move(picks), &HomeViewModel::dailyPicksChanged);

    if (m_didJustFetchTrendingData)
        drawNewSelections();
    else
        restoreSelections();
    emit homeFeedApplied();
}

AudioStory *HomeViewModel::dailyPick(const QList<AudioStory *> &items, const DailyRotation &rotation)
{
    if (items.isEmpty())
        return nullptr;
    const QString today = m_calendar.dayText(m_clock.now());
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

void HomeViewModel::drawNewSelections()
{
    setList(m_unWindMusic, shuffledPrefix(m_sleepMusic, 6), &HomeViewModel::unWindMusicChanged);
    setList(m_feelAnxious, shuffledPrefix(m_sleepMeditation, 6), &HomeViewModel::feelAnxiousChanged);
    setList(m_relaxStories, shuffledPrefix(m_sleepStories, 6), &HomeViewModel::relaxStoriesChanged);
    m_settings.setCachedHomeCategories(
        CachedHomeCategories { uuidsOf(m_unWindMusic), uuidsOf(m_feelAnxious), uuidsOf(m_relaxStories) }
            .encode());

    QList<AudioStory *> trending = m_unWindMusic.first(std::min<qsizetype>(3, m_unWindMusic.size()))
        + m_feelAnxious.first(std::min<qsizetype>(4, m_feelAnxious.size()))
        + m_relaxStories.first(std::min<qsizetype>(3, m_relaxStories.size()));
    secureShuffle(trending);
    setList(m_trendingStories, std::move(trending), &HomeViewModel::trendingStoriesChanged);
    m_settings.setCachedTrendingDataString(
        QString::fromUtf8(CachedTrendingData { uuidsOf(m_trendingStories) }.encode()));
}

void HomeViewModel::restoreSelections()
{
    bool sectionsRestored = false;
    // Cleared (stored as empty text) or absent, it reads empty: nothing to restore.
    if (const auto cached = CachedHomeCategories::decode(m_settings.cachedHomeCategories())) {
        QList<AudioStory *> music = itemsWithIds(cached->unWindMusicIDs, m_sleepMusic);
        QList<AudioStory *> anxious = itemsWithIds(cached->feelAnxiousIDs, m_sleepMeditation);
        QList<AudioStory *> stories = itemsWithIds(cached->relaxStoriesIDs, m_sleepStories);
        // Sections that all come back empty from lists that have items would
        // leave the home screen waiting all week: that is no restore.
        const bool allEmpty = music.isEmpty() && anxious.isEmpty() && stories.isEmpty();
        const bool sourcesEmpty
            = m_sleepMusic.isEmpty() && m_sleepMeditation.isEmpty() && m_sleepStories.isEmpty();
        if (!allEmpty || sourcesEmpty) {
            setList(m_unWindMusic, std::move(music), &HomeViewModel::unWindMusicChanged);
            setList(m_feelAnxious, std::move(anxious), &HomeViewModel::feelAnxiousChanged);
            setList(m_relaxStories, std::move(stories), &HomeViewModel::relaxStoriesChanged);
            sectionsRestored = true;
        }
    }
    if (const auto trending = CachedTrendingData::decode(m_settings.cachedTrendingDataString().toUtf8())) {
        const QList<AudioStory *> all = m_sleepMusic + m_sleepMeditation + m_sleepStories;
        QList<AudioStory *> row = itemsWithIds(trending->trendingStoryIDs, all);
        // The same rule for the row: nothing found among items that exist is no restore.
        if (!row.isEmpty() || all.isEmpty()) {
            setList(m_trendingStories, std::move(row), &HomeViewModel::trendingStoriesChanged);
            return;
        }
    }
    if (!sectionsRestored)
        drawNewSelections();
}

void HomeViewModel::clearHomeData()
{
    setList(m_unWindMusic, {}, &HomeViewModel::unWindMusicChanged);
    setList(m_feelAnxious, {}, &HomeViewModel::feelAnxiousChanged);
    setList(m_relaxStories, {}, &HomeViewModel::relaxStoriesChanged);
    setList(m_dailyPicks, {}, &HomeViewModel::dailyPicksChanged);
    setList(m_trendingStories, {}, &HomeViewModel::trendingStoriesChanged);
    setList(m_sleepStories, {}, &HomeViewModel::sleepStoriesChanged);
    setList(m_sleepMusic, {}, &HomeViewModel::sleepMusicChanged);
    setList(m_sleepMeditation, {}, &HomeViewModel::sleepMeditationChanged);
    m_settings.resetTotalPlayCount();
    m_settings.resetPlayedStories();
    m_settings.setLastHomeDataRefreshDate(0);
    m_settings.setCachedTrendingDataString(QString());
    m_settings.clearCachedHomeCategories();
    m_settings.setLastDailyPickDate(QString());
    m_settings.setLastMusicIndex(0);
    m_settings.setLastMeditateIndex(0);
    m_settings.setLastStoryIndex(0);
}
