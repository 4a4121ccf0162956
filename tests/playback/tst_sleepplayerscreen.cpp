// The real player screen in a window over the real engine with fake players: what
// the listener can touch while loading, playing, locked and after a failed load,
// the hold that unlocks, and leaving through the back button.

#include "PlayerRig.h"
#include "app/AppModels.h"
#include "playback/ResumePositions.h"
#include "playback/SleepTimer.h"
#include "ui/ScreenScale.h"

#include <QQmlEngine>
#include <QQmlExtensionPlugin>
#include <QQuickItem>
#include <QQuickView>
#include <QSignalSpy>
#include <algorithm>

// Each test builds a rig of fakes, opens the player screen on it, moves time by hand and then
// checks both the QML items and the engine, preferences or bookkeeper behind them. Screen joins
// the two sides: it hands the rig's objects to the QML engine, finds items by object name and
// clicks at their centres. Audio position, timer time and bookkeeping time come from separate
// fakes, so a test must advance each one it depends on. The QML module is linked in as a static
// plugin, so it has to be imported here before its types can load.
Q_IMPORT_QML_PLUGIN(VelmoPlugin)

namespace {

// The tests name their local Screen object `screen` too, which hides this URL inside them; only
// Screen's constructor reads it.
const QUrl screen(u"qrc:/Velmo/playback/SleepPlayerDetailView.qml"_s);

// The models hold plain pointers into the rig and own nothing, so the rig must outlive whatever is
// built from them.
AppModels::Models modelsOf(Rig &rig)
{
    AppModels::Models models;
    models.streakTracker = rig.tracker.get();
    models.audioPlayerManager = rig.engine.get();
    models.listenBookkeeper = rig.bookkeeper.get();
    models.resumePositions = rig.resumePositions.get();
    models.settings = rig.settings.get();
    return models;
}

// A window showing the player screen for the rig's story.
struct Screen {
    // The order of the members matters. They are destroyed from the last to the first, so the view
    // and its QML engine go before the models that the QML bindings read.
    Rig &rig;
    AppModels models;
    // The rating prompt's moments the bookkeeper announced.
    QSignalSpy rated { rig.bookkeeper.get(), &ListenBookkeeper::ratingPromptDue };
    QQuickView view;

    // All that the QML needs while it is being created, the models, the import path and the story,
    // has to be in place before setSource, because that call builds the root item and evaluates
    // its bindings.
    explicit Screen(Rig &rig)
        : rig(rig)
        , models(modelsOf(rig))
    {
        AppModels::provide(view.engine(), &models);
        view.engine()->addImportPath(u"qrc:/"_s);
        view.setResizeMode(QQuickView::SizeRootObjectToView);
        view.resize(375, 812);
        // The story goes in as a pointer to the rig's own object, so a test that wants another
        // story changes rig.story before it creates the Screen.
        view.setInitialProperties({ { u"audioStory"_s, QVariant::fromValue(&rig.story) } });
        view.setSource(screen);
        if (auto *scale = ScreenScale::of(view.engine()))
            scale->setWindow(&view);
        view.show();
    }

