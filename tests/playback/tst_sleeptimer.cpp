// The sleep timer over the real engine with fake players and a clock the test
// moves: the countdown against its deadline, the fade and the pause at its end,
// the position the next play starts from, and what stops a fade.

#include "PlayerRig.h"
#include "playback/SleepTimer.h"

#include <QSignalSpy>
#include <cmath>

namespace {

// The timer on the rig's engine, with the clock and the fake players moved together.
struct TimerRig {
    // Member order matters. Destruction runs upwards, so the session goes first, then the timer,
    // and only then the clock and the rig whose engine the timer was given.
    Rig rig;
    FixedClock clock { QDateTime(QDate(2026, 3, 2), QTime(22, 0), Qt::UTC) };
    SleepTimer timer;
    std::unique_ptr<SleepPlayerSession> session;

    // A constructor cannot end a test the way QVERIFY does, so a failed start shows only as a null
    // session. Each test checks t.session before doing anything else.
    explicit TimerRig(double length = 3600, int fadeSeconds = SleepTimer::defaultFadeSeconds)
    {
        session = rig.playing(length);
        timer.setClock(&clock);
        timer.setAudioManager(rig.engine.get());
        timer.setFadeSeconds(fadeSeconds);
    }

    // `seconds` pass in steps of at most half a second, the timer looking at each.
    void pass(double seconds)
    {
        // Whole steps first, then the rest: pass(1.2) moves 0.5, 0.5 and 0.2 s.
        while (seconds > 1e-9) {
            const double step = std::min(0.5, seconds);
            // Rounded because the rest may lie just below its decimal value: 1.2 - 0.5 - 0.5 times
            // 1000 would be cut to 199 ms.
            clock.advance(qint64(std::llround(step * 1000)));
            rig.media.advance(step);
            // Polled after both clock and players have moved, so the timer sees a time and a
            // position that belong together.
            timer.poll();
            seconds -= step;
        }
    }
    // Reads the fake player, not the engine, to prove that the fade reaches what is heard.
    [[nodiscard]] double volume() const { return rig.player()->volume(); }
    [[nodiscard]] double position() const { return rig.player()->currentTime(); }
};

} // namespace

class TestSleepTimer : public QObject {
    Q_OBJECT

private slots:
    // A fade of 0 must pause at the deadline itself; the other rows pause that many seconds later.
    void pausesAtTheDeadlinePlusTheFade_data()
    {
        QTest::addColumn<int>("minutes");
        QTest::addColumn<int>("fade");
        QTest::newRow("5 min, 30 s fade") << 5 << 30;
        QTest::newRow("5 min, 10 s fade") << 5 << 10;
        QTest::newRow("15 min, 2 min fade") << 15 << 120;
        QTest::newRow("5 min, no fade") << 5 << 0;
    }

    void pausesAtTheDeadlinePlusTheFade()
    {
        QFETCH(int, minutes);
        QFETCH(int, fade);
        TimerRig t(3600, fade);
        QVERIFY(t.session);
        // With 12 s already played, position and countdown differ: after 5 minutes the fade must
        // begin at 312 s, not at 300 s.
        t.pass(12); // the listener has been here a while
        const double startedAt = t.position();
        t.timer.start(minutes);
        QVERIFY(t.timer.isCountingDown());
        QCOMPARE(t.timer.remainingText(), u"%1:00"_s.arg(minutes, 2, 10, QChar(u'0')));

        t.pass(minutes * 60 - 0.5);
        QVERIFY(!t.timer.isFading());
        QCOMPARE(t.volume(), 1.0);
        // Half a second is left, and the text rounds up, so 00:00 is not shown while the countdown
        // still runs.
        QCOMPARE(t.timer.remainingText(), u"00:01"_s);

        QSignalSpy expired(&t.timer, &SleepTimer::expired);
        t.pass(0.5);
        const double fadeBegan = t.position();
        QCOMPARE(fadeBegan, startedAt + minutes * 60);
        if (fade > 0) {
            QVERIFY(t.timer.isFading());
            t.pass(fade - 0.5);
            QVERIFY(t.rig.engine->isPlaying());
            // Half a second before the end of a 30 s fade, a straight line would still stand near
            // 0.017. Staying under 0.01 needs a curve that flattens towards silence.
            QVERIFY(t.volume() > 0 && t.volume() < 0.01);
            QCOMPARE(expired.count(), 0);
            t.pass(0.5);
        }
        QCOMPARE(expired.count(), 1);
        QVERIFY(!t.rig.engine->isPlaying());
        QVERIFY(!t.rig.player()->isPlaying());
        QVERIFY(!t.timer.isRunning());
        // The next play is heard at full volume.
        QCOMPARE(t.volume(), 1.0);
        QCOMPARE(t.rig.engine->volume(), 1.0);
        QCOMPARE(t.timer.fadeStartPosition(), fadeBegan);
        // Nothing more happens however long the night goes on.
        t.pass(60);
        QVERIFY(!t.rig.engine->isPlaying());
    }

