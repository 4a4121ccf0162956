// The engine's logic against fake players on a virtual clock: the state table, the
// end test, skips, scrubbing, the lock-screen record and commands, and the cached
// path. Downloads go to a silent loopback server, so nothing is ever cached here.

#include "platform/console/Console.h"
#include "platform/nowplaying/NowPlaying.h"
#include "playback/AudioPlayerManager.h"
#include "support/FakeMediaPlayer.h"
#include "support/ScriptedServer.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <memory>

using namespace Qt::StringLiterals;
using Command = NowPlaying::Command;
using Result = NowPlaying::CommandResult;

namespace {

// Runs the zero-delay work that loads and seeks queue.
void settle()
{
    // One pass may queue more work for the next, such as a load answer that leads to the start of
    // playback, so several passes are made. The count is fixed, so this doesn't wait for timers
    // that are still running.
    for (int i = 0; i < 10; ++i)
        QCoreApplication::processEvents();
}

// A skip applies its result 0.1 s after its seek has landed.
void settleSkip()
{
    // Real time, not the virtual clock: media.advance() is no substitute here. 300 ms leaves a
    // wide margin over the 0.1 s delay.
    QTest::qWait(300);
}

// Accepts both requests unless a flag is set. A test sets the flags after building the Rig and
// before loading, since the engine configures the session during a load.
class FailingAudioSession : public AudioSession {
public:
    bool failCategory = false;
    bool failActivation = false;
    bool setPlaybackCategory(QString *error) override
    {
        *error = u"category refused"_s;
        // The error text is filled in on success too, so the engine has to go by the return value;
        // the "accepted" row expects no line in that case.
        return !failCategory;
    }
    bool setActive(bool, QString *error) override
    {
        *error = u"activation refused"_s;
        return !failActivation;
    }
};

// The engine is declared last and so destroyed first, while the objects it was handed by reference
// or pointer still exist. Moving it up would reverse that.
struct Rig {
    QTemporaryDir cacheDir;
    NowPlaying nowPlaying;
    FakeMedia media;
    ScriptedServer server;
    FailingAudioSession session;
    std::unique_ptr<AudioPlayerManager> engine;

    Rig()
    {
        // In this mode the server records requests in `received` without completing a download, so
        // tests can count requests while the cache stays empty of finished files.
        server.mode = ScriptedServer::Mode::Silent;
        server.listen();
        engine = std::make_unique<AudioPlayerManager>(nowPlaying, cacheDir.path(), media.factory(), &session);
    }

    [[nodiscard]] QString remote(const QString &name) const { return server.origin() + u"/media/"_s + name; }

    // Loads `name` as `item` and waits until playback has started; null if it never does.
    FakeMediaPlayer *load(const QString &name, FakeMedia::Item item = {}, std::optional<double> known = {})
    {
        // Registered before the load, because the fake player looks up its answer by URL.
        media.add(QUrl(remote(name)), item);
        bool started = false;
        engine->loadAudio(remote(name), known, [&started] { started = true; });
        if (!QTest::qWaitFor([&started] { return started; }, 5000))
            return nullptr;
        // The callback runs before the first tick has been handled. Settling here means callers
        // see the state after that tick, for instance a duration of 600 instead of the caller's
        // 300.4.
        settle();
        return player();
    }

    // The cast holds because the engine gets its players from media.factory(). Null stays null
    // when there is no player.
    [[nodiscard]] FakeMediaPlayer *player() const { return static_cast<FakeMediaPlayer *>(engine->player()); }

    // Goes through NowPlaying as a lock-screen button would, so it depends on
    // setupRemoteCommands() having run. A position matters to ChangePlaybackPosition.
    Result dispatch(Command command, std::optional<double> position = {})
    {
        return nowPlaying.dispatch({ command, position });
    }
};

// Starting points for stateTable(), which builds them: Playing and Paused stand at 100 s,
// Completed has run past the end, and Scrubbing has a drag begun but not released.
enum class From { Empty, Playing, Paused, Completed, Scrubbing };

} // namespace

// Lets From be used as a test data column. The macro specialises a Qt template, so it has to stand
// at global scope, outside the anonymous namespace.
Q_DECLARE_METATYPE(From)

class TestAudioPlayerManager : public QObject {
    Q_OBJECT

private slots:
    void initialState()
    {
        Rig rig;
        const AudioPlayerManager &engine = *rig.engine;
        QCOMPARE(engine.isPlaying(), false);
        QCOMPARE(engine.progress(), 0.0);
        QCOMPARE(engine.duration(), 0.0);
        QCOMPARE(engine.totalTime(), MediaTime::zero());
        QCOMPARE(engine.isCompleted(), false);
        QCOMPARE(engine.wasPlayingBeforeSeek(), false);
        QCOMPARE(engine.isDragging(), false);
        QVERIFY(!engine.hasPlayer());
        // NaN tells "no player" apart from a player standing at 0 s, while progress is plain 0 in
        // both cases. NaN doesn't equal itself, hence isnan().
        QVERIFY(std::isnan(engine.playerCurrentTime()));
    }

    void loadStartsPlaying_data()
    {
        QTest::addColumn<bool>("lengthKnown");
        QTest::addColumn<std::optional<double>>("knownDuration");
        QTest::addColumn<double>("duration");
        // The player's length arrives in nanoseconds: 600'000'000'000 over 1'000'000'000 is 600 s.
        // A caller's length is cut to whole seconds and marked as rounded, so 300.4 becomes 300
        // over 1 while duration() keeps 300.4.
        QTest::addColumn<MediaTime>("totalTime");
        QTest::addColumn<double>("durationAfterTick");

        const double nan = std::nan("");
        QTest::newRow("length from the player") << true << std::optional<double>() << 600.0
                                                << MediaTime { 600'000'000'000, 1'000'000'000 } << 600.0;
        // Without a length the duration is NaN and the total time indefinite, and a tick changes
        // neither. Zero would look like an item that is already over.
        QTest::newRow("length not known yet")
            << false << std::optional<double>() << nan << MediaTime::indefinite() << nan;
        // The caller's length stands until the first tick reads the item's own.
        QTest::newRow("known duration")
            << true << std::optional<double>(300.4) << 300.4
            << MediaTime { 300, 1, MediaTime::Valid | MediaTime::HasBeenRounded } << 600.0;
    }