    // Null when the QML did not load. The helpers below use the result unchecked, so a test
    // verifies root() first.
    [[nodiscard]] QQuickItem *root() const { return view.rootObject(); }
    [[nodiscard]] QQuickItem *item(const char *name) const
    {
        if (auto *found = root()->findChild<QQuickItem *>(QString::fromLatin1(name)))
            return found;
        // A repeater's items hang only in the visual tree.
        return inTree(root(), QString::fromLatin1(name));
    }
    // Searches depth first and returns the first match, or null if there is none. `from` itself is
    // not compared, only what lies below it.
    [[nodiscard]] static QQuickItem *inTree(QQuickItem *from, const QString &name)
    {
        for (QQuickItem *child : from->childItems()) {
            if (child->objectName() == name)
                return child;
            if (QQuickItem *found = inTree(child, name))
                return found;
        }
        return nullptr;
    }
    // The item must exist, since a misspelt name gives a null target here. Scene coordinates are
    // also the view's window coordinates, so the point can go straight to the mouse functions.
    [[nodiscard]] QPoint centre(const char *name) const
    {
        QQuickItem *target = item(name);
        return target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint();
    }
    // A real click on the window rather than a call to the item's handler. It reaches whatever
    // accepts the mouse at that point, which is why a tap on a disabled button can prove that
    // nothing happens.
    void tap(const char *name) { QTest::mouseClick(&view, Qt::LeftButton, {}, centre(name)); }
    [[nodiscard]] bool isLock() const { return root()->property("isLock").toBool(); }
    [[nodiscard]] QString text(const char *name) const { return item(name)->property("text").toString(); }
    // Whether the listener can use it (an item is usable only when all its parents are).
    [[nodiscard]] bool usable(const char *name) const { return item(name)->isEnabled(); }
    // Runs the event loop until loading ends and returns false after 5 seconds. A failed load ends
    // loading as well, so true does not by itself mean that the audio can be played.
    [[nodiscard]] bool loaded() const
    {
        return QTest::qWaitFor([this] { return !root()->property("isAudioLoading").toBool(); }, 5000);
    }

    // As the home screen opens it: a counted listen may lead to the rating prompt.
    [[nodiscard]] bool askForRating() { return root()->setProperty("asksForRating", true); }
};

// What `item` and the visible items under it paint, in painting order (by z, then
// in declaration order): object names, else the names of the pictures.
void paintOrder(QQuickItem *item, QStringList &painted)
{
    // Invisible items are left out together with everything below them.
    if (!item->isVisible())
        return;
    const QString name
        = item->objectName().isEmpty() ? item->property("name").toString() : item->objectName();
    // A parent is listed before all its children, whatever their z.
    if (!name.isEmpty())
        painted << name;
    QList<QQuickItem *> children = item->childItems();
    // The sort must be stable, because siblings with equal z paint in declaration order. Children
    // A, B and C with z 0, 1 and 0 come out as A, C, B.
    std::stable_sort(
        children.begin(), children.end(), [](QQuickItem *a, QQuickItem *b) { return a->z() < b->z(); });
    for (QQuickItem *child : std::as_const(children))
        paintOrder(child, painted);
}

} // namespace

// How the listener's first opening of the item ends.
enum class Ending { Back, Quit, SleepTimer, Completed, StartOver };

// Lets the enum travel through the test table's QVariant columns, from addColumn to QFETCH.
Q_DECLARE_METATYPE(Ending)

class TestSleepPlayerScreen : public QObject {
    Q_OBJECT

private slots:
    // `expected` is the position in seconds at which the last opening must start: 12:34 is 12 × 60
    // + 34 = 754, and 20:00 is 1200. The sleep timer rows expect the moment the fade began, not
    // the later moment when playback stopped. The last two rows enclose the age at which a kept
    // position lapses: it still counts after 29 days and no longer after 31.
    void continuesWhereTheListenerLeft_data()
    {
        QTest::addColumn<Ending>("ending");
        QTest::addColumn<bool>("restart");
        QTest::addColumn<int>("daysLater");
        QTest::addColumn<double>("expected");

        QTest::newRow("back at 12:34") << Ending::Back << false << 0 << 754.0;
        QTest::newRow("back at 12:34, after a restart") << Ending::Back << true << 0 << 754.0;
        QTest::newRow("quit at 12:34, after a restart") << Ending::Quit << true << 0 << 754.0;
        QTest::newRow("sleep timer fading at 20:00 for 30 s") << Ending::SleepTimer << false << 0 << 1200.0;
        QTest::newRow("sleep timer, after a restart") << Ending::SleepTimer << true << 0 << 1200.0;
        QTest::newRow("completed") << Ending::Completed << false << 0 << 0.0;
        QTest::newRow("Start over") << Ending::StartOver << false << 0 << 0.0;
        QTest::newRow("29 days later") << Ending::Back << true << 29 << 754.0;
        QTest::newRow("31 days later") << Ending::Back << true << 31 << 0.0;
    }

