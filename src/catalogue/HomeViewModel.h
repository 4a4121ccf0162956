#pragma once

#include "catalogue/APIManager.h"
#include "catalogue/AudioStory.h"
#include "catalogue/CatalogueStatus.h"
#include "platform/calendar/Calendar.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <functional>

class Clock;
class CoreDataManager;
class PersistenceController;
class AppSettings;

// The catalogue model: keeps the stored catalogue fresh (one fetch per calendar
// week, when the stored catalogue is of an older schema, or whenever the store
// holds no items), replaces it whole,
// and publishes what the browsing screens show: the per-type lists, the daily
// picks, the three home sections and the trending row.
class HomeViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The application makes the one catalogue model")
    Q_PROPERTY(AudioStory *selectedAudioSession READ selectedAudioSession WRITE setSelectedAudioSession NOTIFY
            selectedAudioSessionChanged)
    Q_PROPERTY(QList<AudioStory *> unWindMusic READ unWindMusic NOTIFY unWindMusicChanged)
    Q_PROPERTY(QList<AudioStory *> feelAnxious READ feelAnxious NOTIFY feelAnxiousChanged)
    Q_PROPERTY(QList<AudioStory *> relaxStories READ relaxStories NOTIFY relaxStoriesChanged)
    Q_PROPERTY(QList<AudioStory *> dailyPicks READ dailyPicks NOTIFY dailyPicksChanged)
    Q_PROPERTY(QList<AudioStory *> trendingStories READ trendingStories NOTIFY trendingStoriesChanged)
    Q_PROPERTY(QList<AudioStory *> sleepStories READ sleepStories NOTIFY sleepStoriesChanged)
    Q_PROPERTY(QList<AudioStory *> sleepMusic READ sleepMusic NOTIFY sleepMusicChanged)
    Q_PROPERTY(QList<AudioStory *> sleepMeditation READ sleepMeditation NOTIFY sleepMeditationChanged)
    Q_PROPERTY(
        bool didJustFetchTrendingData READ didJustFetchTrendingData NOTIFY didJustFetchTrendingDataChanged)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)
    Q_PROPERTY(CatalogueStatus *catalogueStatus READ catalogueStatus CONSTANT)

public:
    static constexpr int currentHomeApiSchemaVersion = 2;

    HomeViewModel(PersistenceController &persistentContainer, APIManager &api, AppSettings &settings,
        const Clock &clock, Calendar calendar, QObject *parent = nullptr);

    // Persisted fields.
    [[nodiscard]] double lastHomeDataRefreshDate() const;
    [[nodiscard]] int homeApiSchemaVersion() const;

    // Published fields.
    [[nodiscard]] AudioStory *selectedAudioSession() const { return m_selectedAudioSession; }
    void setSelectedAudioSession(AudioStory *story);
    [[nodiscard]] const QList<AudioStory *> &unWindMusic() const { return m_unWindMusic; }
    [[nodiscard]] const QList<AudioStory *> &feelAnxious() const { return m_feelAnxious; }
    [[nodiscard]] const QList<AudioStory *> &relaxStories() const { return m_relaxStories; }
    [[nodiscard]] const QList<AudioStory *> &dailyPicks() const { return m_dailyPicks; }
    [[nodiscard]] const QList<AudioStory *> &trendingStories() const { return m_trendingStories; }
    [[nodiscard]] const QList<AudioStory *> &sleepStories() const { return m_sleepStories; }
    [[nodiscard]] const QList<AudioStory *> &sleepMusic() const { return m_sleepMusic; }
    [[nodiscard]] const QList<AudioStory *> &sleepMeditation() const { return m_sleepMeditation; }
    [[nodiscard]] bool didJustFetchTrendingData() const { return m_didJustFetchTrendingData; }
    [[nodiscard]] bool isLoading() const { return m_isLoading; }
    // Whether the feed has a catalogue to show, and the retries while it has not.
    [[nodiscard]] CatalogueStatus *catalogueStatus() { return &m_catalogueStatus; }

    // Decides whether to fetch, fetches, replaces the stored catalogue and rebuilds
    // the feed; `done` runs when the refresh is over (the feed's lists are applied
    // on the following turn of the event loop).
    void refreshCatalogue(std::function<void()> done = {});
    [[nodiscard]] bool shouldRefreshCatalogue() const;
    // Deletes the stored catalogue and inserts `types` in one transaction; on any
    // failure the previous catalogue stays exactly as it was.
    bool replaceCatalogue(const std::vector<TypeData> &types);
    // Inserts a catalogue into the store; false when a save failed.
    bool storeCatalogue(const std::vector<TypeData> &types, CoreDataManager &typeManager);
    // Clears the published lists and the persisted feed state (account deletion).
    Q_INVOKABLE void clearHomeData();
    void rebuildHomeFeed();

    // Where one list's daily pick stands; the console names it by its stored index.
    struct DailyRotation {
        QLatin1StringView indexName;
        int (AppSettings::*index)() const;
        void (AppSettings::*setIndex)(int);
        QString (AppSettings::*date)() const;
        void (AppSettings::*setDate)(const QString &);
    };
    static const DailyRotation musicRotation;
    static const DailyRotation meditationRotation;
    static const DailyRotation storyRotation;

    // One item a day per list: the next position in the list on a new day.
    AudioStory *dailyPick(const QList<AudioStory *> &items, const DailyRotation &rotation);
    void drawNewSelections();
    void restoreSelections();

    // Why a decoded catalogue cannot be stored: a number beyond the store's 16-bit
    // attributes. Empty when it fits.
    [[nodiscard]] static QString storabilityProblem(const std::vector<TypeData> &types);

signals:
    void selectedAudioSessionChanged();
    void unWindMusicChanged();
    void feelAnxiousChanged();
    void relaxStoriesChanged();
    void dailyPicksChanged();
    void trendingStoriesChanged();
    void sleepStoriesChanged();
    void sleepMusicChanged();
    void sleepMeditationChanged();
    void didJustFetchTrendingDataChanged();
    void isLoadingChanged();
    // After each application of rebuilt lists.
    void homeFeedApplied();

private:
    struct TypeLists {
        QList<AudioStory *> music;
        QList<AudioStory *> meditation;
        QList<AudioStory *> stories;
    };

    void setIsLoading(bool loading);
    void setList(QList<AudioStory *> &field, QList<AudioStory *> value, void (HomeViewModel::*changed)());
    void handleFetch(APIManager::HomeDataResult result, bool feedDrawn, std::function<void()> done);
    void retry();
    [[nodiscard]] bool storeHoldsCatalogue() const;
    [[nodiscard]] TypeLists loadTypeLists() const;
    void applyLists(TypeLists lists);

    PersistenceController &m_persistentContainer;
    APIManager &m_api;
    AppSettings &m_settings;
    const Clock &m_clock;
    Calendar m_calendar;

    QPointer<AudioStory> m_selectedAudioSession;
    QList<AudioStory *> m_unWindMusic;
    QList<AudioStory *> m_feelAnxious;
    QList<AudioStory *> m_relaxStories;
    QList<AudioStory *> m_dailyPicks;
    QList<AudioStory *> m_trendingStories;
    QList<AudioStory *> m_sleepStories;
    QList<AudioStory *> m_sleepMusic;
    QList<AudioStory *> m_sleepMeditation;
    bool m_didJustFetchTrendingData = false;
    bool m_isLoading = false;
    int m_fetchesOut = 0;
    CatalogueStatus m_catalogueStatus;
};