    void loadStartsPlaying()
    {
        QFETCH(bool, lengthKnown);
        QFETCH(std::optional<double>, knownDuration);
        QFETCH(double, duration);
        QFETCH(MediaTime, totalTime);
        QFETCH(double, durationAfterTick);

        Rig rig;
        FakeMedia::Item item;
        item.lengthKnown = lengthKnown;
        FakeMediaPlayer *player = rig.load(u"story.mp3"_s, item, knownDuration);
        QVERIFY(player);
        QCOMPARE(player->url(), QUrl(rig.remote(u"story.mp3"_s)));
        QVERIFY(player->isPlaying());
        QCOMPARE(rig.engine->isPlaying(), true);
        QCOMPARE(rig.engine->isCompleted(), false);
        QCOMPARE(rig.engine->totalTime(), totalTime);
        // The start tick has already read the item's length.
        if (!knownDuration)
            QCOMPARE(rig.engine->duration(), duration);
        // The download for the cache runs beside playback. Its request crosses a real socket, so
        // it is awaited instead of expected at once.
        QTRY_VERIFY(!rig.server.received.isEmpty());
        QCOMPARE(rig.server.received.first().target, QByteArray("/media/story.mp3"));

        // Half a second is one tick, enough for the item's own length to replace the caller's.
        rig.media.advance(0.5);
        const double after = rig.engine->duration();
        // NaN == NaN is false, so the row without a length needs its own test.
        QVERIFY2(after == durationAfterTick || (std::isnan(after) && std::isnan(durationAfterTick)),
            qPrintable(QString::number(after)));
        QCOMPARE(rig.engine->progress(), 0.5);
    }

    void knownDurationBeforeTheFirstTick()
    {
        Rig rig;
        rig.media.add(QUrl(rig.remote(u"a.mp3"_s)), {});
        double durationAtStart = 0;
        // The duration is read inside the callback because Rig::load() settles before it returns,
        // and by then the tick has replaced 300.4 with 600.
        rig.engine->loadAudio(
            rig.remote(u"a.mp3"_s), 300.4, [&] { durationAtStart = rig.engine->duration(); });
        QTRY_COMPARE(durationAtStart, 300.4);
    }

    void loadThatDoesNotStart_data()
    {
        QTest::addColumn<QString>("url");
        // Zero and above are MediaPlayer::LoadResult values for the fake to answer with; -1 marks
        // a URL the engine must turn down before making a player.
        QTest::addColumn<int>("answer"); // -1: nothing to load
        QTest::addColumn<QString>("line");

        QTest::newRow("empty") << QString() << -1 << QString();
        QTest::newRow("not a URL") << u"http://exa mple.com/a.mp3"_s << -1 << QString();
        QTest::newRow("relative") << u"media/a.mp3"_s << -1 << QString();
        QTest::newRow("local file") << u"file:///etc/passwd"_s << -1 << QString();
        QTest::newRow("ftp") << u"ftp://127.0.0.1/a.mp3"_s << -1 << QString();
        QTest::newRow("data") << u"data:audio/mpeg;base64,AAAA"_s << -1 << QString();
        QTest::newRow("resource") << u"qrc:/Velmo/resources/voice/male.mp3"_s << -1 << QString();
        // The scheme alone doesn't make a URL acceptable; a host is needed too.
        QTest::newRow("no host") << u"http:///a.mp3"_s << -1 << QString();
        QTest::newRow("not playable")
            << u"REMOTE"_s << int(MediaPlayer::LoadResult::NotPlayable) << u"⚠️ Audio is not playable."_s;
        QTest::newRow("load error") << u"REMOTE"_s << int(MediaPlayer::LoadResult::Failed)
                                    << u"❌ Failed to load audio asset: connection refused"_s;
    }

    // Loads and pauses one item, then tries to load another that can't start. The first item must
    // stay loaded and paused, and the caller must get exactly one failure call and no start call.
    void loadThatDoesNotStart()
    {
        QFETCH(QString, url);
        QFETCH(int, answer);
        QFETCH(QString, line);

        Rig rig;
        FakeMediaPlayer *first = rig.load(u"first.mp3"_s);
        QVERIFY(first);
        // Paused on purpose: if the failed load touched the playing state, isPlaying() would turn
        // true and show it.
        rig.engine->togglePlayPause();
        // The first item's request must have arrived before the count is taken, or it would be
        // mistaken for a request made by the second load.
        QTRY_COMPARE(rig.server.received.size(), 1); // the first item's download
        const int requestsBefore = int(rig.server.received.size());
        // Taken as a list, not assumed empty, because the first item's unfinished download may
        // have left a file here.
        const QStringList filesBefore = QDir(rig.cacheDir.path()).entryList(QDir::Files | QDir::Hidden);

        Console::Capture console;
        bool started = false;
        // The server's port is known once the Rig exists, so the data rows use a marker and the
        // URL is built here.
        if (url == u"REMOTE") {
            url = rig.remote(u"second.mp3"_s);
            FakeMedia::Item item;
            item.answer = MediaPlayer::LoadResult(answer);
            item.error = u"connection refused"_s;
            rig.media.add(QUrl(url), item);
        }
        int failures = 0;
        rig.engine->loadAudio(
            url, std::nullopt, [&started] { started = true; }, [&failures] { ++failures; });
        // A waiting caller hears of the failure, once, and not before it returned.
        QCOMPARE(failures, 0);
        QTRY_COMPARE(failures, 1);
        // A refused URL prints nothing, so there is no line to wait for in those rows.
        if (answer >= 0)
            QTRY_COMPARE(console.lines().size(), 1);
        // Gives a second failure call or a late start the chance to show up before the final
        // checks.
        settle();

        QVERIFY(!started);
        QCOMPARE(failures, 1);
        // The previous item stays, as it was.
        QCOMPARE(rig.engine->player(), first);
        QCOMPARE(rig.engine->isPlaying(), false);
        QCOMPARE(console.lines(), line.isEmpty() ? QStringList() : QStringList { line });
        // A refused URL leaves no trace: no new request, no second player and no new file. The
        // remote rows skip these checks, since there a player has to be made before it can answer.
        if (answer < 0) {
            QCOMPARE(rig.server.received.size(), requestsBefore);
            QCOMPARE(rig.media.players().size(), 1);
            QCOMPARE(QDir(rig.cacheDir.path()).entryList(QDir::Files | QDir::Hidden), filesBefore);
        }
    }

