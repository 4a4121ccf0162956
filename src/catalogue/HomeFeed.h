#pragma once

#include "catalogue/AudioStoryListModel.h"
#include "catalogue/CatalogueReading.h"
#include "catalogue/TypeLists.h"
#include "platform/calendar/Calendar.h"

#include <QObject>
#include <functional>
#include <thread>

class Clock;
class ObjectContext;
class AppSettings;

// What the home and library screens show of the stored catalogue: the per-type
// lists by title, one daily pick per type, the three home sections (six items
// each, drawn at random after a fetch and restored from the feed cache
// otherwise) and the trending row drawn from them.
class HomeFeed : public QObject {
    Q_OBJECT

public:
    HomeFeed(ObjectContext &context, AppSettings &settings, const Clock &clock, Calendar calendar,
        QObject *parent = nullptr);
    // Waits for a read beside the main thread that is still going.
    ~HomeFeed() override;

    AudioStoryListModel unWindMusic;
    AudioStoryListModel feelAnxious;
    AudioStoryListModel relaxStories;
    AudioStoryListModel dailyPicks;
    AudioStoryListModel trendingStories;
    AudioStoryListModel sleepStories;
    AudioStoryListModel sleepMusic;
    AudioStoryListModel sleepMeditation;

    // A catalogue was just fetched: the next rebuild draws new sections.
    [[nodiscard]] bool didJustFetchTrendingData() const { return m_didJustFetchTrendingData; }
    void markFetched();

    // Reads the stored catalogue now; the lists change on the following turn of
    // the event loop, and objects the store let go of are freed once they have.
    void rebuild();
    // The same, read beside the main thread while it goes on with other work; the
    // lists change when the read is in. `finished` runs once they have, or once a
    // later rebuild or clear() has made the read pointless.
    void rebuildBesideTheMainThread(std::function<void()> finished = {});
    // Lists of objects this context holds already (a stored catalogue's, read and
    // sorted where it was written), shown on the following turn of the event loop.
    void rebuildFrom(TypeLists lists);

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
    // Empties the lists and forgets the picks, the caches and the play counts.
    void clear();

signals:
    void didJustFetchTrendingDataChanged();
    // After each application of rebuilt lists.
    void applied();

private:
    [[nodiscard]] TypeLists loadTypeLists() const;
    // dailyPick on the given local day ("yyyy-MM-dd"): the picks of one feed share it.
    AudioStory *dailyPick(
        const QList<AudioStory *> &items, const DailyRotation &rotation, const QString &today);
    void takeReading(quint64 rebuild, CatalogueReading::Outcome reading);
    void apply(TypeLists lists);

    ObjectContext &m_context;
    AppSettings &m_settings;
    const Clock &m_clock;
    Calendar m_calendar;
    bool m_didJustFetchTrendingData = false;
    // Counts rebuilds and clears: a read beside the main thread that a later one
    // overtook is dropped.
    quint64 m_rebuilds = 0;
    std::thread m_reading;
};