    void continuesWhereTheListenerLeft()
    {
        QFETCH(Ending, ending);
        QFETCH(bool, restart);
        QFETCH(int, daysLater);
        QFETCH(double, expected);

        Rig rig;
        // An hour of audio leaves room for the longest listen that stops before the end, 20
        // minutes plus the 30-second fade.
        rig.media.add(QUrl(rig.remote(u"male.mp3"_s)), { MediaPlayer::LoadResult::Playable, 3600, true, {} });
        // Held by pointer so that the screen can be closed and opened again on the same rig within
        // one test.
        auto screen = std::make_unique<Screen>(rig);
        QVERIFY(screen->root());
        QVERIFY(QTest::qWaitForWindowExposed(&screen->view));
        QVERIFY(screen->loaded());
        // Nothing has been kept for this story yet, so there is nothing to start over from.
        QVERIFY(!screen->item("startOverButton")->isVisible());

        switch (ending) {
        case Ending::Back:
        case Ending::StartOver:
            rig.media.advance(754);
            QTRY_COMPARE(screen->text("elapsedText"), u"12:34"_s);
            screen->tap("backButton");
            break;
        // Unlike the Back case there is no tap on the back button; the screen is simply destroyed
        // below, and the position must survive that too.
        case Ending::Quit:
            rig.media.advance(754);
            QTRY_COMPARE(screen->text("elapsedText"), u"12:34"_s);
            break;
        case Ending::SleepTimer: {
            auto *timer = screen->root()->property("sleepTimer").value<SleepTimer *>();
            QVERIFY(timer);
            QCOMPARE(timer->fadeSeconds(), 30);
            FixedClock clock(QDateTime(QDate(2026, 11, 2), QTime(22, 0), Qt::UTC));
            timer->setClock(&clock);
            timer->start(20);
            // Clock and audio move together in half-second steps. The audio moves before the poll,
            // so when the poll first sees 20 minutes gone the player already stands at 1200 s. The
            // fade then takes another 60 steps, up to 1230 s, before the timer stops.
            while (timer->isRunning()) {
                clock.advance(500);
                rig.media.advance(0.5);
                timer->poll();
            }
            QVERIFY(!rig.engine->isPlaying());
            // The audio ran on during the fade, yet the player ends up back where the fade began,
            // so the listener misses nothing that was played too quietly.
            QTRY_COMPARE(rig.player()->currentTime(), 1200.0);
            // Kept at once: a night that ends without leaving the player loses nothing.
            Preferences again(rig.preferences->filePath());
            // A second set of settings read from the same file shows that the position was written
            // out, not just held in the rig's objects.
            AppSettings againSettings(again);
            QCOMPARE(ResumePositions(againSettings, rig.resumeClock).positionFor(42), 1200.0);
            screen->tap("backButton");
            break;
        }
        case Ending::Completed:
            // Exactly the length of the file, so playback reaches its end.
            rig.media.advance(3600);
            QTRY_VERIFY(rig.engine->isCompleted());
            screen->tap("backButton");
            break;
        }
        // The screen has to go before the rig restarts, because its models and its spy point at
        // the rig's objects.
        screen.reset();
        if (restart)
            rig.restart();
        // The cast comes first so that the product is computed in 64 bits: 31 days are
        // 2,678,400,000 ms, more than a 32-bit int can hold.
        rig.resumeClock.advance(qint64(daysLater) * 24 * 3600 * 1000);

        if (ending == Ending::StartOver) {
            // Opened again it continues, and "Start over" goes back to the beginning.
            screen = std::make_unique<Screen>(rig);
            QVERIFY(screen->loaded());
            QTRY_COMPARE(rig.player()->currentTime(), 754.0);
            QVERIFY(screen->item("startOverButton")->isVisible());
            QVERIFY(rig.engine->isPlaying());
            screen->tap("startOverButton");
            QTRY_COMPARE(rig.player()->currentTime(), 0.0);
            QCOMPARE(screen->text("elapsedText"), u"00:00"_s);
            QVERIFY(!screen->item("startOverButton")->isVisible());
            QVERIFY(rig.engine->isPlaying());
            screen->tap("backButton");
            // The new screen below is built before the pointer is assigned, so without this reset
            // the old and the new screen would exist side by side for a moment.
            screen.reset();
        }

        screen = std::make_unique<Screen>(rig);
        QVERIFY(screen->loaded());
        // Only the player's position comes from the seek itself; the engine's progress and the
        // elapsed text follow it, so they are checked after it.
        QTRY_COMPARE(rig.player()->currentTime(), expected);
        QTRY_COMPARE(rig.engine->progress(), expected);
        QCOMPARE(screen->text("elapsedText"), SleepPlayerSession::elapsedText(expected));
        // A story that begins at 0 offers no "Start over"; one that continues does.
        QCOMPARE(screen->item("startOverButton")->isVisible(), expected > 0);
        QVERIFY(rig.engine->isPlaying());
    }