    void audioSessionFailure_data()
    {
        QTest::addColumn<bool>("failCategory");
        QTest::addColumn<bool>("failActivation");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("accepted") << false << false << QStringList();
        QTest::newRow("category refused")
            << true << false << QStringList { u"Failed to configure audio session: category refused"_s };
        QTest::newRow("activation refused")
            << false << true << QStringList { u"Failed to configure audio session: activation refused"_s };
    }

    void audioSessionFailure()
    {
        QFETCH(bool, failCategory);
        QFETCH(bool, failActivation);
        QFETCH(QStringList, lines);

        Rig rig;
        // Set before the load, as the session is asked for its category and activation while
        // loading.
        rig.session.failCategory = failCategory;
        rig.session.failActivation = failActivation;
        Console::Capture console;
        QVERIFY(rig.load(u"a.mp3"_s)); // loading goes on regardless
        QCOMPARE(console.lines(), lines);
    }

    // Rows give a starting state, an event and the outcome. Engine and player have separate
    // columns because they can disagree: after "empty, play" the engine reports playing though no
    // player exists.
    void stateTable_data()
    {
        QTest::addColumn<From>("from");
        QTest::addColumn<QString>("event");
        QTest::addColumn<bool>("hasPlayer");
        QTest::addColumn<bool>("isPlaying");
        QTest::addColumn<bool>("isCompleted");
        QTest::addColumn<bool>("playerPlays");
        // Compared when a player remains; in the rows without one, 0.0 is a filler.
        QTest::addColumn<double>("position");

        // Items are 600 s long; Playing and Paused stand at 100 s.
        QTest::newRow("playing, toggle")
            << From::Playing << u"toggle"_s << true << false << false << false << 100.0;
        QTest::newRow("playing, button")
            << From::Playing << u"button"_s << true << false << false << false << 100.0;
        QTest::newRow("playing, pause")
            << From::Playing << u"pause"_s << true << false << false << false << 100.0;
        QTest::newRow("playing, remote pause")
            << From::Playing << u"remote pause"_s << true << false << false << false << 100.0;
        QTest::newRow("playing, remote toggle")
            << From::Playing << u"remote toggle"_s << true << false << false << false << 100.0;
        QTest::newRow("paused, toggle")
            << From::Paused << u"toggle"_s << true << true << false << true << 100.0;
        QTest::newRow("paused, button")
            << From::Paused << u"button"_s << true << true << false << true << 100.0;
        QTest::newRow("paused, play") << From::Paused << u"play"_s << true << true << false << true << 100.0;
        QTest::newRow("paused, remote play")
            << From::Paused << u"remote play"_s << true << true << false << true << 100.0;
        // A scrub pauses like the pause events but also records that playback was running, which
        // stateTable() checks separately.
        QTest::newRow("playing, scrub")
            << From::Playing << u"scrub"_s << true << false << false << false << 100.0;
        QTest::newRow("playing, stop")
            << From::Playing << u"stop"_s << true << false << false << false << 100.0;
        // stop(true) also rewinds, while stop(false) in the row above leaves the item at 100 s.
        QTest::newRow("playing, stop and reset")
            << From::Playing << u"stop reset"_s << true << false << false << false << 0.0;
        // The button is the one event in this table that leaves a completed item playing from 0
        // with the flag cleared. The remote commands below leave it at 600 s.
        QTest::newRow("completed, button restarts")
            << From::Completed << u"button"_s << true << true << false << true << 0.0;
        // The item stands at its end; the engine still reports playing and completed.
        QTest::newRow("completed, remote play")
            << From::Completed << u"remote play"_s << true << true << true << false << 600.0;
        QTest::newRow("completed, remote toggle")
            << From::Completed << u"remote toggle"_s << true << true << true << false << 600.0;
        // Rewinding doesn't clear the flag: the item stands at 0 and still counts as completed.
        QTest::newRow("completed, stop and reset keeps completed")
            << From::Completed << u"stop reset"_s << true << false << true << false << 0.0;
        // Clearing releases the player but leaves isPlaying as it was, so hasPlayer() has to be
        // asked as well.
        QTest::newRow("playing, clear")
            << From::Playing << u"clear"_s << false << true << false << false << 0.0;
        QTest::newRow("empty, play") << From::Empty << u"play"_s << false << true << false << false << 0.0;
        QTest::newRow("empty, button")
            << From::Empty << u"button"_s << false << true << false << false << 0.0;
        // A play command during a drag resumes from where the player stands, without waiting for
        // the release.
        QTest::newRow("scrubbing, remote play")
            << From::Scrubbing << u"remote play"_s << true << true << false << true << 100.0;
    }

