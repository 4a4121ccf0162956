#pragma once

#include "catalogue/APIManager.h"
#include "catalogue/AudioStory.h"
#include "catalogue/AudioStoryListModel.h"
#include "catalogue/CatalogueStatus.h"
#include "catalogue/CatalogueSync.h"
#include "catalogue/HomeFeed.h"
#include "platform/calendar/Calendar.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <functional>

class Clock;
class PersistenceController;
class AppSettings;

// The catalogue model the screens bind to: the weekly sync of the stored
// catalogue (CatalogueSync) and what the browsing screens show of it (HomeFeed:
// the per-type lists, the daily picks, the three home sections and the trending
// row, each a list model), with the item selected to play. A list property's
// model stays the same object; its change signal follows the model's changes, so
// bindings that read a list through it are evaluated again.
class HomeViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The application makes the one catalogue model")
    Q_PROPERTY(AudioStory *selectedAudioSession READ selectedAudioSession WRITE setSelectedAudioSession NOTIFY
            selectedAudioSessionChanged)
    Q_PROPERTY(AudioStoryListModel *unWindMusic READ unWindMusicModel NOTIFY unWindMusicChanged)
    Q_PROPERTY(AudioStoryListModel *feelAnxious READ feelAnxiousModel NOTIFY feelAnxiousChanged)
    Q_PROPERTY(AudioStoryListModel *relaxStories READ relaxStoriesModel NOTIFY relaxStoriesChanged)
    Q_PROPERTY(AudioStoryListModel *dailyPicks READ dailyPicksModel NOTIFY dailyPicksChanged)
    Q_PROPERTY(AudioStoryListModel *trendingStories READ trendingStoriesModel NOTIFY trendingStoriesChanged)
    Q_PROPERTY(AudioStoryListModel *sleepStories READ sleepStoriesModel NOTIFY sleepStoriesChanged)
    Q_PROPERTY(AudioStoryListModel *sleepMusic READ sleepMusicModel NOTIFY sleepMusicChanged)
    Q_PROPERTY(AudioStoryListModel *sleepMeditation READ sleepMeditationModel NOTIFY sleepMeditationChanged)
    Q_PROPERTY(
        bool didJustFetchTrendingData READ didJustFetchTrendingData NOTIFY didJustFetchTrendingDataChanged)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)
    Q_PROPERTY(CatalogueStatus *catalogueStatus READ catalogueStatus CONSTANT)

public:
    static constexpr int currentHomeApiSchemaVersion = CatalogueSync::currentHomeApiSchemaVersion;

    HomeViewModel(PersistenceController &persistentContainer, APIManager &api, AppSettings &settings,
        const Clock &clock, Calendar calendar, QObject *parent = nullptr);

    // Persisted fields.
    [[nodiscard]] double lastHomeDataRefreshDate() const { return m_sync.lastHomeDataRefreshDate(); }
    [[nodiscard]] int homeApiSchemaVersion() const { return m_sync.homeApiSchemaVersion(); }

    // Published fields.
    [[nodiscard]] AudioStory *selectedAudioSession() const { return m_selectedAudioSession; }
    void setSelectedAudioSession(AudioStory *story);
    [[nodiscard]] const QList<AudioStory *> &unWindMusic() const { return m_feed.unWindMusic.items(); }
    [[nodiscard]] AudioStoryListModel *unWindMusicModel() { return &m_feed.unWindMusic; }
    [[nodiscard]] const QList<AudioStory *> &feelAnxious() const { return m_feed.feelAnxious.items(); }
    [[nodiscard]] AudioStoryListModel *feelAnxiousModel() { return &m_feed.feelAnxious; }
    [[nodiscard]] const QList<AudioStory *> &relaxStories() const { return m_feed.relaxStories.items(); }
    [[nodiscard]] AudioStoryListModel *relaxStoriesModel() { return &m_feed.relaxStories; }
    [[nodiscard]] const QList<AudioStory *> &dailyPicks() const { return m_feed.dailyPicks.items(); }
    [[nodiscard]] AudioStoryListModel *dailyPicksModel() { return &m_feed.dailyPicks; }
    [[nodiscard]] const QList<AudioStory *> &trendingStories() const
    {
        return m_feed.trendingStories.items();
    }
    [[nodiscard]] AudioStoryListModel *trendingStoriesModel() { return &m_feed.trendingStories; }
    [[nodiscard]] const QList<AudioStory *> &sleepStories() const { return m_feed.sleepStories.items(); }
    [[nodiscard]] AudioStoryListModel *sleepStoriesModel() { return &m_feed.sleepStories; }
    [[nodiscard]] const QList<AudioStory *> &sleepMusic() const { return m_feed.sleepMusic.items(); }
    [[nodiscard]] AudioStoryListModel *sleepMusicModel() { return &m_feed.sleepMusic; }
    [[nodiscard]] const QList<AudioStory *> &sleepMeditation() const
    {
        return m_feed.sleepMeditation.items();
    }
    [[nodiscard]] AudioStoryListModel *sleepMeditationModel() { return &m_feed.sleepMeditation; }
    [[nodiscard]] bool didJustFetchTrendingData() const { return m_feed.didJustFetchTrendingData(); }
    [[nodiscard]] bool isLoading() const { return m_sync.isLoading(); }
    // Whether the feed has a catalogue to show, and the retries while it has not.
    [[nodiscard]] CatalogueStatus *catalogueStatus() { return m_sync.catalogueStatus(); }

    [[nodiscard]] CatalogueSync &sync() { return m_sync; }
    [[nodiscard]] HomeFeed &feed() { return m_feed; }

    // Decides whether to fetch, fetches, replaces the stored catalogue and rebuilds
    // the feed; `done` runs when the refresh is over (the feed's lists are applied
    // on the following turn of the event loop).
    void refreshCatalogue(std::function<void()> done = {}) { m_sync.refresh(std::move(done)); }
    [[nodiscard]] bool shouldRefreshCatalogue() const { return m_sync.shouldRefreshCatalogue(); }
    // Deletes the stored catalogue and inserts `types` in one transaction; on any
    // failure the previous catalogue stays exactly as it was.
    bool replaceCatalogue(const std::vector<TypeData> &types) { return m_sync.replaceCatalogue(types); }
    // Clears the published lists and the persisted feed state (account deletion).
    Q_INVOKABLE void clearHomeData();
    void rebuildHomeFeed() { m_sync.rebuildFeed(); }

    // One item a day per list: the next position in the list on a new day.
    using DailyRotation = HomeFeed::DailyRotation;
    static constexpr const DailyRotation &musicRotation = HomeFeed::musicRotation;
    static constexpr const DailyRotation &meditationRotation = HomeFeed::meditationRotation;
    static constexpr const DailyRotation &storyRotation = HomeFeed::storyRotation;
    AudioStory *dailyPick(const QList<AudioStory *> &items, const DailyRotation &rotation)
    {
        return m_feed.dailyPick(items, rotation);
    }
    void drawNewSelections() { m_feed.drawNewSelections(); }
    void restoreSelections() { m_feed.restoreSelections(); }

    // Why a decoded catalogue cannot be stored: a number beyond the store's 16-bit
    // attributes. Empty when it fits.
    [[nodiscard]] static QString storabilityProblem(const std::vector<TypeData> &types)
    {
        return CatalogueSync::storabilityProblem(types);
    }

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
    HomeFeed m_feed;
    CatalogueSync m_sync;
    QPointer<AudioStory> m_selectedAudioSession;
};