    // The fade may be slept through, so its 30 s are given back: 40 s played plus 300 s of
    // countdown makes 340 s the point to resume from, not the 370 s where the pause fell.
    void theNextPlayStartsWhereTheFadeBegan()
    {
        TimerRig t(3600, 30);
        QVERIFY(t.session);
        t.rig.engine->updateNowPlayingInfo(u"The Quiet Forest"_s, u"Forest"_s, QImage());
        t.pass(40);
        t.timer.start(5);
        t.pass(5 * 60 + 30);
        QVERIFY(!t.rig.engine->isPlaying());
        const double resumeAt = 40 + 5 * 60;
        QCOMPARE(t.timer.fadeStartPosition(), resumeAt);
        // The player goes back on a later turn, as every seek does.
        QTRY_COMPARE(t.position(), resumeAt);
        QCOMPARE(t.rig.engine->progress(), resumeAt);
        QVERIFY(t.rig.nowPlaying.info());
        // The lock screen must show the rewound position too, with rate 0 because nothing is
        // playing.
        QCOMPARE(t.rig.nowPlaying.info()->elapsed, resumeAt);
        QCOMPARE(t.rig.nowPlaying.info()->rate, 0.0);

        t.rig.engine->togglePlayPauseOrRestart();
        QVERIFY(t.rig.engine->isPlaying());
        t.pass(2);
        // Two seconds after resuming, the position is 342 s, so the rewind happened once and
        // playback goes on from there.
        QCOMPARE(t.position(), resumeAt + 2);
        QCOMPARE(t.volume(), 1.0);
    }

    void theFadeFallsSteadilyToSilence()
    {
        TimerRig t(3600, 30);
        QVERIFY(t.session);
        QList<double> levels;
        connect(t.rig.engine.get(), &AudioPlayerManager::volumeChanged, &t.timer,
            [&] { levels.append(t.rig.engine->volume()); });
        t.timer.start(5);
        t.pass(5 * 60);
        // 600 polls of 50 ms cover the 30 s fade. Only the clock moves and the players stand
        // still, so the level follows the clock, not the position.
        for (int step = 0; step < 30 * 20; ++step) {
            t.clock.advance(50);
            t.timer.poll();
        }
        QVERIFY(!t.rig.engine->isPlaying());
        // Every level of the fade, then the restored volume.
        QVERIFY2(levels.size() > 100, qPrintable(QString::number(levels.size())));
        // The restored volume is the last change and is taken off the list; otherwise the jump
        // from 0 to 1 would break the falling order checked below.
        QCOMPARE(levels.last(), 1.0);
        levels.removeLast();
        QCOMPARE(levels.last(), 0.0);
        for (qsizetype i = 1; i < levels.size(); ++i)
            QVERIFY2(levels[i] <= levels[i - 1],
                qPrintable(u"step %1: %2 after %3"_s.arg(i).arg(levels[i]).arg(levels[i - 1])));
        // Halfway through it is about half as loud: no sudden drop at either end.
        QVERIFY(std::abs(levels[levels.size() / 2] - 0.5) < 0.1);
        // The first step down has to be barely audible.
        QVERIFY(levels.first() > 0.99);
    }