    void stateTable()
    {
        QFETCH(From, from);
        QFETCH(QString, event);
        QFETCH(bool, hasPlayer);
        QFETCH(bool, isPlaying);
        QFETCH(bool, isCompleted);
        QFETCH(bool, playerPlays);
        QFETCH(double, position);

        Rig rig;
        // Registers the handlers the remote events rely on; calling it before the load shows that
        // no player is needed for that.
        rig.engine->setupRemoteCommands();
        // A QPointer turns null when its object is deleted, which lets the "playing, clear" row
        // check that the player was really released.
        QPointer<FakeMediaPlayer> player;
        if (from != From::Empty) {
            player = rig.load(u"a.mp3"_s);
            QVERIFY(player);
            if (from == From::Completed) {
                // One second beyond the 600 s item, so the end is certain to be passed; the
                // completion itself is picked up while settling.
                rig.media.advance(601);
                settle();
                QVERIFY(rig.engine->isCompleted());
            } else {
                // Moves the fake player directly, so the engine records no scrub and no skip
                // before the event under test.
                player->seek(100);
                settle();
            }
            if (from == From::Paused)
                rig.engine->togglePlayPause();
            if (from == From::Scrubbing)
                rig.engine->beginScrub();
        }

        AudioPlayerManager &engine = *rig.engine;
        if (event == u"toggle")
            engine.togglePlayPause();
        else if (event == u"button")
            engine.togglePlayPauseOrRestart();
        else if (event == u"pause")
            engine.pause();
        else if (event == u"play")
            engine.play();
        else if (event == u"scrub")
            engine.beginScrub();
        else if (event == u"stop")
            engine.stop(false);
        else if (event == u"stop reset")
            engine.stop(true);
        else if (event == u"clear")
            engine.clearPlayer();
        else if (event == u"remote play")
            QCOMPARE(rig.dispatch(Command::Play), Result::Success);
        else if (event == u"remote pause")
            QCOMPARE(rig.dispatch(Command::Pause), Result::Success);
        else if (event == u"remote toggle")
            QCOMPARE(rig.dispatch(Command::TogglePlayPause), Result::Success);
        else
            QFAIL("unknown event");
        settle();

        QCOMPARE(engine.hasPlayer(), hasPlayer);
        QCOMPARE(engine.isPlaying(), isPlaying);
        QCOMPARE(engine.isCompleted(), isCompleted);
        if (hasPlayer) {
            QCOMPARE(player->isPlaying(), playerPlays);
            QCOMPARE(player->currentTime(), position);
        } else if (player) {
            // Reached if the QPointer still points to a player after clearPlayer().
            QFAIL("a cleared player must be released");
        }
        if (event == u"scrub")
            QCOMPARE(engine.wasPlayingBeforeSeek(), true);
        if (event == u"stop reset")
            QCOMPARE(engine.progress(), 0.0);
    }

    void endOfItem_data()
    {
        QTest::addColumn<bool>("lengthKnown");
        QTest::addColumn<double>("from");
        QTest::addColumn<double>("advance");
        QTest::addColumn<bool>("completed");
        QTest::addColumn<double>("progress");

        // Ticks fall every 0.5 s from where playback stood.
        QTest::newRow("tick 0.05 s before the end") << true << 599.45 << 0.5 << true << 599.95;
        // From 599.35 the tick falls at 599.85, leaving 0.15 s, and playback goes on. From 599.45
        // it falls at 599.95, leaving 0.05 s, and the item completes with progress still at
        // 599.95. The threshold lies between the two.
        QTest::newRow("tick 0.15 s before the end") << true << 599.35 << 0.5 << false << 599.85;
        // The same position as the first row, but with no length there is nothing to measure the
        // remaining time against, so the tick can't complete the item.
        QTest::newRow("length not known yet") << false << 599.45 << 0.5 << false << 599.95;
        // The notification that follows the end sets progress to the length.
        QTest::newRow("played to the end") << true << 598.0 << 5.0 << true << 600.0;
    }

    void endOfItem()
    {
        QFETCH(bool, lengthKnown);
        QFETCH(double, from);
        QFETCH(double, advance);
        QFETCH(bool, completed);
        QFETCH(double, progress);

        Rig rig;
        FakeMedia::Item item;
        item.lengthKnown = lengthKnown;
        FakeMediaPlayer *player = rig.load(u"a.mp3"_s, item);
        QVERIFY(player);
        player->seek(from);
        // The seek has to land before the clock moves, so that the ticks are counted from `from`.
        settle();
        rig.media.advance(advance);
        settle();

        QCOMPARE(rig.engine->isCompleted(), completed);
        // Completing stops the engine and the player together, so both must be the opposite of the
        // completed column.
        QCOMPARE(rig.engine->isPlaying(), !completed);
        QCOMPARE(player->isPlaying(), !completed);
        QCOMPARE(rig.engine->progress(), progress);
    }

    void skip_data()
    {
        QTest::addColumn<bool>("lengthKnown");
        QTest::addColumn<double>("from");
        QTest::addColumn<bool>("forward");
        QTest::addColumn<bool>("playing");
        // Progress keeps the fraction of a second while the player goes to a whole one. Back from
        // 100.6 s, 100.6 - 15 gives a progress of 85.6 and a player position of 85.
        QTest::addColumn<double>("progress");
        QTest::addColumn<double>("playerAt");
        QTest::addColumn<bool>("completed");

        // 10 - 15 would be -5, so the result is held at 0.
        QTest::newRow("back at 10 s lands at 0") << true << 10.0 << false << true << 0.0 << 0.0 << false;
        QTest::newRow("back at 40 s") << true << 40.0 << false << true << 25.0 << 25.0 << false;
        QTest::newRow("back at 15 s") << true << 15.0 << false << false << 0.0 << 0.0 << false;
        QTest::newRow("back at 100.6 s") << true << 100.6 << false << false << 85.6 << 85.0 << false;
        QTest::newRow("forward at 100 s") << true << 100.0 << true << true << 115.0 << 115.0 << false;
        QTest::newRow("forward at 100.6 s, paused")
            << true << 100.6 << true << false << 115.6 << 115.0 << false;
        // 590 + 15 = 605 lies beyond the item, so the skip is held at 600 and completes it.
        QTest::newRow("forward at 590 s completes")
            << true << 590.0 << true << true << 600.0 << 600.0 << true;
        // 585 + 15 is exactly 600: reaching the end counts as completing, even from a pause.
        QTest::newRow("forward at 585 s completes")
            << true << 585.0 << true << false << 600.0 << 600.0 << true;
        // Without a length there is no upper bound to hold the target to and no end to reach, so
        // the skip simply adds 15.
        QTest::newRow("forward with the length unknown")
            << false << 100.0 << true << true << 115.0 << 115.0 << false;
    }