    void loadingDisablesEverythingButTheSky()
    {
        Rig rig;
        rig.media.add(QUrl(rig.remote(u"male.mp3"_s)), {});
        Screen screen(rig);
        QVERIFY2(screen.root(),
            qPrintable(screen.view.errors().isEmpty() ? QString() : screen.view.errors().first().toString()));
        QVERIFY(QTest::qWaitForWindowExposed(&screen.view));
        // The signal is declared in QML and has no C++ member to point to, so the spy has to find
        // it by its signature text.
        QSignalSpy back(screen.root(), SIGNAL(backButtonAction()));
        QVERIFY(screen.root()->property("isAudioLoading").toBool());
        for (const char *name : { "backButton", "playPauseButton", "skipBackButton", "skipForwardButton",
                 "slider", "lockButton", "elapsedText" })
            QVERIFY2(!screen.usable(name), name);
        screen.tap("backButton");
        QCOMPARE(back.count(), 0);

        QTRY_VERIFY(!screen.root()->property("isAudioLoading").toBool());
        for (const char *name : { "backButton", "playPauseButton", "skipBackButton", "skipForwardButton",
                 "slider", "lockButton", "elapsedText" })
            QVERIFY2(screen.usable(name), name);
        QCOMPARE(screen.text("durationText"), u"10:00"_s);
        // The icon shows what a tap would do. Playback starts by itself after loading, so the
        // first icon is the pause sign.
        QCOMPARE(screen.item("playPauseIcon")->property("name").toString(), u"sleepPauseIcon"_s);
        screen.tap("playPauseButton");
        QVERIFY(!rig.engine->isPlaying());
        QCOMPARE(screen.item("playPauseIcon")->property("name").toString(), u"sleepPlayIcon"_s);
    }

    // The sky's layers: the artwork covers the stars, its faded foot sits under
    // the mountains, and the clouds drift in front of everything else of the sky.
    void skyKeepsTheArtworkBetweenTheStarsAndTheMountains()
    {
        Rig rig;
        // No audio is registered and no exposure awaited, since the order of the layers depends on
        // the item tree alone.
        const Screen screen(rig);
        QVERIFY(screen.root());
        QStringList painted;
        paintOrder(screen.root(), painted);
        const QStringList sky { u"nightBackground"_s, u"musicStarBackground"_s, u"artwork"_s, u"mountains"_s,
            u"clouds"_s };
        // Other named items may lie between the layers; only the relative order of these five
        // counts. A layer that is missing, hidden or painted twice still makes the comparison
        // fail.
        painted.removeIf([&sky](const QString &name) { return !sky.contains(name); });
        QCOMPARE(painted, sky);
    }

