/*
 * Builds a complete playback stack over one temporary folder and hands out player sessions wired
 * to it. The Rig constructor works from the bottom up, because the later objects take references
 * to the earlier ones: store, streak tracker, preferences, settings, bookkeeper, resume positions,
 * engine. A test then calls session() for a screen that has not appeared yet, or playing() for one
 * whose recording has loaded. restart() rebuilds the parts that rest on the preference file, and
 * the engine, while the store, tracker and clocks carry on.
 */
#pragma once

// What the player screen's tests share: fake players under the real engine, a
// real SQLite store for the streak, a real preference file and one story.

#include "catalogue/AudioStory.h"
#include "catalogue/PersistenceController.h"
#include "catalogue/SubCategory.h"
#include "catalogue/Type.h"
#include "platform/calendar/Clock.h"
#include "platform/nowplaying/NowPlaying.h"
#include "platform/prefs/Preferences.h"
#include "platform/store/CoreDataManager.h"
#include "playback/AudioPlayerManager.h"
#include "playback/ListenBookkeeper.h"
#include "playback/ResumePositions.h"
#include "playback/SleepPlayerSession.h"
#include "preferences/AppSettings.h"
#include "streaks/Streak.h"
#include "streaks/StreakTracker.h"
#include "support/FakeMediaPlayer.h"
#include "support/ScriptedServer.h"

#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

using Text = std::optional<QString>;

// Typed as Text rather than left as std::nullopt, so a comparison has the same type on both sides.
const Text absent = std::nullopt;

// The played-list keys as the home screen reads them.
const QString playedStories = u"playedStories"_s;
const QString totalPlayCount = u"totalPlayCount"_s;

// A platform player that reports a requested seek target as its position at once,
// before the seek has landed.
class EagerSeekPlayer final : public MediaPlayer {
public:
    explicit EagerSeekPlayer(FakeMedia &media)
        : m_inner(media)
    {
        // Listeners connect to this object and not to the inner player, so its signals have to be
        // passed on.
        connect(&m_inner, &MediaPlayer::tick, this, &MediaPlayer::tick);
        connect(&m_inner, &MediaPlayer::didPlayToEnd, this, &MediaPlayer::didPlayToEnd);
    }
    void load(const QUrl &url, LoadCallback answer) override { m_inner.load(url, std::move(answer)); }
    void play() override { m_inner.play(); }
    void pause() override { m_inner.pause(); }
    // With the player at 10 seconds, a seek to 300 makes this return 300 at once. After the seek
    // lands, the inner player's own position counts again.
    [[nodiscard]] double currentTime() const override { return m_target.value_or(m_inner.currentTime()); }
    [[nodiscard]] MediaTime duration() const override { return m_inner.duration(); }
    void setVolume(double volume) override { m_inner.setVolume(volume); }
    [[nodiscard]] double volume() const override { return m_inner.volume(); }
    void seek(double seconds, std::function<void()> completion = {}) override
    {
        // Set before the inner seek starts, so a completion that runs straight away still finds a
        // target to clear.
        m_target = seconds;
        m_inner.seek(seconds, [this, completion = std::move(completion)] {
            // Cleared before the caller's completion runs, so a position read in there is the real
            // one.
            m_target.reset();
            if (completion)
                completion();
        });
    }

private:
    FakeMediaPlayer m_inner;
    std::optional<double> m_target;
};

// Members are destroyed in reverse order of declaration, so the engine goes before the media,
// server and now-playing objects, and the settings go before the preferences. Keep that order when
// adding a member that refers to another.
struct Rig {
    QTemporaryDir dir;
    std::unique_ptr<PersistenceController> store;
    std::unique_ptr<CoreDataManager> streaks;
    // The tracker runs on the real time, unlike the two fixed clocks below, so the day it books is
    // today and not a day in 2026.
    SystemClock clock;
    std::unique_ptr<StreakTracker> tracker;
    std::unique_ptr<Preferences> preferences;
    std::unique_ptr<AppSettings> settings;
    // The bookkeeping's delay runs on a clock the test moves.
    FixedClock bookkeepingClock { QDateTime(QDate(2026, 11, 2), QTime(21, 0), Qt::UTC) };
    std::unique_ptr<ListenBookkeeper> bookkeeper;
    // Resume positions age on a clock of their own the test moves.
    FixedClock resumeClock { QDateTime(QDate(2026, 11, 2), QTime(21, 30), Qt::UTC) };
    std::unique_ptr<ResumePositions> resumePositions;
    NowPlaying nowPlaying;
    FakeMedia media;
    ScriptedServer server;
    std::unique_ptr<AudioPlayerManager> engine;
    Type type;
    SubCategory category;
    AudioStory story;

