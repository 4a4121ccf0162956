// The player screen's logic without a screen: which recording plays, the elapsed
// time text, the loading, failed and hidden phases, and what leaving through the
// back button books, against fake players under the real engine, a real SQLite
// store for the streak and a real preference file.

#include "PlayerRig.h"
#include "playback/RecordingChoice.h"
#include "voice/SelectedGenderVoice.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QImage>
#include <QSignalSpy>

namespace {
// Passed to leave() by the tests that look at its return value, the streak and the preferences but
// not at ratingPromptDue.
const bool noRating = false;

// The stored voice text as the player reads it.
bool femaleNarrator(const QString &selectedGenderVoice)
{
    // Letter case does not matter, but a space does. Empty, unknown or padded text gives false
    // here, so the choice falls on the male side instead of failing.
    return SelectedGenderVoice::narratorGender(selectedGenderVoice) == Gender::female;
}
} // namespace

// The class holds no members, and each test that needs the engine builds its own Rig as a local,
// so no slot relies on another having run first. Slots ending in _data supply the rows for the
// slot of the same name, which runs once per row.
class TestSleepPlayerSession : public QObject {
    Q_OBJECT

private slots:
    // The URL and the length are picked separately, each with its own fallback to the plain field.
    // An audio text that is absent or empty falls back; a length falls back only when absent.
    void recordingChoice_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("voice");
        QTest::addColumn<Text>("maleAudio");
        QTest::addColumn<Text>("maleDuration");
        QTest::addColumn<Text>("femaleAudio");
        QTest::addColumn<Text>("femaleDuration");
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("length");

