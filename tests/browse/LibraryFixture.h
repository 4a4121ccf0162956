#pragma once

#include "analytics/AnalyticsManager.h"
#include "app/AppModels.h"
#include "catalogue/APIManager.h"
#include "catalogue/CatalogueQueries.h"
#include "catalogue/HomeViewModel.h"
#include "catalogue/PersistenceController.h"
#include "platform/calendar/Clock.h"
#include "platform/prefs/Preferences.h"
#include "preferences/AppSettings.h"
#include "support/RecordingAnalytics.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimeZone>
#include <memory>

// A real store in a temporary folder holding a small catalogue, the catalogue
// model over it with its feed built, and the shared models a screen reads
// through `App` (the events they report are recorded, see analytics()).
class LibraryFixture {
public:
    struct Item {
        QString title;
        QString category;
    };

    // Three types; the categories are listed in the order of their ranks.
    static std::vector<TypeData> catalogue()
    {
        using namespace Qt::StringLiterals;
        qint64 nextItem = 1;
        qint16 nextCategory = 1;
        const auto item = [&](const QString &title) {
            AudioStoryData data;
            data.id = nextItem++;
            data.title = title;
            // No artwork: the screens are tested without a network.
            data.maleAudioURL = u"https://example.invalid/a.mp3"_s;
            data.maleDuration = u"12 min"_s;
            data.femaleDuration = u"14 min"_s;
            return data;
        };
        const auto category = [&](const QString &title, qint64 rank, std::vector<AudioStoryData> items) {
            CategoryData data;
            data.category.id = nextCategory++;
            data.category.title = title;
            data.category.rank = rank;
            data.audio_stories = std::move(items);
            return data;
        };
        std::vector<TypeData> types(3);
        types[0].type_id = 1;
        types[0].type_name = u"Stories"_s;
        // Ranks out of insertion order, so the chips' order is the query's.
        types[0].categories.push_back(category(u"Travel"_s, 2,
            { item(u"Full Moon Lullaby"_s), item(u"Moonlight Harbour"_s), item(u"Café Nights"_s) }));
        types[0].categories.push_back(
            category(u"Nature"_s, 1, { item(u"Rain Forest"_s), item(u"Quiet Meadow"_s) }));
        types[0].categories.push_back(category(u"Empty Shelf"_s, 3, {}));
        types[1].type_id = 2;
        types[1].type_name = u"Music"_s;
        types[1].categories.push_back(category(u"Binaural Beats"_s, 1, { item(u"Deep Focus"_s) }));
        types[1].categories.push_back(category(u"Ambient"_s, 2, { item(u"Slow Drift"_s) }));
        types[2].type_id = 3;
        types[2].type_name = u"Meditation"_s;
        types[2].categories.push_back(category(u"Breath"_s, 1, { item(u"Calm Breath"_s) }));
        return types;
    }

    LibraryFixture()
        : m_clock(QDateTime(QDate(2026, 12, 14), QTime(21, 0), QTimeZone::utc()))
    {
        using namespace Qt::StringLiterals;
        m_preferences = std::make_unique<Preferences>(m_dir.filePath(u"preferences.ini"_s));
        m_settings = std::make_unique<AppSettings>(*m_preferences);
        QString error;
        m_store = PersistenceController::open(m_dir.filePath(u"Velmo.sqlite"_s), &error);
        if (!m_store)
            qFatal("store: %s", qPrintable(error));
        m_queries = std::make_unique<CatalogueQueries>(m_store->context());
        m_api = std::make_unique<APIManager>();
        m_model = std::make_unique<HomeViewModel>(
            *m_store, *m_api, *m_settings, m_clock, Calendar(u"en_US"_s, u"UTC"_s));
        m_analytics = std::make_unique<AnalyticsManager>(m_recordedEvents);
        AppModels::Models models;
        models.homeViewModel = m_model.get();
        models.analytics = m_analytics.get();
        models.settings = m_settings.get();
        models.catalogueQueries = m_queries.get();
        m_appModels = std::make_unique<AppModels>(models);
    }

    // Stores `types` in place of the catalogue and waits for the feed's lists.
    bool load(const std::vector<TypeData> &types = catalogue())
    {
        if (!m_model->replaceCatalogue(types))
            return false;
        QSignalSpy applied(m_model.get(), &HomeViewModel::homeFeedApplied);
        m_model->rebuildHomeFeed();
        return !applied.isEmpty() || applied.wait();
    }

    // What screens created by `engine` look up.
    void provideTo(QQmlEngine *engine) { AppModels::provide(engine, m_appModels.get()); }

    [[nodiscard]] HomeViewModel &model() { return *m_model; }
    [[nodiscard]] PersistenceController &store() { return *m_store; }
    [[nodiscard]] Preferences &preferences() { return *m_preferences; }
    // The events the screens reported, in order.
    [[nodiscard]] RecordingAnalytics &analytics() { return m_recordedEvents; }

private:
    QTemporaryDir m_dir;
    FixedClock m_clock;
    std::unique_ptr<Preferences> m_preferences;
    std::unique_ptr<AppSettings> m_settings;
    std::unique_ptr<PersistenceController> m_store;
    std::unique_ptr<CatalogueQueries> m_queries;
    std::unique_ptr<APIManager> m_api;
    std::unique_ptr<HomeViewModel> m_model;
    RecordingAnalytics m_recordedEvents;
    std::unique_ptr<AnalyticsManager> m_analytics;
    std::unique_ptr<AppModels> m_appModels;
};
