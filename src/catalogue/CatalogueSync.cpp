#include "catalogue/CatalogueSync.h"

#include "catalogue/HomeFeed.h"
#include "catalogue/PersistenceController.h"
#include "catalogue/SubCategory.h"
#include "catalogue/Type.h"
#include "platform/calendar/Clock.h"
#include "platform/console/Console.h"
#include "platform/random/SecureRandom.h"
#include "platform/store/CoreDataManager.h"
#include "preferences/AppSettings.h"

#include <QTimeZone>
#include <algorithm>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

bool fits16Bits(qint64 value)
{
    return value >= std::numeric_limits<qint16>::min() && value <= std::numeric_limits<qint16>::max();
}

} // namespace

CatalogueSync::CatalogueSync(PersistenceController &persistentContainer, APIManager &api,
    AppSettings &settings, const Clock &clock, Calendar calendar, HomeFeed &feed, QObject *parent)
    : QObject(parent)
    , m_persistentContainer(persistentContainer)
    , m_api(api)
    , m_settings(settings)
    , m_clock(clock)
    , m_calendar(std::move(calendar))
    , m_feed(feed)
{
    connect(&m_catalogueStatus, &CatalogueStatus::retryRequested, this, &CatalogueSync::retry);
}

double CatalogueSync::lastHomeDataRefreshDate() const
{
    return m_settings.lastHomeDataRefreshDate();
}

int CatalogueSync::homeApiSchemaVersion() const
{
    return m_settings.homeApiSchemaVersion();
}

void CatalogueSync::forgetLastRefresh()
{
    m_settings.setLastHomeDataRefreshDate(0);
}

void CatalogueSync::setIsLoading(bool loading)
{
    if (m_isLoading == loading)
        return;
    m_isLoading = loading;
    emit isLoadingChanged();
}

void CatalogueSync::rebuildFeed()
{
    setIsLoading(true);
    m_feed.rebuild();
    setIsLoading(false);
}

bool CatalogueSync::shouldRefreshCatalogue() const
{
    const QDateTime last
        = QDateTime::fromMSecsSinceEpoch(qint64(lastHomeDataRefreshDate() * 1000.0), QTimeZone::utc());
    const QDateTime now = m_clock.now();
    return m_calendar.weekOfYear(last) != m_calendar.weekOfYear(now)
        || m_calendar.yearForWeekOfYear(last) != m_calendar.yearForWeekOfYear(now);
}

void CatalogueSync::refresh(std::function<void()> done)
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
        rebuildFeed();
        m_catalogueStatus.setAvailable();
        setIsLoading(false);
        if (done)
            done();
        return;
    }
    // What the store holds is shown while the request is out: a slow or silent
    // server must not keep it from the listener.
    if (holdsCatalogue) {
        rebuildFeed();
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

void CatalogueSync::retry()
{
    // One request at a time is enough to find out whether the backend is back.
    if (m_fetchesOut > 0)
        return;
    refresh();
}

void CatalogueSync::handleFetch(APIManager::HomeDataResult result, bool feedDrawn, std::function<void()> done)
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
                rebuildFeed();
            m_catalogueStatus.setAvailable();
        } else {
            m_catalogueStatus.setUnavailable(CatalogueStatus::reasonFor(*failure));
        }
    } else {
        m_settings.setLastHomeDataRefreshDate(double(m_clock.now().toMSecsSinceEpoch()) / 1000.0);
        m_feed.markFetched();
        m_settings.setHomeApiSchemaVersion(currentHomeApiSchemaVersion);
        rebuildFeed();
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

QString CatalogueSync::storabilityProblem(const std::vector<TypeData> &types)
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

bool CatalogueSync::replaceCatalogue(const std::vector<TypeData> &types)
{
    // Deleting the old catalogue and inserting the new one is one transaction: the
    // store never holds two catalogues, or half of one.
    ObjectContext &context = m_persistentContainer.context();
    ObjectContext::Batch batch(context, ObjectContext::ReferenceChecks::AtCommit);
    if (!batch.isOpen()) {
        Console::line(u"Failed to save context: "_s + batch.errorString());
        return false;
    }
    CoreDataManager typeManager(context, Type::description());
    if (!typeManager.deleteAll() || !storeCatalogue(types, typeManager))
        return false;
    QString error;
    if (!batch.commit(&error)) {
        Console::line(u"Failed to save context: "_s + error);
        return false;
    }
    return true;
}

bool CatalogueSync::storeCatalogue(const std::vector<TypeData> &types, CoreDataManager &typeManager)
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

bool CatalogueSync::storeHoldsCatalogue() const
{
    return m_persistentContainer.context().exists(AudioStory::description());
}