    explicit Rig(bool eagerSeeks = false)
    {
        QString error;
        store = PersistenceController::open(dir.filePath(u"Velmo.sqlite"_s), &error);
        Q_ASSERT(store);
        streaks = std::make_unique<CoreDataManager>(store->context(), Streak::description());
        tracker = std::make_unique<StreakTracker>(*streaks, clock, Calendar::current());
        preferences = std::make_unique<Preferences>(dir.filePath(u"preferences.ini"_s));
        settings = std::make_unique<AppSettings>(*preferences);
        makeBookkeeper();
        resumePositions = std::make_unique<ResumePositions>(*settings, resumeClock);
        // Downloads go nowhere, so every load plays the stream.
        server.mode = ScriptedServer::Mode::Silent;
        // Comes before the story is filled in, because remote() builds its URLs from the server's
        // origin.
        server.listen();
        // Has to be set before makeEngine(), which reads it to choose the kind of player.
        m_eagerSeeks = eagerSeeks;
        makeEngine();

        type.setName(u"Sleep Stories"_s);
        category.setTitle(u"Forest"_s);
        category.setType(&type);
        story.setId(42);
        story.setTitle(u"The Quiet Forest"_s);
        story.setCategory(&category);
        // The three recordings differ in file name and in length (12, 10 and 11 minutes), so a
        // test can tell which one was picked.
        story.setAudio(remote(u"plain.mp3"_s));
        story.setAudioDuration(u"12:00"_s);
        story.setMaleAudio(remote(u"male.mp3"_s));
        story.setMaleDuration(u"10:00"_s);
        story.setFemaleAudio(remote(u"female.mp3"_s));
        story.setFemaleDuration(u"11:00"_s);
    }

    [[nodiscard]] QString remote(const QString &name) const { return server.origin() + u"/media/"_s + name; }

    // The application quits and starts again over the same data folder.
    void restart()
    {
        // Users go before what they use: the engine, resume positions and bookkeeper first, then
        // the settings, then the old preferences. Sessions made earlier were handed the old
        // objects, so make new ones afterwards.
        engine.reset();
        resumePositions.reset();
        bookkeeper.reset();
        settings.reset();
        preferences = std::make_unique<Preferences>(dir.filePath(u"preferences.ini"_s));
        settings = std::make_unique<AppSettings>(*preferences);
        makeBookkeeper();
        resumePositions = std::make_unique<ResumePositions>(*settings, resumeClock);
        makeEngine();
    }

    // As the application wires it: a counted listen books the day in the streak.
    void makeBookkeeper()
    {
        bookkeeper = std::make_unique<ListenBookkeeper>(*settings, bookkeepingClock);
        // The connection ends with the bookkeeper that sends the signal, so each new bookkeeper
        // has to be connected again.
        QObject::connect(bookkeeper.get(), &ListenBookkeeper::listenRecorded, tracker.get(),
            [this] { tracker->recordListeningDay(true); });
    }

    void makeEngine()
    {
        MediaPlayerFactory factory = media.factory();
        if (m_eagerSeeks)
            factory = [this] { return std::make_unique<EagerSeekPlayer>(media); };
        engine = std::make_unique<AudioPlayerManager>(nowPlaying, dir.filePath(u"documents"_s), factory);
    }

    // The session gets plain pointers to objects the Rig owns, so the Rig has to outlive it.
    [[nodiscard]] std::unique_ptr<SleepPlayerSession> session()
    {
        auto made = std::make_unique<SleepPlayerSession>();
        made->setAudioManager(engine.get());
        made->setAudioStory(&story);
        made->setBookkeeper(bookkeeper.get());
        made->setResumePositions(resumePositions.get());
        return made;
    }

    // Opens a screen on the male recording and waits until it plays.
    [[nodiscard]] std::unique_ptr<SleepPlayerSession> playing(double length = 600)
    {
        // The recording is registered before appear(), which starts the loading. The length is in
        // seconds, so the default of 600 matches the story's 10:00.
        media.add(QUrl(remote(u"male.mp3"_s)), { MediaPlayer::LoadResult::Playable, length, true, {} });
        auto made = session();
        made->appear();
        // A recording still loading after five seconds gives a null pointer, which callers have to
        // check for.
        if (!QTest::qWaitFor([&made] { return !made->isAudioLoading(); }, 5000))
            return nullptr;
        return made;
    }

    // Valid only for a Rig built without eagerSeeks. With them the engine holds an
    // EagerSeekPlayer, which wraps a FakeMediaPlayer but is not one.
    [[nodiscard]] FakeMediaPlayer *player() const { return static_cast<FakeMediaPlayer *>(engine->player()); }

    [[nodiscard]] int streakDays()
    {
        // Fetched anew on each call, so the count includes days booked since the last one.
        streaks->fetchEntities();
        return int(streaks->itemsAs<Streak>().size());
    }

private:
    // Remembered so that the engine made by restart() gets the same kind of player.
    bool m_eagerSeeks = false;
};

} // namespace
