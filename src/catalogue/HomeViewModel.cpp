/*
 * Puts the feed and the sync behind one object for the screens. The change signals of the feed's
 * lists and of the sync's loading flag are connected straight to signals of this class, so no list
 * or flag is copied here. The selected item is the only state of its own.
 */
#include "catalogue/HomeViewModel.h"

#include "catalogue/PersistenceController.h"

// Members are initialised in the order the header declares them, m_feed before m_sync, whatever
// the order written here. The sync is handed the finished feed, and the calendar is copied for the
// feed before it is moved into the sync; swapping the declarations would break both.
HomeViewModel::HomeViewModel(PersistenceController &persistentContainer, APIManager &api,
    AppSettings &settings, const Clock &clock, Calendar calendar, QObject *parent)
    : QObject(parent)
    , m_feed(persistentContainer.context(), settings, clock, calendar)
    , m_sync(persistentContainer, api, settings, clock, std::move(calendar), m_feed)
{
    connect(
        &m_feed.unWindMusic, &AudioStoryListModel::itemsChanged, this, &HomeViewModel::unWindMusicChanged);
    connect(
        &m_feed.feelAnxious, &AudioStoryListModel::itemsChanged, this, &HomeViewModel::feelAnxiousChanged);
    connect(
        &m_feed.relaxStories, &AudioStoryListModel::itemsChanged, this, &HomeViewModel::relaxStoriesChanged);
    connect(&m_feed.dailyPicks, &AudioStoryListModel::itemsChanged, this, &HomeViewModel::dailyPicksChanged);
    connect(&m_feed.trendingStories, &AudioStoryListModel::itemsChanged, this,
        &HomeViewModel::trendingStoriesChanged);
    connect(
        &m_feed.sleepStories, &AudioStoryListModel::itemsChanged, this, &HomeViewModel::sleepStoriesChanged);
    connect(&m_feed.sleepMusic, &AudioStoryListModel::itemsChanged, this, &HomeViewModel::sleepMusicChanged);
    connect(&m_feed.sleepMeditation, &AudioStoryListModel::itemsChanged, this,
        &HomeViewModel::sleepMeditationChanged);
    connect(&m_feed, &HomeFeed::didJustFetchTrendingDataChanged, this,
        &HomeViewModel::didJustFetchTrendingDataChanged);
    connect(&m_feed, &HomeFeed::applied, this, &HomeViewModel::homeFeedApplied);
    connect(&m_sync, &CatalogueSync::isLoadingChanged, this, &HomeViewModel::isLoadingChanged);
}

void HomeViewModel::setSelectedAudioSession(AudioStory *story)
{
    // Setting the same item again emits nothing. The member is a QPointer, so it compares as null
    // once its story has been deleted.
    if (m_selectedAudioSession == story)
        return;
    m_selectedAudioSession = story;
    emit selectedAudioSessionChanged();
}

void HomeViewModel::clearHomeData()
{
    m_feed.clear();
    m_sync.forgetLastRefresh();
}