    void skip()
    {
        QFETCH(bool, lengthKnown);
        QFETCH(double, from);
        QFETCH(bool, forward);
        QFETCH(bool, playing);
        QFETCH(double, progress);
        QFETCH(double, playerAt);
        QFETCH(bool, completed);

        Rig rig;
        FakeMedia::Item item;
        item.lengthKnown = lengthKnown;
        FakeMediaPlayer *player = rig.load(u"a.mp3"_s, item);
        QVERIFY(player);
        player->seek(from);
        settle();
        // Paused after the seek has landed, so the skip starts from `from` and must leave the item
        // paused.
        if (!playing)
            rig.engine->togglePlayPause();

        forward ? rig.engine->skipForward() : rig.engine->skipBackward();
        settleSkip();

        QCOMPARE(rig.engine->progress(), progress);
        QCOMPARE(player->currentTime(), playerAt);
        QCOMPARE(rig.engine->isCompleted(), completed);
        // A skip keeps the playing state it found, unless it completes the item.
        QCOMPARE(rig.engine->isPlaying(), playing && !completed);
        QCOMPARE(player->isPlaying(), playing && !completed && playerAt < 600);
    }

    // With no player there is no position to skip from, so progress must stay at 0 instead of
    // becoming 15 or 30, and nothing may count as completed.
    void skipWithoutPlayer()
    {
        Rig rig;
        rig.engine->skipForward();
        rig.engine->skipBackward();
        rig.engine->skip(30);
        settleSkip();
        QCOMPARE(rig.engine->progress(), 0.0);
        QCOMPARE(rig.engine->isCompleted(), false);
    }

    void scrub_data()
    {
        // Whether a first scrub has already set wasPlayingBeforeSeek, the memory that decides if
        // releasing the slider resumes playback.
        QTest::addColumn<bool>("earlierScrub");
        QTest::addColumn<QString>("pausedBy");
        QTest::addColumn<bool>("resumes");

        QTest::newRow("while playing") << false << QString() << true;
        QTest::newRow("while paused") << false << u"toggle"_s << false;
        // Only a pause by the listener forgets that an earlier scrub began in playback.
        QTest::newRow("after a scrub, paused by the screen") << true << u"pause"_s << true;
        QTest::newRow("after a scrub, stopped") << true << u"stop"_s << true;
        QTest::newRow("after a scrub, paused by the listener") << true << u"toggle"_s << false;
        // A remote pause counts as the listener's own, like the toggle, and clears the memory.
        // pause() and stop(false) leave it set.
        QTest::newRow("after a scrub, paused remotely") << true << u"remote pause"_s << false;
    }

    void scrub()
    {
        QFETCH(bool, earlierScrub);
        QFETCH(QString, pausedBy);
        QFETCH(bool, resumes);

        Rig rig;
        rig.engine->setupRemoteCommands();
        FakeMediaPlayer *player = rig.load(u"a.mp3"_s);
        QVERIFY(player);
        if (earlierScrub) {
            rig.engine->beginScrub();
            // Releasing the slider lands at 10 s and resumes playback, yet the memory of having
            // played stays set for the drag below.
            rig.engine->seek(10);
            settle();
            QVERIFY(player->isPlaying());
        }
        if (pausedBy == u"toggle")
            rig.engine->togglePlayPause();
        else if (pausedBy == u"pause")
            rig.engine->pause();
        else if (pausedBy == u"stop")
            rig.engine->stop(false);
        else if (pausedBy == u"remote pause")
            rig.dispatch(Command::Pause);

        // The slider reports every change of the drag.
        for (double at : { 20.0, 25.0, 30.0 }) {
            // beginScrub() is called for each change, not once per drag. While playing, the call
            // at 20 s records "was playing" and pauses; those at 25 and 30 s find the engine
            // paused and must not overwrite the record, or the release would not resume.
            rig.engine->setProgress(at);
            rig.engine->beginScrub();
        }
        QCOMPARE(player->isPlaying(), false);
        QCOMPARE(rig.engine->isPlaying(), false);
        // The release: seeks to the last reported position, then resumes or stays paused by what
        // was recorded.
        rig.engine->seek(30);
        settle();

        QCOMPARE(player->currentTime(), 30.0);
        QCOMPARE(rig.engine->progress(), 30.0);
        QCOMPARE(rig.engine->isPlaying(), resumes);
        QCOMPARE(player->isPlaying(), resumes);
    }

    void seekTargetIsAWholeSecond_data()
    {
        // Chooses between a change-position command sent through NowPlaying and a direct seek() as
        // from the slider. Both move the player to a whole second but differ in the progress they
        // end on.
        QTest::addColumn<bool>("remote");
        QTest::addColumn<double>("target");
        QTest::addColumn<double>("lands");
        QTest::addColumn<double>("progress");
        // A released slider keeps showing the listener's own position; a remote
        // position shows where the jump landed.
        QTest::newRow("release at 12.7 s") << false << 12.7 << 12.0 << 12.7;
        QTest::newRow("release at 0.4 s") << false << 0.4 << 0.0 << 0.4;
        // Seconds are cut off, not rounded: 59.999 goes to 59, where rounding would give 60.
        QTest::newRow("release at 59.999 s") << false << 59.999 << 59.0 << 59.999;
        // Checked after the seek has landed. Right after the command, progress still shows the
        // position asked for, as changePositionEvent() checks.
        QTest::newRow("remote position 12.7 s") << true << 12.7 << 12.0 << 12.0;
    }

    void seekTargetIsAWholeSecond()
    {
        QFETCH(bool, remote);
        QFETCH(double, target);
        QFETCH(double, lands);
        QFETCH(double, progress);

        Rig rig;
        rig.engine->setupRemoteCommands();
        FakeMediaPlayer *player = rig.load(u"a.mp3"_s);
        QVERIFY(player);
        if (remote)
            QCOMPARE(rig.dispatch(Command::ChangePlaybackPosition, target), Result::Success);
        else
            rig.engine->seek(target);
        settle();
        QCOMPARE(player->currentTime(), lands);
        QCOMPARE(rig.engine->progress(), progress);
    }