        // Each source has its own pair of values: male m.mp3 and 10:00, female f.mp3 and 11:00,
        // and plain.mp3 and 12:00 set in the test body. The expected columns therefore show which
        // source supplied which half.
        const Text m = u"m.mp3"_s, f = u"f.mp3"_s, md = u"10:00"_s, fd = u"11:00"_s;
        QTest::newRow("story, Female")
            << u"Sleep Stories"_s << u"Female"_s << m << md << f << fd << u"f.mp3"_s << u"11:00"_s;
        QTest::newRow("story, FEMALE")
            << u"Sleep Stories"_s << u"FEMALE"_s << m << md << f << fd << u"f.mp3"_s << u"11:00"_s;
        QTest::newRow("meditation, female")
            << u"Meditation"_s << u"female"_s << m << md << f << fd << u"f.mp3"_s << u"11:00"_s;
        QTest::newRow("story, Male") << u"Sleep Stories"_s << u"Male"_s << m << md << f << fd << u"m.mp3"_s
                                     << u"10:00"_s;
        QTest::newRow("story, no voice yet")
            << u"Sleep Stories"_s << u""_s << m << md << f << fd << u"m.mp3"_s << u"10:00"_s;
        QTest::newRow("story, unknown voice")
            << u"Sleep Stories"_s << u"Robot"_s << m << md << f << fd << u"m.mp3"_s << u"10:00"_s;
        // The stored text is not trimmed before it is compared, so a leading space is enough to
        // lose the female voice.
        QTest::newRow("story, padded Female is male")
            << u"Sleep Stories"_s << u" Female"_s << m << md << f << fd << u"m.mp3"_s << u"10:00"_s;
        // Here the two halves come from different sources: the audio drops to plain.mp3 while the
        // length stays the female 11:00, not the plain 12:00.
        QTest::newRow("female URL empty: plain audio, female length")
            << u"Sleep Stories"_s << u"Female"_s << m << md << Text(u""_s) << fd << u"plain.mp3"_s
            << u"11:00"_s;
        QTest::newRow("male URL absent: plain audio")
            << u"Sleep Stories"_s << u"Male"_s << absent << md << f << fd << u"plain.mp3"_s << u"10:00"_s;
        QTest::newRow("length absent: plain length")
            << u"Sleep Stories"_s << u"Female"_s << m << md << f << absent << u"f.mp3"_s << u"12:00"_s;
        // An empty length counts as a value that is present, unlike an empty URL, so 12:00 does
        // not replace it.
        QTest::newRow("length empty stays empty")
            << u"Sleep Stories"_s << u"Female"_s << m << md << f << Text(u""_s) << u"f.mp3"_s << u""_s;
        // For this type the voice is not consulted. The male fields are used, with the same
        // fallbacks to the plain ones as in the next two rows.
        QTest::newRow("music ignores Female")
            << u"Music"_s << u"Female"_s << m << md << f << fd << u"m.mp3"_s << u"10:00"_s;
        QTest::newRow("music, male URL empty")
            << u"Music"_s << u"Male"_s << Text(u""_s) << md << f << fd << u"plain.mp3"_s << u"10:00"_s;
        QTest::newRow("music, male length absent")
            << u"Music"_s << u"Female"_s << m << absent << f << fd << u"m.mp3"_s << u"12:00"_s;
        // Only the exact spelling gets the fixed male choice. Lower-case "music" is handled like
        // any other type and follows the voice, hence f.mp3.
        QTest::newRow("type names match exactly: music is no Music")
            << u"music"_s << u"Female"_s << m << md << f << fd << u"f.mp3"_s << u"11:00"_s;
    }

    void recordingChoice()
    {
        QFETCH(QString, type);
        QFETCH(QString, voice);
        QFETCH(Text, maleAudio);
        QFETCH(Text, maleDuration);
        QFETCH(Text, femaleAudio);
        QFETCH(Text, femaleDuration);

        // The story receives the addresses of these locals. Declared before it, they are destroyed
        // after it.
        Type kind;
        kind.setName(type);
        SubCategory category;
        category.setType(&kind);
        AudioStory story;
        story.setCategory(&category);
        story.setAudio(u"plain.mp3"_s);
        story.setAudioDuration(u"12:00"_s);
        story.setMaleAudio(maleAudio);
        story.setMaleDuration(maleDuration);
        story.setFemaleAudio(femaleAudio);
        story.setFemaleDuration(femaleDuration);

        const RecordingChoice choice = RecordingChoice::choose(story, femaleNarrator(voice));
        // The URL is optional. QVERIFY returns from the test when it is empty, so the dereference
        // below is not reached without a value.
        QVERIFY(choice.url.has_value());
        QTEST(*choice.url, "url");
        QTEST(choice.length, "length");
    }

    // A story with no category set must not break the check for the music type; it takes the path
    // that follows the voice. For "Male" no male audio was set, so the plain audio is used.
    void itemWithoutCategoryFollowsTheVoice()
    {
        AudioStory story;
        story.setAudio(u"plain.mp3"_s);
        story.setFemaleAudio(u"f.mp3"_s);
        QCOMPARE(RecordingChoice::choose(story, femaleNarrator(u"female"_s)).url, Text(u"f.mp3"_s));
        QCOMPARE(RecordingChoice::choose(story, femaleNarrator(u"Male"_s)).url, Text(u"plain.mp3"_s));
        // Neither a male nor a plain duration was set, so the length ends as empty text.
        QCOMPARE(RecordingChoice::choose(story, femaleNarrator(u"Male"_s)).length, u""_s);
    }

    void elapsedText_data()
    {
        QTest::addColumn<double>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("start") << 0.0 << u"00:00"_s;
        // The fraction is dropped: 59.99 s still shows 00:59, so the text does not run ahead of
        // the playback.
        QTest::newRow("truncated, not rounded") << 59.99 << u"00:59"_s;
        QTest::newRow("1:59") << 119.0 << u"01:59"_s;
        // Minutes are not carried into hours: 4530 s is 75 * 60 + 30, shown as 75:30.
        QTest::newRow("75:30") << 4530.0 << u"75:30"_s;
        QTest::newRow("90 minutes") << 5400.0 << u"90:00"_s;
        // Two digits are a minimum width, not a limit: 6000.5 s is 100 full minutes and the text
        // grows to three digits.
        QTest::newRow("past 99 minutes") << 6000.5 << u"100:00"_s;
        // NaN has to be caught before any conversion to an integer, because that conversion is
        // undefined in C++.
        QTest::newRow("length unknown") << qQNaN() << u"00:00"_s;
    }

    void elapsedText()
    {
        QFETCH(double, seconds);
        QTEST(SleepPlayerSession::elapsedText(seconds), "text");
    }

    // Follows one screen from the stored voice to playback. The loading phase begins inside
    // appear() itself, with back and the lower content disabled, and ends only once the recording
    // has loaded.
    void appearingLoadsTheChosenRecording()
    {
        Rig rig;
        // Mixed case in the preference file checks that the whole path, from file through settings
        // to session, ignores case.
        rig.preferences->setString(u"selectedGenderVoice"_s, u"fEmAlE"_s);
        rig.media.add(QUrl(rig.remote(u"female.mp3"_s)), {});
        auto session = rig.session();
        session->setSelectedGenderVoice(rig.settings->selectedGenderVoice());
        session->appear();
        QVERIFY(session->isAudioLoading());
        // The length comes from the story, so it is on screen before the player has loaded
        // anything.
        QCOMPARE(session->displayedDuration(), u"11:00"_s);
        QVERIFY(!session->lowerContentEnabled());
        QVERIFY(!session->backEnabled());
        // Nothing is asked of the engine before 0.1 s.
        QCoreApplication::processEvents();
        // The session chooses the URL at once but delays the request, so one turn of the event
        // loop must not yet show a load.
        QCOMPARE(rig.media.loads(QUrl(rig.remote(u"female.mp3"_s))), 0);
        QTRY_VERIFY(rig.engine->isPlaying()); // play() at once, before the load answers
        QTRY_VERIFY(!session->isAudioLoading());
        QCOMPARE(rig.player()->url(), QUrl(rig.remote(u"female.mp3"_s)));
        QVERIFY(rig.player()->isPlaying());
        QVERIFY(session->controlsEnabled());
        QVERIFY(session->backEnabled());
        QVERIFY(!session->loadFailed());
    }

    // Once playing, the lock screen gets the title, the category and the artwork,
    // fetched whatever the status says, and the remote commands are installed.
    void loadCompletionFillsTheLockScreen_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("picture");
        QTest::addColumn<bool>("remoteImage"); // false: the image text is no http(s) URL
        QTest::addColumn<bool>("written");
        QTest::newRow("picture") << 200 << true << true << true;
        QTest::newRow("picture with an error status") << 404 << true << true << true;
        QTest::newRow("not a picture") << 200 << false << true << false;
        QTest::newRow("local file") << 200 << true << false << false;
    }

    void loadCompletionFillsTheLockScreen()
    {
        QFETCH(int, status);
        QFETCH(bool, picture);
        QFETCH(bool, remoteImage);
        QFETCH(bool, written);

        // The default body is not an image, which is what the "not a picture" row sends with
        // status 200. It is decoding that decides about the artwork, not the status.
        QByteArray body = "<html>gone</html>";
        if (picture) {
            // Width and height differ so that the size check further down would notice swapped
            // dimensions.
            QImage image(8, 6, QImage::Format_RGB32);
            image.fill(Qt::darkBlue);
            QBuffer buffer(&body);
            // QBuffer writes straight into body, so the HTML text is removed first and only the
            // PNG bytes remain.
            body.clear();
            buffer.open(QIODevice::WriteOnly);
            image.save(&buffer, "PNG");
        }
        ScriptedServer artwork;
        artwork.answer = response(status, body);
        QVERIFY(artwork.listen());

        Rig rig;
        // A file URL must not be opened or fetched. Its row sends a valid picture from the server
        // too, so artwork appearing there could not be blamed on the body.
        rig.story.setImage(remoteImage ? artwork.origin() + u"/art/forest.png"_s : u"file:///etc/hosts"_s);
        auto session = rig.playing();
        QVERIFY(session);
        QVERIFY(rig.nowPlaying.isEnabled(NowPlaying::Command::TogglePlayPause));
        // The item is shown at once; its picture joins it when one comes.
        QVERIFY(rig.nowPlaying.info().has_value());
        QCOMPARE(rig.nowPlaying.info()->title, u"The Quiet Forest"_s);
        QCOMPARE(rig.nowPlaying.info()->artist, u"Forest"_s);
        QCOMPARE(rig.nowPlaying.info()->rate, 1.0);
        if (written) {
            // The picture arrives over HTTP after playback has begun, so info() is read afresh on
            // each try.
            QTRY_VERIFY(rig.nowPlaying.info()->artwork.has_value());
            // Taken only after the wait, since the info seen earlier had no artwork. Title and
            // artist are compared again because adding the picture must not lose them.
            const NowPlaying::Info &info = *rig.nowPlaying.info();
            QCOMPARE(info.title, u"The Quiet Forest"_s);
            QCOMPARE(info.artist, u"Forest"_s);
            QCOMPARE(info.artwork->size(), QSize(8, 6));
        } else {
            // No signal announces that a picture will not come, so the test gives a late one a
            // fixed 300 ms to show up.
            QTest::qWait(300);
            QVERIFY(rig.nowPlaying.info().has_value());
            QVERIFY(!rig.nowPlaying.info()->artwork.has_value());
        }
        // One request when the image is remote, none at all for the local file.
        QCOMPARE(artwork.received.size(), remoteImage ? 1 : 0);
    }

    // Without a recording to play, the screen leaves the loading phase for a failed
    // one whose back button works, and nothing keeps playing.
    void failedLoadingHasAWayOut_data()
    {
        // REMOTE stands for an address that exists only once the rig is built. The rows with -1
        // register nothing with the fake players, so that number is not turned into a LoadResult.
        QTest::addColumn<QString>("maleAudio");
        QTest::addColumn<QString>("audio");
        QTest::addColumn<int>("answer"); // -1: nothing is asked of a player
        QTest::newRow("no usable URL") << u""_s << u""_s << -1;
        QTest::newRow("not a URL") << u""_s << u"not a url"_s << -1;
        QTest::newRow("local file") << u"file:///etc/passwd"_s << u""_s << -1;
        QTest::newRow("not playable") << u"REMOTE"_s << u""_s << int(MediaPlayer::LoadResult::NotPlayable);
        QTest::newRow("load error") << u"REMOTE"_s << u""_s << int(MediaPlayer::LoadResult::Failed);
    }

    // Every row must end in the same state whether the URL was refused before loading or the
    // player reported the failure: failed, not loading, back enabled and no player left in the
    // engine.
    void failedLoadingHasAWayOut()
    {
        QFETCH(QString, maleAudio);
        QFETCH(QString, audio);
        QFETCH(int, answer);

        Rig rig;
        // The placeholder is replaced before the story gets the text, and the same URL is
        // registered with the scripted answer so that the load finds it.
        if (maleAudio == u"REMOTE") {
            maleAudio = rig.remote(u"broken.mp3"_s);
            rig.media.add(QUrl(maleAudio), { MediaPlayer::LoadResult(answer), 600, true, u"refused"_s });
        }
        rig.story.setMaleAudio(maleAudio);
        rig.story.setAudio(audio);
        auto session = rig.session();
        session->appear();
        QVERIFY(session->isAudioLoading());
        QTRY_VERIFY(session->loadFailed());
        QVERIFY(!session->isAudioLoading());
        // The play controls stay off since there is nothing to play, while the lower content and
        // the back button come back on.
        QVERIFY(!session->controlsEnabled());
        QVERIFY(session->lowerContentEnabled());
        QVERIFY(session->backEnabled());
        QVERIFY(!rig.engine->isPlaying());
        QCOMPARE(rig.engine->player(), nullptr);

        // The return value says whether a listen was counted, not whether the screen was left.
        // Here it is false although hasLeft() turns true.
        QVERIFY(!session->leave(noRating));
        QVERIFY(session->hasLeft());
        // Moves past the bookkeeping delay, so that an entry booked by mistake would have been
        // written before the checks.
        rig.bookkeepingClock.advance(ListenBookkeeper::delayMilliseconds + 100);
        QCOMPARE(rig.streakDays(), 0);
        // Looks for the key itself: the list must not have been written, not even as an empty one.
        QVERIFY(!rig.preferences->contains(playedStories));
    }

    // What leaving books, read at the position the listener reached.
    void countedListen_data()
    {
        // The limit is 120 s and belongs to the counted side. 119.9 s must not be rounded up to
        // it.
        QTest::addColumn<double>("position");
        QTest::addColumn<bool>("completed");
        QTest::addColumn<bool>("counted");
        QTest::newRow("1:59") << 119.0 << false << false;
        QTest::newRow("119.9 s") << 119.9 << false << false;
        QTest::newRow("2:00") << 120.0 << false << true;
        QTest::newRow("5:00") << 300.0 << false << true;
        QTest::newRow("completed") << 600.0 << true << true;
    }

    // Separates what leave() does at once from what happens later. The engine is cleared inside
    // the call, whereas the rating signal, the streak and the played list wait for the
    // bookkeeper's delay and must survive the session's destruction.
    void countedListen()
    {
        QFETCH(double, position);
        QFETCH(bool, completed);
        QFETCH(bool, counted);

        Rig rig;
        auto session = rig.playing();
        QVERIFY(session);
        rig.media.advance(position);
        // The engine learns of the new position through the event loop, so the test waits for it
        // before leaving.
        QTRY_COMPARE(rig.engine->isCompleted(), completed);
        if (!completed)
            QCOMPARE(rig.engine->playerCurrentTime(), position);

        int rated = 0;
        const QDateTime left = rig.bookkeepingClock.now();
        // Stays -1 until the signal arrives. The interval is measured on the bookkeeping clock,
        // which moves only when the test advances it, so it can be compared exactly.
        qint64 ratedAfter = -1;
        QObject::connect(rig.bookkeeper.get(), &ListenBookkeeper::ratingPromptDue, [&] {
            ++rated;
            ratedAfter = left.msecsTo(rig.bookkeepingClock.now());
        });
        QCOMPARE(session->leave(true), counted);
        // Leaving stops, rewinds and clears the engine at once, counted or not.
        QCOMPARE(rig.engine->progress(), 0.0);
        QVERIFY(!rig.engine->isPlaying());
        QCOMPARE(rig.engine->player(), nullptr);
        // The screen is gone before the bookkeeping runs.
        session.reset();
        QCOMPARE(rig.streakDays(), 0);
        QCOMPARE(rated, 0);

        // One millisecond short of the delay nothing may have fired; the single millisecond after
        // it must be enough.
        rig.bookkeepingClock.advance(ListenBookkeeper::delayMilliseconds - 1);
        QCOMPARE(rated, 0);
        rig.bookkeepingClock.advance(1);
        QCOMPARE(rated, counted ? 1 : 0);
        if (counted)
            QCOMPARE(ratedAfter, ListenBookkeeper::delayMilliseconds);
        QCOMPARE(rig.streakDays(), counted ? 1 : 0);
        // The first record is read only when one is expected, as constFirst() must not be called
        // on an empty list.
        if (counted)
            QVERIFY(rig.streaks->itemsAs<Streak>().constFirst()->isCompleted());
        // The list holds item ids as text. An uncounted leave must yield an empty list and a total
        // of 0.
        QCOMPARE(
            rig.preferences->stringList(playedStories), counted ? QStringList { u"42"_s } : QStringList());
        QCOMPARE(rig.preferences->integer(totalPlayCount), counted ? 1 : 0);
    }

    // The rewind to 0 is requested before the decision; the decision must rest on
    // where the listener got to, whatever the platform reports once asked to rewind.
    void rewindRequestDoesNotUndoAListen()
    {
        Rig rig(true);
        auto session = rig.playing();
        QVERIFY(session);
        rig.media.advance(150);
        // 150 s is past the 120 s limit, so a decision based on the rewound position 0 would show
        // up as leave() returning false.
        QTRY_COMPARE(rig.engine->progress(), 150.0);
        QVERIFY(session->leave(noRating));
        rig.bookkeepingClock.advance(ListenBookkeeper::delayMilliseconds);
        QCOMPARE(rig.preferences->integer(totalPlayCount), 1);
        QCOMPARE(rig.streakDays(), 1);
    }

    // An id raises the total only when it is new to the list. Starting from one entry, 42 adds
    // one, its repeat none, the listed 7 none and -3 one, which makes 3. New ids go to the end,
    // and a negative id is stored like any other.
    void playedStoriesCountEachItemOnce()
    {
        Rig rig;
        rig.preferences->setStringList(playedStories, { u"7"_s });
        rig.preferences->setInteger(totalPlayCount, 1);
        rig.bookkeeper->markPlayed(42);
        rig.bookkeeper->markPlayed(42);
        rig.bookkeeper->markPlayed(7);
        rig.bookkeeper->markPlayed(-3);
        QCOMPARE(rig.preferences->stringList(playedStories), (QStringList { u"7"_s, u"42"_s, u"-3"_s }));
        QCOMPARE(rig.preferences->integer(totalPlayCount), 3);
        // Written through to the file.
        Preferences reread(rig.preferences->filePath());
        QCOMPARE(reread.integer(totalPlayCount), 3);
    }

    // Two full listens of one item on the same day: each asks for a rating, but the played list,
    // the total and the streak each grow by one only.
    void sameItemPlayedToTheEndTwiceCountsOnce()
    {
        Rig rig;
        QSignalSpy rated(rig.bookkeeper.get(), &ListenBookkeeper::ratingPromptDue);
        for (int round = 0; round < 2; ++round) {
            // Both rounds use the same rig, so the second starts on the engine that the first one
            // cleared by leaving.
            auto session = rig.playing(200);
            QVERIFY(session);
            rig.media.advance(200);
            QTRY_VERIFY(rig.engine->isCompleted());
            QVERIFY(session->leave(true));
        }
        // Neither round advanced this clock, so both bookings are still pending and one advance
        // runs them together.
        rig.bookkeepingClock.advance(ListenBookkeeper::delayMilliseconds);
        QCOMPARE(rated.count(), 2);
        QCOMPARE(rig.preferences->stringList(playedStories), QStringList { u"42"_s });
        QCOMPARE(rig.preferences->integer(totalPlayCount), 1);
        QCOMPARE(rig.streakDays(), 1); // one record per day
    }

    // disappear() is not leave(): it pauses and keeps the player and its position, and even 300 s
    // of listening books nothing.
    void hiddenScreenPausesAndRecordsNothing()
    {
        Rig rig;
        auto session = rig.playing();
        QVERIFY(session);
        rig.media.advance(300);
        session->disappear();
        QVERIFY(!rig.engine->isPlaying());
        QVERIFY(!rig.player()->isPlaying());
        // The player stays where it was.
        QCOMPARE(rig.engine->playerCurrentTime(), 300.0);
        session.reset();
        rig.bookkeepingClock.advance(ListenBookkeeper::delayMilliseconds + 100);
        QCOMPARE(rig.streakDays(), 0);
        QVERIFY(!rig.preferences->contains(totalPlayCount));
        QVERIFY(rig.engine->hasPlayer());
    }

    // The destructor pauses by itself, without disappear() having been called, and leaves the
    // player in the engine.
    void destroyedScreenPauses()
    {
        Rig rig;
        auto session = rig.playing();
        QVERIFY(session);
        session.reset();
        QVERIFY(!rig.engine->isPlaying());
        QVERIFY(rig.engine->hasPlayer());
    }

    // A screen swiped away while loading must not start the item behind the
    // listener's back.
    void hiddenWhileLoadingStaysPaused()
    {
        Rig rig;
        rig.media.add(QUrl(rig.remote(u"male.mp3"_s)), {});
        auto session = rig.session();
        session->appear();
        // Waits until the load has been requested, so that disappear() falls after the request.
        QTRY_COMPARE(rig.media.loads(QUrl(rig.remote(u"male.mp3"_s))), 1);
        session->disappear();
        QTRY_VERIFY(rig.engine->hasPlayer());
        // The player still reaches the engine. Another turn of the event loop gives a late play()
        // the chance to show itself before the checks.
        QCoreApplication::processEvents();
        QVERIFY(!rig.engine->isPlaying());
        QVERIFY(!rig.player()->isPlaying());
    }

    // A locked screen refuses leave() outright: no flag is set, and player and position stay as
    // they were. This differs from an uncounted leave, which also returns false but sets
    // hasLeft(). The lower content stays enabled while locked.
    void lockedScreenCannotBeLeft()
    {
        Rig rig;
        auto session = rig.playing();
        QVERIFY(session);
        rig.media.advance(200);
        session->setIsLock(true);
        QVERIFY(!session->controlsEnabled());
        QVERIFY(!session->backEnabled());
        QVERIFY(session->lowerContentEnabled());
        QVERIFY(!session->leave(noRating));
        QVERIFY(!session->hasLeft());
        QVERIFY(rig.engine->hasPlayer());
        QCOMPARE(rig.engine->playerCurrentTime(), 200.0);
        session->setIsLock(false);
        // Unlocking restores the normal path, and the 200 s already heard still count.
        QVERIFY(session->leave(noRating));
        QVERIFY(session->hasLeft());
    }
};

QTEST_MAIN(TestSleepPlayerSession)
#include "tst_sleepplayersession.moc"