    void lockAndHoldToUnlock()
    {
        Rig rig;
        rig.media.add(QUrl(rig.remote(u"male.mp3"_s)), {});
        Screen screen(rig);
        QVERIFY(screen.root());
        QVERIFY(QTest::qWaitForWindowExposed(&screen.view));
        QSignalSpy back(screen.root(), SIGNAL(backButtonAction()));
        QTRY_VERIFY(!screen.root()->property("isAudioLoading").toBool());
        rig.media.advance(90);
        QTRY_COMPARE(screen.text("elapsedText"), u"01:30"_s);

        QCOMPARE(screen.text("lockText"), u"Lock"_s);
        screen.tap("lockButton");
        QVERIFY(screen.isLock());
        QCOMPARE(screen.text("lockText"), u"Hold to Unlock"_s);
        for (const char *name : { "backButton", "playPauseButton", "skipBackButton", "skipForwardButton",
                 "slider", "elapsedText", "durationText" })
            QVERIFY2(!screen.usable(name), name);
        QVERIFY(screen.usable("lockButton"));

        // Locked controls do nothing.
        screen.tap("playPauseButton");
        QVERIFY(rig.engine->isPlaying());
        screen.tap("backButton");
        QCOMPARE(back.count(), 0);
        QVERIFY(rig.engine->hasPlayer());

        // A tap, a short hold and a hold that wanders keep the lock.
        screen.tap("lockButton");
        QVERIFY(screen.isLock());
        // Taken once and used for every press below, so each distance moved is measured from the
        // same point.
        const QPoint lock = screen.centre("lockButton");
        QTest::mousePress(&screen.view, Qt::LeftButton, {}, lock);
        // A quarter of a second, well short of the half second that unlocks.
        QTest::qWait(250);
        QTest::mouseRelease(&screen.view, Qt::LeftButton, {}, lock);
        QVERIFY(screen.isLock());
        QTest::mousePress(&screen.view, Qt::LeftButton, {}, lock);
        QTest::qWait(50);
        QTest::mouseMove(&screen.view, lock + QPoint(12, 0));
        // With the 50 ms before the move the button is down for about 650 ms, long enough to
        // unlock had the pointer not moved 12 pixels away.
        QTest::qWait(600);
        QVERIFY(screen.isLock());
        QTest::mouseRelease(&screen.view, Qt::LeftButton, {}, lock + QPoint(12, 0));
        QVERIFY(screen.isLock());

        // Half a second held still unlocks, before the finger lifts; lifting does not lock again.
        QTest::mousePress(&screen.view, Qt::LeftButton, {}, lock);
        QTest::mouseMove(&screen.view, lock + QPoint(4, 3));
        // The release comes only after this check, so the unlocking must happen while the button
        // is still down. The move of (4, 3) is 5 pixels long and still counts as holding still.
        QTRY_VERIFY_WITH_TIMEOUT(!screen.isLock(), 1000);
        QTest::mouseRelease(&screen.view, Qt::LeftButton, {}, lock + QPoint(4, 3));
        QVERIFY(!screen.isLock());
        QCOMPARE(screen.text("lockText"), u"Lock"_s);
        QVERIFY(screen.usable("backButton"));

        // Leaving before two minutes counts nothing.
        QVERIFY(screen.askForRating());
        screen.tap("backButton");
        QCOMPARE(back.count(), 1);
        QCOMPARE(rig.engine->player(), nullptr);
        // The clock goes past the bookkeeper's delay, so the zeros below mean that the 90-second
        // listen was not counted, not that the count is still to come.
        rig.bookkeepingClock.advance(ListenBookkeeper::delayMilliseconds + 200);
        QCOMPARE(screen.rated.count(), 0);
        QCOMPARE(rig.streakDays(), 0);
    }

    void countedListenRunsTheTriggerAfterTheScreenIsGone()
    {
        Rig rig;
        rig.media.add(QUrl(rig.remote(u"male.mp3"_s)), {});
        Screen screen(rig);
        QVERIFY(screen.root());
        QVERIFY(QTest::qWaitForWindowExposed(&screen.view));
        QSignalSpy back(screen.root(), SIGNAL(backButtonAction()));
        QTRY_VERIFY(!screen.root()->property("isAudioLoading").toBool());
        // 2:05, just past the two minutes from which a listen counts.
        rig.media.advance(125);
        QVERIFY(screen.askForRating());
        screen.tap("backButton");
        QCOMPARE(back.count(), 1);
        // The opener pops the screen at once.
        screen.view.setSource(QUrl());
        // Only the QML root is gone. The view and the spy on the bookkeeper live on, so the
        // announcement can still be seen when it comes.
        QCOMPARE(screen.view.rootObject(), nullptr);
        QCOMPARE(screen.rated.count(), 0);
        // Exactly the delay is enough; the check before this line shows that nothing is announced
        // earlier.
        rig.bookkeepingClock.advance(ListenBookkeeper::delayMilliseconds);
        QCOMPARE(screen.rated.count(), 1);
        QCOMPARE(rig.streakDays(), 1);
        QCOMPARE(rig.preferences->stringList(playedStories), QStringList { u"42"_s });
    }