    void loadingAfterCompletionDoesNotRestart()
    {
        Rig rig;
        // Two seconds long, so advancing by three passes the end.
        FakeMediaPlayer *first = rig.load(u"first.mp3"_s, { MediaPlayer::LoadResult::Playable, 2.0 });
        QVERIFY(first);
        rig.media.advance(3);
        settle();
        QVERIFY(rig.engine->isCompleted());

        FakeMediaPlayer *second = rig.load(u"second.mp3"_s);
        QVERIFY(second);
        QCOMPARE(rig.engine->isCompleted(), false);
        rig.media.advance(10);
        // The button restarts a completed item but pauses a playing one. If the completed flag of
        // the first item survived the second load, this press would send the second back to 0
        // instead of pausing it at 10 s.
        rig.engine->togglePlayPauseOrRestart();
        settle();
        QCOMPARE(rig.engine->isPlaying(), false);
        QCOMPARE(second->isPlaying(), false);
        QCOMPARE(second->currentTime(), 10.0);
    }

    void volumeCarriesOverToLaterLoads()
    {
        Rig rig;
        QSignalSpy changed(rig.engine.get(), &AudioPlayerManager::volumeChanged);
        // Set before a player exists, so the engine has to keep the value itself and hand it to
        // the first player it loads.
        rig.engine->setVolume(0.4);
        FakeMediaPlayer *first = rig.load(u"first.mp3"_s);
        QVERIFY(first);
        QCOMPARE(first->volume(), 0.4);
        rig.engine->setVolume(1.7); // beyond full is full
        QCOMPARE(rig.engine->volume(), 1.0);
        QCOMPARE(first->volume(), 1.0);
        rig.engine->setVolume(0.25);
        FakeMediaPlayer *second = rig.load(u"second.mp3"_s);
        QVERIFY(second);
        QCOMPARE(second->volume(), 0.25);
        // Below zero is held at 0, as 1.7 above was held at 1.
        rig.engine->setVolume(-1);
        QCOMPARE(second->volume(), 0.0);
        // One signal for each setVolume() call: 0.4, 1, 0.25 and 0. Handing the volume to a newly
        // loaded player adds none.
        QCOMPARE(changed.count(), 4);
    }

    // pauseAt() must end in a pause even where an ordinary seek would resume, and must bring
    // progress and the lock screen to the same place.
    void pauseAtStandsStillWhereAsked()
    {
        Rig rig;
        FakeMediaPlayer *player = rig.load(u"item.mp3"_s);
        QVERIFY(player);
        // Gives the lock screen a record, without which info() at the end would be empty. It comes
        // after the load because nothing is written while there is no player.
        rig.engine->updateNowPlayingInfo(u"Title"_s, u"Artist"_s, QImage());
        rig.media.advance(100);
        // A scrub no pause has cleared must not make it play again.
        rig.engine->beginScrub();
        // Lands and resumes while wasPlayingBeforeSeek stays true. In that state a plain seek(80)
        // would start playback again.
        rig.engine->seek(100);
        settle();
        QVERIFY(rig.engine->wasPlayingBeforeSeek());
        QVERIFY(rig.engine->isPlaying());
        // Brings the item to 120 s, so pauseAt(80) has to move it back and not just stop it.
        rig.media.advance(20);
        rig.engine->pauseAt(80);
        // Checked before settling: the engine reports the pause at once, while the seek may still
        // be under way.
        QVERIFY(!rig.engine->isPlaying());
        settle();
        QVERIFY(!player->isPlaying());
        QCOMPARE(player->currentTime(), 80.0);
        QCOMPARE(rig.engine->progress(), 80.0);
        QCOMPARE(rig.nowPlaying.info()->elapsed, 80.0);
        QCOMPARE(rig.nowPlaying.info()->rate, 0.0);
    }

    // The completed flag outlives clearPlayer(). A press of the button then has nothing to
    // restart, so it must neither clear the flag nor report playing.
    void restartNeedsAPlayer()
    {
        Rig rig;
        QVERIFY(rig.load(u"a.mp3"_s, { MediaPlayer::LoadResult::Playable, 2.0 }));
        rig.media.advance(3);
        settle();
        rig.engine->clearPlayer();
        rig.engine->togglePlayPauseOrRestart();
        settle();
        QCOMPARE(rig.engine->isCompleted(), true);
        QCOMPARE(rig.engine->isPlaying(), false);
    }

    void theReachedPositionStaysUntilTheRewindLands()
    {
        // The player screen reads the position right after stop(reset: true) to decide
        // whether the listener heard enough.
        Rig rig;
        FakeMediaPlayer *player = rig.load(u"a.mp3"_s);
        QVERIFY(player);
        rig.media.advance(130);
        // The engine resets progress immediately, but the seek to 0 is queued. Between this call
        // and settle() the player still answers 130, the value the screen relies on.
        rig.engine->stop(true);
        QCOMPARE(rig.engine->playerCurrentTime(), 130.0);
        QCOMPARE(rig.engine->progress(), 0.0);
        settle();
        QCOMPARE(rig.engine->playerCurrentTime(), 0.0);
    }

    void remoteToggleActsOnceAfterRepeatedSetup()
    {
        Rig rig;
        QVERIFY(rig.load(u"a.mp3"_s));
        // Handlers must be replaced by a repeated setup, not added to the earlier ones.
        for (int opening = 0; opening < 3; ++opening)
            rig.engine->setupRemoteCommands();
        QSignalSpy playing(rig.engine.get(), &AudioPlayerManager::isPlayingChanged);
        QCOMPARE(rig.dispatch(Command::TogglePlayPause), Result::Success);
        // The final state alone would not show stacked handlers: three toggles also end in a
        // pause. They would emit three signals, though, where one is expected.
        QCOMPARE(playing.size(), 1);
        QCOMPARE(rig.engine->isPlaying(), false);
    }

