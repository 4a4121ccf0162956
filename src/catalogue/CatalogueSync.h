#pragma once

#include "catalogue/APIManager.h"
#include "catalogue/CatalogueReplacement.h"
#include "catalogue/CatalogueStatus.h"
#include "platform/calendar/Calendar.h"

#include <QObject>
#include <functional>

class Clock;
class HomeFeed;
class PersistenceController;
class AppSettings;

// Keeps the stored catalogue fresh: one fetch per calendar week, when the stored
// catalogue is of an older schema, or whenever the store holds no items. A fetched
// catalogue is checked against what the store can hold and replaces the stored one
// whole, in one transaction written beside the main thread; the feed is rebuilt
// from whatever the store holds.
class CatalogueSync : public QObject {
    Q_OBJECT

public:
    static constexpr int currentHomeApiSchemaVersion = 2;

    CatalogueSync(PersistenceController &persistentContainer, APIManager &api, AppSettings &settings,
        const Clock &clock, Calendar calendar, HomeFeed &feed, QObject *parent = nullptr);

    // Persisted fields.
    [[nodiscard]] double lastHomeDataRefreshDate() const;
    [[nodiscard]] int homeApiSchemaVersion() const;

    [[nodiscard]] bool isLoading() const { return m_isLoading; }
    [[nodiscard]] CatalogueStatus *catalogueStatus() { return &m_catalogueStatus; }

    // Decides whether to fetch, fetches, replaces the stored catalogue and rebuilds
    // the feed; `done` runs when the refresh is over.
    void refresh(std::function<void()> done = {});
    [[nodiscard]] bool shouldRefreshCatalogue() const;
    // Deletes the stored catalogue and inserts `types` in one transaction, on the
    // main thread and through its context; on any failure the previous catalogue
    // stays exactly as it was. A fetched catalogue is stored beside the main thread.
    bool replaceCatalogue(const std::vector<TypeData> &types);
    // The next refresh fetches whatever the week.
    void forgetLastRefresh();
    void rebuildFeed();

    // Why a decoded catalogue cannot be stored: a number beyond the store's 16-bit
    // attributes. Empty when it fits.
    [[nodiscard]] static QString storabilityProblem(const std::vector<TypeData> &types);

signals:
    void isLoadingChanged();

private:
    // A fetched catalogue as stored beside the main thread, or why it was not.
    using StoredCatalogue = std::variant<CatalogueReplacement::Outcome, NetworkError>;

    void setIsLoading(bool loading);
    // Checks a decoded catalogue and replaces the stored one with it, on the fetch
    // thread: it captures what it needs, not this object.
    [[nodiscard]] std::function<StoredCatalogue(HomeData)> storeOffTheMainThread() const;
    void handleFetch(StoredCatalogue result, bool feedDrawn, std::function<void()> done);
    // Prints what the replacement had to say and lets the main context forget the
    // replaced rows; whether the new catalogue is stored. `storedLists` receives its
    // lists when the main context took its objects.
    bool takeReplacement(CatalogueReplacement::Outcome &outcome, std::optional<TypeLists> *storedLists);
    // `storedLists`: the fetched catalogue's, ready to show; without them the feed
    // reads the store.
    void finishFetch(std::optional<NetworkError> failure, bool feedDrawn, std::function<void()> done,
        std::optional<TypeLists> storedLists = std::nullopt);
    void retry();
    [[nodiscard]] bool storeHoldsCatalogue() const;

    PersistenceController &m_persistentContainer;
    APIManager &m_api;
    AppSettings &m_settings;
    const Clock &m_clock;
    Calendar m_calendar;
    HomeFeed &m_feed;
    bool m_isLoading = false;
    // Fetches whose outcome, stored or failed, has not arrived.
    int m_fetchesOut = 0;
    CatalogueStatus m_catalogueStatus;
};
