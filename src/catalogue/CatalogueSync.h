#pragma once

#include "catalogue/APIManager.h"
#include "catalogue/CatalogueStatus.h"
#include "platform/calendar/Calendar.h"

#include <QObject>
#include <functional>

class Clock;
class CoreDataManager;
class HomeFeed;
class PersistenceController;
class AppSettings;

// Keeps the stored catalogue fresh: one fetch per calendar week, when the stored
// catalogue is of an older schema, or whenever the store holds no items. A fetched
// catalogue is checked against what the store can hold and replaces the stored one
// whole, in one transaction; the feed is rebuilt from whatever the store holds.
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
    // Deletes the stored catalogue and inserts `types` in one transaction; on any
    // failure the previous catalogue stays exactly as it was.
    bool replaceCatalogue(const std::vector<TypeData> &types);
    // Inserts a catalogue into the store; false when a save failed.
    static bool storeCatalogue(const std::vector<TypeData> &types, CoreDataManager &typeManager);
    // The next refresh fetches whatever the week.
    void forgetLastRefresh();
    void rebuildFeed();

    // Why a decoded catalogue cannot be stored: a number beyond the store's 16-bit
    // attributes. Empty when it fits.
    [[nodiscard]] static QString storabilityProblem(const std::vector<TypeData> &types);

signals:
    void isLoadingChanged();

private:
    void setIsLoading(bool loading);
    void handleFetch(APIManager::HomeDataResult result, bool feedDrawn, std::function<void()> done);
    void retry();
    [[nodiscard]] bool storeHoldsCatalogue() const;

    PersistenceController &m_persistentContainer;
    APIManager &m_api;
    AppSettings &m_settings;
    const Clock &m_clock;
    Calendar m_calendar;
    HomeFeed &m_feed;
    bool m_isLoading = false;
    int m_fetchesOut = 0;
    CatalogueStatus m_catalogueStatus;
};