    void remoteCommandSetup()
    {
        Rig rig;
        // Commands start out disabled, so a lock screen offers no controls before the engine has
        // set them up.
        for (Command command : { Command::Play, Command::Pause, Command::TogglePlayPause,
                 Command::SkipBackward, Command::SkipForward, Command::ChangePlaybackPosition })
            QVERIFY(!rig.nowPlaying.isEnabled(command));
        rig.engine->setupRemoteCommands();
        for (Command command : { Command::Play, Command::Pause, Command::TogglePlayPause,
                 Command::SkipBackward, Command::SkipForward, Command::ChangePlaybackPosition })
            QVERIFY(rig.nowPlaying.isEnabled(command));
        // The advertised interval has to match the 15 s the engine really skips, because the skip
        // command carries no distance of its own here.
        QCOMPARE(rig.nowPlaying.preferredIntervals(Command::SkipBackward), QList<double> { 15 });
        QCOMPARE(rig.nowPlaying.preferredIntervals(Command::SkipForward), QList<double> { 15 });
    }

    void remoteSkips()
    {
        Rig rig;
        rig.engine->setupRemoteCommands();
        FakeMediaPlayer *player = rig.load(u"a.mp3"_s);
        QVERIFY(player);
        player->seek(40);
        settle();
        QCOMPARE(rig.dispatch(Command::SkipBackward), Result::Success);
        // The first skip must have been applied before the second is sent, as the second starts
        // from the position it finds: 40 to 25 and back to 40.
        settleSkip();
        QCOMPARE(player->currentTime(), 25.0);
        QCOMPARE(rig.dispatch(Command::SkipForward), Result::Success);
        settleSkip();
        QCOMPARE(player->currentTime(), 40.0);
    }

    void changePositionEvent()
    {
        Rig rig;
        rig.engine->setupRemoteCommands();
        FakeMediaPlayer *player = rig.load(u"a.mp3"_s);
        QVERIFY(player);
        // Needs the loaded player; without it no record is written and the elapsed time below
        // could not be read.
        rig.engine->updateNowPlayingInfo(u"Rain"_s, u"Calm"_s, std::nullopt);

        QCOMPARE(rig.dispatch(Command::ChangePlaybackPosition, 42.6), Result::Success);
        // At once: the position, and the lock screen's elapsed time at the whole
        // second the player is going to, so a desktop asking right away is not told
        // the old place.
        QCOMPARE(rig.engine->progress(), 42.6);
        QCOMPARE(rig.nowPlaying.info()->elapsed, 42.0);
        settle();
        QCOMPARE(player->currentTime(), 42.0);
        QCOMPARE(rig.nowPlaying.info()->elapsed, 42.0);

        // A change-position command without a position is not a change-position event.
        QCOMPARE(rig.dispatch(Command::ChangePlaybackPosition), Result::CommandFailed);
    }

    void commandsOnceTheEngineIsGone()
    {
        Rig rig;
        rig.engine->setupRemoteCommands();
        // The handlers stay registered with NowPlaying after the engine is destroyed, so they have
        // to notice that it is gone instead of using it.
        rig.engine.reset();
        for (Command command : { Command::Play, Command::Pause, Command::TogglePlayPause,
                 Command::SkipBackward, Command::SkipForward })
            QCOMPARE(rig.dispatch(command), Result::Success);
        // The one command that reports failure here; the others answer success though there is
        // nothing left to act on.
        QCOMPARE(rig.dispatch(Command::ChangePlaybackPosition, 10.0), Result::CommandFailed);
    }

    void nowPlayingInfo()
    {
        Rig rig;
        rig.engine->setupRemoteCommands();
        rig.engine->updateNowPlayingInfo(u"Rain"_s, u"Calm"_s, std::nullopt);
        QVERIFY(!rig.nowPlaying.info()); // no player yet

        FakeMediaPlayer *player = rig.load(u"a.mp3"_s);
        QVERIFY(player);
        rig.media.advance(10);
        // Width and height differ, so swapping them would show in the size check.
        QImage artwork(4, 3, QImage::Format_RGB32);
        artwork.fill(Qt::blue);
        rig.engine->updateNowPlayingInfo(u"Rain"_s, u"Calm"_s, artwork);
        std::optional<NowPlaying::Info> info = rig.nowPlaying.info();
        QVERIFY(info);
        QCOMPARE(info->title, u"Rain"_s);
        QCOMPARE(info->artist, u"Calm"_s);
        QCOMPARE(info->elapsed, 10.0);
        QCOMPARE(info->duration, 600.0);
        QCOMPARE(info->rate, 1.0);
        QVERIFY(info->artwork);
        QCOMPARE(info->artwork->size(), QSize(4, 3));

        // Ticks move the elapsed time; the remote commands set the rate.
        rig.media.advance(5);
        QCOMPARE(rig.nowPlaying.info()->elapsed, 15.0);
        // Pausing sets the rate to 0 and the toggle after it back to 1, with title and artwork
        // left in place.
        rig.dispatch(Command::Pause);
        QCOMPARE(rig.nowPlaying.info()->rate, 0.0);
        rig.dispatch(Command::TogglePlayPause);
        QCOMPARE(rig.nowPlaying.info()->rate, 1.0);

        // A null image removes the earlier artwork. The record is written anew, and its rate has
        // to follow the running playback instead of falling to 0.
        rig.engine->updateNowPlayingInfo(u"Rain"_s, u"Calm"_s, QImage());
        QVERIFY(!rig.nowPlaying.info()->artwork);
        QCOMPARE(rig.nowPlaying.info()->rate, 1.0);
    }

    // Without a record from updateNowPlayingInfo(), a pause has no entry whose rate it could set,
    // and it must not create one holding nothing but a rate.
    void rateWithoutInfoStaysAbsent()
    {
        Rig rig;
        rig.engine->setupRemoteCommands();
        QVERIFY(rig.load(u"a.mp3"_s));
        QSignalSpy written(&rig.nowPlaying, &NowPlaying::infoChanged);
        rig.dispatch(Command::Pause);
        // The write still happens and is signalled once, though the record it leaves is absent.
        QCOMPARE(written.size(), 1);
        QVERIFY(!rig.nowPlaying.info());
    }