    // A pause freezes what is left, so the deadline cannot simply be kept. Play sets a new one
    // from the current time.
    void aPauseStopsTheCountdownAndPlayResumesIt()
    {
        TimerRig t(3600, 30);
        QVERIFY(t.session);
        t.timer.start(5);
        t.pass(120);
        t.rig.engine->togglePlayPauseOrRestart(); // the listener's pause
        QVERIFY(!t.timer.isCountingDown());
        // A paused timer is still running but not counting down; the two states are separate.
        QVERIFY(t.timer.isRunning());
        t.pass(3600); // an hour passes on the clock, paused
        // 5 minutes less the 120 s played leaves 180 s, and the hour spent paused takes nothing
        // off.
        QCOMPARE(t.timer.remainingMilliseconds(), qint64(180'000));
        QCOMPARE(t.timer.remainingText(), u"03:00"_s);
        QVERIFY(!t.timer.isFading());

        t.rig.engine->togglePlayPauseOrRestart();
        QVERIFY(t.timer.isCountingDown());
        QCOMPARE(t.timer.deadline(), t.clock.now().addSecs(180));
        t.pass(179.5);
        QVERIFY(!t.timer.isFading());
        t.pass(0.5);
        QVERIFY(t.timer.isFading());
    }

    void aCountdownStartedWhilePausedWaitsForPlay()
    {
        TimerRig t(3600, 30);
        QVERIFY(t.session);
        t.rig.engine->pause();
        t.timer.start(15);
        // Twenty minutes exceed the fifteen set, so a countdown that ignored the pause would have
        // run out by now.
        t.pass(20 * 60);
        QCOMPARE(t.timer.remainingText(), u"15:00"_s);
        t.rig.engine->play();
        t.pass(60);
        QCOMPARE(t.timer.remainingText(), u"14:00"_s);
    }

    // What the added fifteen minutes build on depends on the state: the old deadline while
    // counting, the remaining time while paused, and the present moment while fading.
    void plusFifteenMinutesMovesTheDeadline()
    {
        TimerRig t(7200, 30);
        QVERIFY(t.session);
        t.timer.start(5);
        const QDateTime deadline = t.timer.deadline();
        t.pass(60);
        t.timer.extend();
        QCOMPARE(t.timer.deadline(), deadline.addSecs(15 * 60));
        // 5 minutes less 1 played plus 15 gives 19; the next call, made while paused, turns 19
        // into 34.
        QCOMPARE(t.timer.remainingText(), u"19:00"_s);

        // While paused it adds to what is left.
        t.rig.engine->pause();
        t.timer.extend();
        QCOMPARE(t.timer.remainingText(), u"34:00"_s);
        t.rig.engine->play();

        // During the fade it stops the fade and counts fifteen minutes from now.
        t.pass(34 * 60 + 10);
        QVERIFY(t.timer.isFading());
        QVERIFY(t.volume() < 1);
        t.timer.extend();
        QVERIFY(!t.timer.isFading());
        QCOMPARE(t.volume(), 1.0);
        QCOMPARE(t.timer.deadline(), t.clock.now().addSecs(15 * 60));
        // Covers the new countdown and its 30 s fade, showing that the timer works again after an
        // interrupted fade.
        t.pass(15 * 60 + 30);
        QVERIFY(!t.rig.engine->isPlaying());
    }

    void somethingTheListenerDoesStopsTheFade_data()
    {
        QTest::addColumn<QString>("action");
        QTest::newRow("pause button") << u"button"_s;
        QTest::newRow("remote pause") << u"remote pause"_s;
        QTest::newRow("remote toggle") << u"remote toggle"_s;
        QTest::newRow("scrub") << u"scrub"_s;
        QTest::newRow("Off") << u"off"_s;
    }

    void somethingTheListenerDoesStopsTheFade()
    {
        QFETCH(QString, action);
        TimerRig t(3600, 30);
        QVERIFY(t.session);
        // Needed for the two remote rows, whose commands are dispatched through the now-playing
        // object and not called on the engine.
        t.rig.engine->setupRemoteCommands();
        t.timer.start(5);
        t.pass(5 * 60 + 10);
        QVERIFY(t.timer.isFading());
        QVERIFY(t.volume() < 0.9);
        if (action == u"button")
            t.rig.engine->togglePlayPauseOrRestart();
        else if (action == u"remote pause")
            t.rig.nowPlaying.dispatch({ NowPlaying::Command::Pause, {} });
        else if (action == u"remote toggle")
            t.rig.nowPlaying.dispatch({ NowPlaying::Command::TogglePlayPause, {} });
        else if (action == u"scrub")
            t.rig.engine->beginScrub();
        else
            t.timer.cancel();
        QVERIFY(!t.timer.isFading());
        // The whole timer ends, not just the fade, and the volume is restored at once.
        QVERIFY(!t.timer.isRunning());
        QCOMPARE(t.volume(), 1.0);
        QCOMPARE(t.rig.engine->volume(), 1.0);
        if (action == u"off") {
            // "Off" leaves the item playing.
            QVERIFY(t.rig.engine->isPlaying());
        } else {
            // The other actions may leave the item paused, so playback is started again before
            // looking for leftovers of the timer.
            t.rig.engine->play();
        }
        // Only 20 s of the fade were left, so a timer still at work would have paused the item
        // within these 120 s.
        t.pass(120);
        QVERIFY(t.rig.engine->isPlaying());
        QCOMPARE(t.volume(), 1.0);
    }

    // This mode follows the item's position, not a deadline. With 600 s of audio and a 30 s fade
    // the volume starts to fall at 570 s, and the item completes instead of being paused short of
    // its end.
    void endOfThisItemFadesItsLastSecondsAndCompletes()
    {
        TimerRig t(600, 30);
        QVERIFY(t.session);
        t.timer.startEndOfItem();
        QVERIFY(t.timer.isRunning());
        // There is no deadline to count towards, so the text stays empty although the timer is
        // running.
        QCOMPARE(t.timer.remainingText(), QString());
        t.pass(569);
        QCOMPARE(t.volume(), 1.0);
        // Position 585 s is 15 s into the 30 s fade, hence about half the volume.
        t.pass(16);
        QVERIFY(t.timer.isFading());
        QVERIFY2(t.volume() > 0.4 && t.volume() < 0.6, qPrintable(QString::number(t.volume())));
        t.pass(14.5);
        QVERIFY(t.volume() < 0.01);
        QVERIFY(t.rig.engine->isPlaying());
        // Goes from 599.5 s across the end at 600 s; completion reaches the engine later, so it is
        // waited for.
        t.pass(1);
        QTRY_VERIFY(t.rig.engine->isCompleted());
        QVERIFY(!t.timer.isRunning());
        QCOMPARE(t.rig.engine->volume(), 1.0);
        QCOMPARE(t.volume(), 1.0);
        // A completed item counts as a listen when the listener leaves.
        QVERIFY(t.session->leave(false));
    }

    void leavingTheItemEndsTheTimer()
    {
        TimerRig t(3600, 30);
        QVERIFY(t.session);
        t.timer.start(5);
        t.pass(5 * 60 + 5);
        QVERIFY(t.timer.isFading());
        // Leaving in the middle of a fade must end the timer and restore the engine's volume, or
        // the next item would start too quiet.
        QVERIFY(t.session->leave(false));
        QVERIFY(!t.timer.isRunning());
        QCOMPARE(t.rig.engine->volume(), 1.0);
    }
};

QTEST_MAIN(TestSleepTimer)
#include "tst_sleeptimer.moc"