    void failedLoadLeavesTheBackButtonWorking()
    {
        Rig rig;
        // With both addresses empty there is nothing to load, so the load fails without any fake
        // answer being registered.
        rig.story.setMaleAudio(u""_s);
        rig.story.setAudio(u""_s);
        Screen screen(rig);
        QVERIFY(screen.root());
        QVERIFY(QTest::qWaitForWindowExposed(&screen.view));
        QSignalSpy back(screen.root(), SIGNAL(backButtonAction()));
        QTRY_VERIFY(screen.root()->property("loadFailed").toBool());
        QVERIFY(!screen.root()->property("isAudioLoading").toBool());
        for (const char *name : { "playPauseButton", "skipBackButton", "skipForwardButton", "slider" })
            QVERIFY2(!screen.usable(name), name);
        QCOMPARE(screen.item("playPauseIcon")->property("name").toString(), u"sleepPlayIcon"_s);
        QVERIFY(screen.usable("backButton"));
        screen.tap("backButton");
        QCOMPARE(back.count(), 1);
    }
    void sleepTimerSheetSetsAndShowsTheTimer()
    {
        Rig rig;
        rig.media.add(QUrl(rig.remote(u"male.mp3"_s)), { MediaPlayer::LoadResult::Playable, 3600, true, {} });
        // Stored before the screen is created, because the check below expects the new screen's
        // timer to have it already.
        rig.preferences->setInteger(u"sleepTimerFadeSeconds"_s, 10);
        Screen screen(rig);
        QVERIFY(screen.root());
        QVERIFY(QTest::qWaitForWindowExposed(&screen.view));
        auto *timer = screen.root()->property("sleepTimer").value<SleepTimer *>();
        QVERIFY(timer);
        QCOMPARE(timer->fadeSeconds(), 10);
        FixedClock clock(QDateTime(QDate(2026, 3, 2), QTime(22, 0), Qt::UTC));
        timer->setClock(&clock);
        // The moon is disabled while loading, like the other controls.
        QVERIFY(!screen.usable("sleepTimerButton"));
        QTRY_VERIFY(!screen.root()->property("isAudioLoading").toBool());
        QVERIFY(screen.usable("sleepTimerButton"));
        // Opposite the back button, at its size.
        QQuickItem *moon = screen.item("sleepTimerIcon");
        QQuickItem *back = screen.item("backButton");
        QCOMPARE(moon->size(), back->size());
        // The moon's right edge keeps the same distance from the right side of the window as the
        // back button keeps from the left. With the back button at x = 20 in the 375-pixel window,
        // the moon must end at 355.
        QCOMPARE(moon->mapToScene({ moon->width(), 0 }).x(), screen.view.width() - back->x());
        QCOMPARE(moon->mapToScene({}).y(), back->y());

        QQuickItem *sheet = screen.item("sleepTimerSheet");
        QQuickItem *panel = screen.item("sleepTimerPanel");
        // Waits until the panel rests at the bottom of the sheet. A tap takes an item's position
        // at that moment, so a click on a panel still in motion could miss its button.
        const auto openSheet = [&] {
            screen.tap("sleepTimerButton");
            QTRY_COMPARE(panel->y(), sheet->height() - panel->height());
        };
        QVERIFY(!sheet->isVisible());
        openSheet();
        QVERIFY(sheet->isVisible());
        for (const char *name : { "sleepTimer5", "sleepTimer15", "sleepTimer30", "sleepTimer45",
                 "sleepTimer60", "sleepTimer90", "sleepTimerEndOfItem" })
            QVERIFY2(screen.item(name)->isVisible(), name);
        // Extending and switching off make sense only with a timer set, so both stay hidden until
        // one is.
        QVERIFY(!screen.item("sleepTimerExtend")->isVisible());
        QVERIFY(!screen.item("sleepTimerOff")->isVisible());

        screen.tap("sleepTimer5");
        QTRY_VERIFY(!sheet->isVisible());
        QCOMPARE(timer->mode(), SleepTimer::Mode::Countdown);
        QCOMPARE(rig.preferences->integer(u"sleepTimerMinutes"_s, -1), 5);
        // Can be compared exactly, because the fixed clock has not moved since the timer was
        // started.
        QCOMPARE(screen.text("sleepTimerText"), u"05:00"_s);
        QVERIFY(screen.item("sleepTimerText")->isVisible());
        // The countdown follows the clock, not the screen's timers.
        clock.advance(61'000);
        // 5:00 less 61 seconds is 3:59. The text changes once the screen next reads the clock,
        // hence the waiting comparison.
        QTRY_COMPARE(screen.text("sleepTimerText"), u"03:59"_s);

        openSheet();
        QVERIFY(screen.item("sleepTimer5")->property("marked").toBool());
        QVERIFY(screen.item("sleepTimerExtend")->isVisible());
        QVERIFY(screen.item("sleepTimerOff")->isVisible());
        screen.tap("sleepTimerExtend");
        // Extending adds 15 minutes to what is left, not to the original choice: 3:59 becomes
        // 18:59.
        QTRY_COMPARE(screen.text("sleepTimerText"), u"18:59"_s);

        openSheet();
        screen.tap("sleepTimerOff");
        QTRY_VERIFY(!sheet->isVisible());
        QVERIFY(!timer->isRunning());
        QVERIFY(!screen.item("sleepTimerText")->isVisible());
        // Switching the timer off leaves the playback alone.
        QVERIFY(rig.engine->isPlaying());

        // "End of this item": the moon alone.
        openSheet();
        QVERIFY2(screen.item("sleepTimer5")->property("marked").toBool(), "the last choice is remembered");
        screen.tap("sleepTimerEndOfItem");
        QTRY_VERIFY(!sheet->isVisible());
        QCOMPARE(timer->mode(), SleepTimer::Mode::EndOfItem);
        // The end of the item is stored as 0 minutes; the -1 is the fallback that would show that
        // nothing was stored.
        QCOMPARE(rig.preferences->integer(u"sleepTimerMinutes"_s, -1), 0);
        QVERIFY(!screen.item("sleepTimerText")->isVisible());
        openSheet();
        // There is no remaining time to add to in this mode, but the timer can still be switched
        // off.
        QVERIFY(!screen.item("sleepTimerExtend")->isVisible());
        QVERIFY(screen.item("sleepTimerOff")->isVisible());

        // Locking closes the sheet and disables the moon with the other controls.
        screen.root()->property("session").value<QObject *>()->setProperty("isLock", true);
        QTRY_VERIFY(!sheet->isVisible());
        QVERIFY(!screen.usable("sleepTimerButton"));
        screen.tap("sleepTimerButton");
        // Gives a sheet that opened by mistake time to appear before the check.
        QTest::qWait(300);
        QVERIFY(!sheet->isVisible());
    }

    void sleepTimerRunsOnWhileTheWindowIsHidden()
    {
        Rig rig;
        rig.media.add(QUrl(rig.remote(u"male.mp3"_s)), { MediaPlayer::LoadResult::Playable, 3600, true, {} });
        rig.preferences->setInteger(u"sleepTimerFadeSeconds"_s, 10);
        Screen screen(rig);
        QVERIFY(screen.root());
        QVERIFY(QTest::qWaitForWindowExposed(&screen.view));
        auto *timer = screen.root()->property("sleepTimer").value<SleepTimer *>();
        QVERIFY(timer);
        FixedClock clock(QDateTime(QDate(2026, 3, 2), QTime(23, 0), Qt::UTC));
        timer->setClock(&clock);
        QTRY_VERIFY(!screen.root()->property("isAudioLoading").toBool());
        screen.tap("sleepTimerButton");
        QQuickItem *sheet = screen.item("sleepTimerSheet");
        QQuickItem *panel = screen.item("sleepTimerPanel");
        QTRY_COMPARE(panel->y(), sheet->height() - panel->height());
        screen.tap("sleepTimer5");
        QCOMPARE(timer->mode(), SleepTimer::Mode::Countdown);

        screen.view.hide();
        // This test never calls poll() itself. The waiting checks run the event loop, so the fade
        // and the stop happen only if the timer keeps working on its own behind the hidden window.
        clock.advance(5 * 60'000);
        QTRY_VERIFY(timer->isFading());
        clock.advance(5'000);
        // Half of the 10-second fade has passed. The limit is loose, so the test does not depend
        // on the exact shape of the fade.
        QTRY_VERIFY(rig.player()->volume() < 0.9);
        QVERIFY(rig.engine->isPlaying());
        clock.advance(5'000);
        QTRY_VERIFY(!rig.engine->isPlaying());
        QVERIFY(!timer->isRunning());
        // The volume is back at full once playback has stopped, so the next play is not silent.
        QCOMPARE(rig.player()->volume(), 1.0);
        QCOMPARE(screen.text("sleepTimerText"), QString());
    }

    void sleepTimerFadeRowStoresTheChoice()
    {
        Rig rig;
        // The first pass has no stored choice and must show the default of 30 seconds; the second
        // starts from a stored 10.
        for (const bool stored : { false, true }) {
            if (stored)
                rig.preferences->setInteger(u"sleepTimerFadeSeconds"_s, 10);
            // The row is loaded without the player screen, and the settings are the only model it
            // is given.
            AppModels::Models models;
            models.settings = rig.settings.get();
            // Declared before the view so that it is destroyed after it, as in Screen.
            AppModels app(models);
            QQuickView view;
            AppModels::provide(view.engine(), &app);
            view.engine()->addImportPath(u"qrc:/"_s);
            view.setResizeMode(QQuickView::SizeRootObjectToView);
            view.resize(375, 120);
            view.setSource(QUrl(u"qrc:/Velmo/playback/SleepTimerFadeRow.qml"_s));
            QVERIFY2(view.rootObject(),
                qPrintable(view.errors().isEmpty() ? QString() : view.errors().first().toString()));
            if (auto *scale = ScreenScale::of(view.engine()))
                scale->setWindow(&view);
            view.show();
            QVERIFY(QTest::qWaitForWindowExposed(&view));
            // Looks the item up afresh on each call and gives null if the row has no choice for
            // that number of seconds.
            const auto choice = [&view](int seconds) {
                return Screen::inTree(view.rootObject(), u"fade%1"_s.arg(seconds));
            };
            const int initial = stored ? 10 : 30;
            for (const int seconds : { 0, 10, 30, 60, 120 }) {
                QVERIFY(choice(seconds));
                // Exactly one of the five choices may be marked, the one in force.
                QCOMPARE(choice(seconds)->property("marked").toBool(), seconds == initial);
            }
            QQuickItem *minute = choice(60);
            QTest::mouseClick(&view, Qt::LeftButton, {},
                minute->mapToScene(QPointF(minute->width() / 2, minute->height() / 2)).toPoint());
            QCOMPARE(rig.preferences->integer(u"sleepTimerFadeSeconds"_s, -1), 60);
            QVERIFY(choice(60)->property("marked").toBool());
            QVERIFY(!choice(initial)->property("marked").toBool());
            QTest::mouseClick(&view, Qt::LeftButton, {},
                choice(0)->mapToScene(QPointF(choice(0)->width() / 2, choice(0)->height() / 2)).toPoint());
            // No fade is a choice of its own and is stored as 0; the fallback of -1 tells it from
            // a missing entry.
            QCOMPARE(rig.preferences->integer(u"sleepTimerFadeSeconds"_s, -1), 0);
            rig.preferences->remove(u"sleepTimerFadeSeconds"_s);
        }
    }
};

// Windows need a GUI application object, so this is not the guiless main that the media player
// test uses.
QTEST_MAIN(TestSleepPlayerScreen)
#include "tst_sleepplayerscreen.moc"