    void cachedFile_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("lines");
        // Whether the copy is still on disk afterwards. Content that isn't audio is deleted so
        // that it can be fetched again.
        QTest::addColumn<bool>("kept");

        QTest::newRow("playable") << int(MediaPlayer::LoadResult::Playable) << QStringList() << true;
        QTest::newRow("not playable") << int(MediaPlayer::LoadResult::NotPlayable)
                                      << QStringList { u"⚠️ Audio is not playable."_s } << false;
        // A file that cannot be read is left for the next play.
        QTest::newRow("load error") << int(MediaPlayer::LoadResult::Failed)
                                    << QStringList { u"❌ Failed to load audio asset: unreadable"_s } << true;
    }

    void cachedFile()
    {
        QFETCH(int, answer);
        QFETCH(QStringList, lines);
        QFETCH(bool, kept);

        Rig rig;
        const QString remote = rig.remote(u"a.mp3"_s);
        const QString cached = rig.engine->cache().filePath(QUrl(remote));
        QFile file(cached);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The content doesn't matter, as the fake answers by URL; the file just has to exist where
        // the cache looks.
        file.write("bytes");
        file.close();
        rig.media.add(
            QUrl::fromLocalFile(cached), { MediaPlayer::LoadResult(answer), 600, true, u"unreadable"_s });
        // The stream itself is playable, so the fallback from a refused copy can succeed and count
        // as a start.
        rig.media.add(QUrl(remote), {});

        Console::Capture console;
        int started = 0;
        int failures = 0;
        rig.engine->loadAudio(
            remote, std::nullopt, [&started] { ++started; }, [&failures] { ++failures; });
        // NotPlayable is the one answer that leads to the stream. A failed read ends the load, and
        // a playable copy needs no stream.
        const bool streams = answer == int(MediaPlayer::LoadResult::NotPlayable);
        // A failed load doesn't start, so its console line is what can be waited for.
        if (answer != int(MediaPlayer::LoadResult::Failed))
            QTRY_COMPARE(started, 1);
        else
            QTRY_COMPARE(console.lines().size(), 1);
        settle();
        // Falling back to the stream is no failure; an unreadable copy is.
        QCOMPARE(failures, answer == int(MediaPlayer::LoadResult::Failed) ? 1 : 0);

        QCOMPARE(console.lines(), lines);
        QCOMPARE(QFile::exists(cached), kept);
        // Shows that the remote URL wasn't opened at all in the other two rows, not merely that
        // another player won in the end.
        QCOMPARE(rig.media.loads(QUrl(remote)), streams ? 1 : 0);
        if (streams) {
            QCOMPARE(static_cast<FakeMediaPlayer *>(rig.engine->player())->url(), QUrl(remote));
            QTRY_COMPARE(rig.server.received.size(), 1); // downloaded again
        } else {
            // A copy that is kept is not downloaded again, whether it played or could not be read.
            QCOMPARE(rig.server.received.size(), 0);
        }
        if (answer == int(MediaPlayer::LoadResult::Playable))
            QCOMPARE(
                static_cast<FakeMediaPlayer *>(rig.engine->player())->url(), QUrl::fromLocalFile(cached));
    }

    // A copy that is not audio falls back to the stream; when that fails too, the
    // caller hears of it once.
    void cachedAndStreamedBothFail()
    {
        Rig rig;
        const QString remote = rig.remote(u"a.mp3"_s);
        const QString cached = rig.engine->cache().filePath(QUrl(remote));
        QFile file(cached);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<html>error page</html>");
        file.close();
        // Both the copy and the stream are refused, so the load goes through its whole fallback
        // and still has nothing to play.
        rig.media.add(QUrl::fromLocalFile(cached), { MediaPlayer::LoadResult::NotPlayable, 600, true, {} });
        rig.media.add(QUrl(remote), { MediaPlayer::LoadResult::NotPlayable, 600, true, {} });

        Console::Capture console;
        int started = 0;
        int failures = 0;
        rig.engine->loadAudio(
            remote, std::nullopt, [&started] { ++started; }, [&failures] { ++failures; });
        QTRY_COMPARE(failures, 1);
        settle();
        QCOMPARE(failures, 1);
        QCOMPARE(started, 0);
        // The stream is tried once after the copy; its refusal must not lead to another round.
        QCOMPARE(rig.media.loads(QUrl(remote)), 1);
        // One line for the copy and one for the stream, although the caller hears of a single
        // failure.
        QCOMPARE(console.lines(), QStringList(2, u"⚠️ Audio is not playable."_s));
        // No item was loaded before, so there is none to stay in place, unlike in
        // loadThatDoesNotStart().
        QCOMPARE(rig.engine->player(), nullptr);
    }

    void publishedFieldsNotify()
    {
        Rig rig;
        // The spies are attached before the load, so they count its whole course, including the
        // first tick. One signal apiece means that tick doesn't announce an unchanged total time
        // again.
        QSignalSpy playing(rig.engine.get(), &AudioPlayerManager::isPlayingChanged);
        QSignalSpy player(rig.engine.get(), &AudioPlayerManager::playerChanged);
        QSignalSpy total(rig.engine.get(), &AudioPlayerManager::totalTimeChanged);
        QVERIFY(rig.load(u"a.mp3"_s));
        QCOMPARE(playing.size(), 1);
        QCOMPARE(player.size(), 1);
        QCOMPARE(total.size(), 1);

        QSignalSpy dragging(rig.engine.get(), &AudioPlayerManager::isDraggingChanged);
        // Set by property name, the way a bound slider would do it. This also shows that
        // isDragging is a writable property: a misspelt or undeclared name would set a dynamic
        // property and emit no signal.
        rig.engine->setProperty("isDragging", true);
        QCOMPARE(dragging.size(), 1);
        QCOMPARE(rig.engine->isDragging(), true);
    }
};

QTEST_GUILESS_MAIN(TestAudioPlayerManager)
#include "tst_audioplayermanager.moc"
