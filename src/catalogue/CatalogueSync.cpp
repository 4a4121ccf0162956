#include "catalogue/CatalogueSync.h"

#include "catalogue/AudioStory.h"
#include "catalogue/HomeFeed.h"
#include "catalogue/PersistenceController.h"
#include "catalogue/SubCategory.h"
#include "catalogue/Type.h"
#include "platform/calendar/Clock.h"
#include "platform/console/Console.h"
#include "preferences/AppSettings.h"

#include <QTimeZone>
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
    // What the store holds is read beside the main thread, which builds the window
    // meanwhile at launch.
    if (!shouldRefreshCatalogue() && holdsCatalogue) {
        m_catalogueStatus.setAvailable();
        m_feed.rebuildBesideTheMainThread([this, done = std::move(done)] {
            setIsLoading(m_fetchesOut > 0);
            if (done)
                done();
        });
        return;
    }
    // It is shown while the request is out: a slow or silent server must not keep
    // it from the listener.
    if (holdsCatalogue) {
        m_catalogueStatus.setAvailable();
        m_feed.rebuildBesideTheMainThread();
    }
    ++m_fetchesOut;
    m_catalogueStatus.setRetrying(true);
    m_api.fetchHomeData<CatalogueReplacement::Outcome>(m_api.catalogueUrlText(), this,
        storeOffTheMainThread(),
        [this, holdsCatalogue, done = std::move(done)](StoredCatalogue result) mutable {
            handleFetch(std::move(result), holdsCatalogue, std::move(done));
        });
}

void CatalogueSync::retry()
{
    // One request at a time is enough to find out whether the backend is back; a
    // catalogue being stored is the answer.
    if (m_fetchesOut > 0)
        return;
    refresh();
}

std::function<CatalogueSync::StoredCatalogue(HomeData)> CatalogueSync::storeOffTheMainThread() const
{
    // Writing a large catalogue takes a while: it is written beside the main thread,
    // which keeps drawing (and scrolling what the store held, or building the window
    // at launch) meanwhile, and takes the outcome back.
    return [storePath = m_persistentContainer.connection().path(), receiver = thread()](
               HomeData home) -> StoredCatalogue {
        // The records are done with once stored: they go here, not on the main thread.
        const std::vector<TypeData> catalogue = std::move(home.data);
        // A catalogue the store cannot hold is that fetch's failure, found before
        // anything is touched.
        if (const QString problem = storabilityProblem(catalogue); !problem.isEmpty())
            return NetworkError::failedToDecodeResponse(problem);
        CatalogueReplacement replacement(storePath, receiver);
        return replacement.run(catalogue);
    };
}

void CatalogueSync::handleFetch(StoredCatalogue result, bool feedDrawn, std::function<void()> done)
{
    --m_fetchesOut;
    m_catalogueStatus.setRetrying(m_fetchesOut > 0);
    if (const auto *error = std::get_if<NetworkError>(&result)) {
        finishFetch(*error, feedDrawn, std::move(done));
        return;
    }
    std::optional<TypeLists> storedLists;
    if (!takeReplacement(std::get<CatalogueReplacement::Outcome>(result), &storedLists)) {
        finishFetch(NetworkError::failedToDecodeResponse(u"the catalogue could not be stored"_s), feedDrawn,
            std::move(done));
        return;
    }
    finishFetch(std::nullopt, feedDrawn, std::move(done), std::move(storedLists));
}

bool CatalogueSync::takeReplacement(
    CatalogueReplacement::Outcome &outcome, std::optional<TypeLists> *storedLists)
{
    for (const QString &line : outcome.consoleLines)
        Console::line(line);
    if (!outcome.stored)
        return false;
    // The main context takes the new catalogue's objects, made beside it, and its
    // objects of the replaced one stand for rows that are gone; the item playing
    // stays readable, as after any delete. Lists of objects it did not take would
    // point at freed ones: the feed then reads its own.
    if (m_persistentContainer.context().mergeChanges(
            Type::description(), outcome.deletedTypeRows, outcome.objects.get()))
        *storedLists = std::move(outcome.lists);
    return true;
}

void CatalogueSync::finishFetch(std::optional<NetworkError> failure, bool feedDrawn,
    std::function<void()> done, std::optional<TypeLists> storedLists)
{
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
        if (storedLists) {
            m_feed.rebuildFrom(std::move(*storedLists));
            setIsLoading(false);
        } else {
            rebuildFeed();
        }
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
    // Here the main context writes, so its own objects of the old catalogue become
    // invalid at the commit.
    const CatalogueReplacement::Outcome outcome
        = CatalogueReplacement::replaceIn(m_persistentContainer.context(), types);
    for (const QString &line : outcome.consoleLines)
        Console::line(line);
    return outcome.stored;
}

bool CatalogueSync::storeHoldsCatalogue() const
{
    return m_persistentContainer.context().exists(AudioStory::description());
}
