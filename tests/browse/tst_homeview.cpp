/*
 * Runs the Home screen as a user meets it: a real application object and the QML view in a window,
 * driven by clicks, drags, a scripted server and a virtual clock. Each test starts with a fresh
 * data directory and application from init(), calls showHome() to load the QML host, fills the
 * feed with storeCatalogue() and reads the items back by object name. A test that needs another
 * server or clock has to replace the application before showHome(), which hands the current one to
 * the QML engine. The analytics recorder is shared by the tests and is emptied before events are
 * compared.
 */
#include "app/HushdeckApp.h"
#include "catalogue/CatalogueRecords.h"
#include "platform/calendar/Clock.h"
#include "platform/paths/DataDirectory.h"
#include "support/QuickInput.h"
#include "support/RecordingAnalytics.h"
#include "support/ScriptedServer.h"
#include "ui/FontRegistry.h"
#include "ui/ScreenScale.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>
#include <QtQml/qqmlextensionplugin.h>

// A statically linked QML plugin has to be imported by name, or the linker may drop it and "import
// Velmo" in the host of showHome() would fail.
Q_IMPORT_QML_PLUGIN(VelmoPlugin)

using namespace Qt::StringLiterals;

namespace {

// A type with one category of `count` items, titled "<type> 1".."<type> n", with
// artwork addresses if asked.
TypeData contentType(qint64 id, const QString &name, int count, bool artwork = false)
{
    TypeData type { id, name, {} };
    // The category takes its id from the type, narrowed to 16 bits; the ids 1 to 3 that
    // storeCatalogue() passes fit easily.
    CategoryData category { { qint16(id), name + u" category"_s, {}, 1 }, {} };
    for (int i = 1; i <= count; ++i) {
        AudioStoryData item;
        // Ids stay distinct across types up to 100 items each: type 1 ends at 200 and type 2
        // begins at 201. The third item of type 1 gets 103.
        item.id = id * 100 + i;
        // The number is padded to two digits, as in "Stories 02", so that sorting by title agrees
        // with the numeric order: unpadded, "Stories 10" would come before "Stories 2".
        item.title = u"%1 %2"_s.arg(name).arg(i, 2, 10, QChar(u'0'));
        item.maleAudioURL = u"http://127.0.0.1:9/%1.mp3"_s.arg(item.id);
        item.maleDuration = u"10:00"_s;
        if (artwork)
            item.image = u"http://127.0.0.1:9/%1.jpg"_s.arg(item.id);
        category.audio_stories.push_back(item);
    }
    type.categories.push_back(category);
    return type;
}

// Collects the visible items of one QML type below root, depth first, each parent ahead of its
// children. The name is matched as a prefix because the engine appends a generated suffix to the
// class names of QML types. isVisible() also takes hidden ancestors into account, so cards inside
// a hidden row are left out. The root itself is not tested.
QList<QQuickItem *> itemsOfType(QQuickItem *root, const char *typeName)
{
    QList<QQuickItem *> found;
    for (QQuickItem *child : root->childItems()) {
        if (QString::fromLatin1(child->metaObject()->className()).startsWith(QLatin1String(typeName))
            && child->isVisible())
            found.append(child);
        found += itemsOfType(child, typeName);
    }
    return found;
}

} // namespace

class TestHomeView : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        FontRegistry::registerBundledFonts();
        // The style has to be chosen before any QML that imports Qt Quick Controls is loaded, so
        // it is set once here, ahead of the first showHome().
        QQuickStyle::setStyle(u"Basic"_s);
    }

    // QtTest calls this before each test function and again for each row of a data table, so no
    // row sees preferences, streaks or a catalogue stored by another.
    void init()
    {
        m_data = std::make_unique<QTemporaryDir>();
        DataDirectory(m_data->path()).ensure();
        m_analytics.clear();
        // A null clock leaves the application on the system's time; tests that depend on the date
        // switch to a virtual clock with restartAt().
        start(nullptr);
    }

    // The order matters: the window and the engine go while the application provided to them still
    // exists, the clock goes after the application that reads it, and the directory is removed
    // last, when nobody uses its files.
    void cleanup()
    {
        m_window.reset();
        m_engine.reset();
        m_app.reset();
        m_clock.reset();
        m_data.reset();
    }

    // The spinner stands in only while nothing can be shown; a catalogue that
    // lacks one kind still shows the rest, without the empty rows.
    void spinnerOrFeed_data()
    {
        QTest::addColumn<int>("stories");
        QTest::addColumn<int>("music");
        QTest::addColumn<int>("meditations");
        QTest::addColumn<bool>("spinner");
        QTest::addColumn<QStringList>("rows");
        const QStringList all { u"trending"_s, u"dailyPicks"_s, u"relaxStories"_s, u"feelAnxious"_s,
            u"unWindMusic"_s };
        QTest::newRow("empty catalogue") << 0 << 0 << 0 << true << QStringList();
        QTest::newRow("full catalogue") << 6 << 6 << 6 << false << all;
        QTest::newRow("no meditations")
            << 6 << 6 << 0 << false
            << QStringList { u"trending"_s, u"dailyPicks"_s, u"relaxStories"_s, u"unWindMusic"_s };
    }

    // The spinner is checked twice: before a catalogue is stored it must show in each row of the
    // table, and afterwards it must give way to the feed only if there is something to list.
    // Spinner and feed are expected to be exact opposites.
    void spinnerOrFeed()
    {
        QFETCH(int, stories);
        QFETCH(int, music);
        QFETCH(int, meditations);
        QFETCH(bool, spinner);
        QFETCH(QStringList, rows);

        QQuickItem *home = showHome();
        QVERIFY(home->findChild<QQuickItem *>(u"feedSpinner"_s)->isVisible());
        storeCatalogue(stories, music, meditations);
        // The feed may be rebuilt a little later than the call, hence the retrying comparison. The
        // checks after it need no retry, as they describe the same state.
        QTRY_COMPARE(home->findChild<QQuickItem *>(u"feedSpinner"_s)->isVisible(), spinner);
        QCOMPARE(home->findChild<QQuickItem *>(u"feed"_s)->isVisible(), !spinner);
        // All five rows are looked up, not just the expected ones, so a row that shows with
        // nothing to list fails as well. Without meditations, "feelAnxious" alone has to
        // disappear.
        for (const QString &row :
            { u"trending"_s, u"dailyPicks"_s, u"relaxStories"_s, u"feelAnxious"_s, u"unWindMusic"_s })
            QCOMPARE(home->findChild<QQuickItem *>(row)->isVisible(), rows.contains(row));
    }

    // Offline at the first run, the feed and the library tabs say why and offer
    // "Try again" instead of a spinner or empty headings; the button fetches.
    void offlineFeedSaysWhyAndTryAgainFetches()
    {
        ScriptedServer server;
        QVERIFY(server.listen());
        server.mode = ScriptedServer::Mode::HangUp;
        // The application made by init() is released first, so that two of them never work on the
        // same data directory. The engine does not exist yet, so nothing in QML still points to
        // the old one.
        m_app.reset();
        HushdeckApp::Settings settings;
        settings.dataDirectory = m_data->path();
        settings.backendBaseUrl = server.origin();
        settings.analyticsSink = &m_analytics;
        QString error;
        m_app = HushdeckApp::create(settings, &error);
        // The retry delay is set before start(), because the first failed fetch would otherwise
        // schedule a retry with the default delays and could spoil the request count below.
        QVERIFY2(m_app, qPrintable(error));
        // Only the button retries within this test.
        m_app->homeViewModel().catalogueStatus()->schedule().setDelays({ std::chrono::hours(1) });

        QQuickItem *home = showHome();
        auto *music = m_root->property("music").value<QQuickItem *>();
        bool done = false;
        m_app->start([&done] { done = true; });
        // The callback only tells that the first fetch is over, not that it succeeded; here the
        // server closes the connection, and the views must then explain the failure.
        QTRY_VERIFY(done);
        QQuickItem *unavailable = home->findChild<QQuickItem *>(u"feedUnavailable"_s);
        QTRY_VERIFY(unavailable->isVisible());
        QVERIFY(!home->findChild<QQuickItem *>(u"feedSpinner"_s)->isVisible());
        QVERIFY(!home->findChild<QQuickItem *>(u"feed"_s)->isVisible());
        QCOMPARE(QuickInput::findNamed(unavailable, u"unavailableMessage"_s)->property("text").toString(),
            u"Can't reach Velmo right now"_s);
        QCOMPARE(QuickInput::findNamed(unavailable, u"unavailableReason"_s)->property("text").toString(),
            u"Connection closed"_s);
        // The host keeps the music view hidden, so isVisible() would be false for anything in it.
        // The test asks instead whether the item exists at all.
        QTRY_VERIFY(QuickInput::findNamed(music, u"libraryUnavailable"_s));
        QVERIFY(!QuickInput::findNamed(music, u"libraryContainer"_s));

        server.mode = ScriptedServer::Mode::Answer;
        // The smallest useful catalogue: one type, one category, one story. It is enough to bring
        // up the feed and the music library.
        server.answer = response(200,
            "{\"status\":true,\"data\":[{\"type_id\":1,\"type_name\":\"Music\",\"categories\":[{\"category\":"
            "{\"id\":1,\"title\":\"Ambient\",\"image\":\"\",\"rank\":1},\"audio_stories\":[{\"id\":1,"
            "\"title\":\"Drift\",\"image\":\"\",\"male_audio_url\":\"http://127.0.0.1:9/"
            "a.mp3\",\"sort_id\":1}]}]}]}");
        // Requests made so far, including the failed one, are counted first. Exactly one more may
        // arrive after the click: none would mean a dead button, two would mean a duplicate fetch.
        const qsizetype before = server.received.size();
        QuickInput::click(m_window.get(), QuickInput::findNamed(unavailable, u"tryAgainButton"_s));
        QTRY_VERIFY(home->findChild<QQuickItem *>(u"feed"_s)->isVisible());
        QCOMPARE(server.received.size(), before + 1);
        QVERIFY(!unavailable->isVisible());
        QTRY_VERIFY(QuickInput::findNamed(music, u"libraryContainer"_s));
    }

    // Six items of each kind are one more than a row of five may show, and the 18 together exceed
    // the ten places of the trending row, so both limits really cut something off. The daily picks
    // hold three, one for each type.
    void rowsAreCappedAndTrendingIsRanked()
    {
        QQuickItem *home = showHome();
        storeCatalogue(6, 6, 6);
        QTRY_VERIFY(home->findChild<QQuickItem *>(u"feed"_s)->isVisible());
        for (const char *row : { "relaxStories", "feelAnxious", "unWindMusic" }) {
            QQuickItem *section = home->findChild<QQuickItem *>(QLatin1String(row));
            // One row uses square cards and another rectangular ones. Adding both counts lets the
            // loop treat them alike, since the type a row does not use contributes zero.
            const auto cards = itemsOfType(section, "HomeInfoSquareContainerView")
                + itemsOfType(section, "HomeRectangleContinerInfoView");
            QCOMPARE(cards.size(), 5);
        }
        QQuickItem *picks = home->findChild<QQuickItem *>(u"dailyPicks"_s);
        QCOMPARE(itemsOfType(picks, "HomeRectangleContinerInfoView").size(), 3);

        const auto entries
            = itemsOfType(home->findChild<QQuickItem *>(u"trending"_s), "HomeTrendingDetailContainerView");
        QCOMPARE(entries.size(), 10);
        // The rank on the card counts from 1 while the list counts from 0, so the entry at index 0
        // must read "1" and the last one "10".
        for (int i = 0; i < entries.size(); ++i) {
            QCOMPARE(entries[i]->findChild<QQuickItem *>(u"rank"_s)->property("text").toString(),
                QString::number(i + 1));
        }
        // The tenth entry is the first with a two-digit rank and has to make room for it.
        QVERIFY(entries[9]->width() > entries[8]->width());
    }

    // A row shows only what is in sight at first; dragged sideways to its end by
    // the mouse, it shows every item of its list in order, and the cards that came
    // into view ask for their artwork.
    void aRowDraggedToItsEndShowsEveryItemInOrder_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("cardType");
        QTest::newRow("trending") << u"trending"_s << u"HomeTrendingDetailContainerView"_s;
        QTest::newRow("daily picks") << u"dailyPicks"_s << u"HomeRectangleContinerInfoView"_s;
        QTest::newRow("stories to relax") << u"relaxStories"_s << u"HomeInfoSquareContainerView"_s;
        QTest::newRow("feeling anxious") << u"feelAnxious"_s << u"HomeRectangleContinerInfoView"_s;
        QTest::newRow("music to unwind") << u"unWindMusic"_s << u"HomeInfoSquareContainerView"_s;
    }

    void aRowDraggedToItsEndShowsEveryItemInOrder()
    {
        QFETCH(QString, row);
        QFETCH(QString, cardType);
        QQuickItem *home = showHome();
        storeCatalogue(12, 12, 12, true);
        QTRY_VERIFY(home->findChild<QQuickItem *>(u"feed"_s)->isVisible());
        QQuickItem *section = home->findChild<QQuickItem *>(row);
        QVERIFY(section);
        // The trending item is itself the scrolling list; the other rows wrap theirs in a section
        // and name it "rowCards".
        auto *list = row == u"trending"_s ? section : section->findChild<QQuickItem *>(u"rowCards"_s);
        QVERIFY(list);
        HomeViewModel &model = m_app->homeViewModel();
        const QList<AudioStory *> all = row == u"trending"_s ? model.trendingStories()
            : row == u"dailyPicks"_s                         ? model.dailyPicks()
            : row == u"relaxStories"_s                       ? model.relaxStories()
            : row == u"feelAnxious"_s                        ? model.feelAnxious()
                                                             : model.unWindMusic();
        const int shown = list->property("count").toInt();
        // Guards the test against a list that is still empty, for which the loops below would pass
        // without comparing anything.
        QVERIFY(shown >= 3);
        // Trending and the daily picks show their whole list. The other rows stop at five of the
        // items the model offers.
        QCOMPARE(shown, row == u"trending"_s || row == u"dailyPicks"_s ? all.size() : 5);

        // Drag from right to left along the row's middle, further than it reaches;
        // the feed is laid out by the first frame.
        QuickInput::waitForFrame(m_window.get());
        // A row below the window's edge is first brought up with the feed.
        QQuickItem *feed = home->findChild<QQuickItem *>(u"feed"_s);
        // The distance by which the row's lower edge lies beneath the feed's, in scene
        // coordinates. With edges at 900 and 812 it is 88, and the feed is scrolled by 108, which
        // leaves a margin of 20. Zero or less means the row is already in sight.
        const qreal below = list->mapRectToScene(QRectF(0, 0, list->width(), list->height())).bottom()
            - feed->mapRectToScene(QRectF(0, 0, feed->width(), feed->height())).bottom();
        if (below > 0) {
            feed->setProperty("contentY", feed->property("contentY").toReal() + below + 20);
            QuickInput::waitForFrame(m_window.get());
        }
        // Measured only after the scrolling, which moves the row; the mouse would otherwise press
        // at its old place.
        const QRectF box = list->mapRectToScene(QRectF(0, 0, list->width(), list->height()));
        const int y = qRound(box.center().y());
        // Each drag starts 20 pixels inside the right edge and moves left in ten steps of 25, so
        // 250 pixels in all. A row of five gets seven drags, 1750 pixels of pointer travel. Drags
        // past the end do no harm, because the list settles back.
        for (int drag = 0; drag < 2 + shown; ++drag) {
            QuickInput::waitForFrame(m_window.get());
            QPoint at(qRound(box.right()) - 20, y);
            QTest::mousePress(m_window.get(), Qt::LeftButton, {}, at);
            for (int step = 0; step < 10; ++step) {
                at.rx() -= 25;
                // The 16 millisecond pause gives the moves the pace of a real pointer, about one
                // per frame, so that the list recognises a drag.
                QTest::mouseMove(m_window.get(), at, 16);
            }
            QTest::mouseRelease(m_window.get(), Qt::LeftButton, {}, at, 16);
            // The next press must wait until the list has come to rest, or it would merely stop
            // the movement left over from this drag.
            QTRY_VERIFY(!list->property("moving").toBool());
        }
        QVERIFY(list->property("contentX").toReal() > 0);
        QuickInput::waitForFrame(m_window.get());

        // The temporary byte array lives until the end of this statement, so the type name may be
        // read during the call but must not be kept.
        QList<QQuickItem *> cards = itemsOfType(list, cardType.toLatin1().constData());
        // The order of child items need not be the order on screen, so the cards are sorted by
        // their left edge before they are compared with the model's list.
        std::sort(cards.begin(), cards.end(),
            [](QQuickItem *a, QQuickItem *b) { return a->mapToScene({}).x() < b->mapToScene({}).x(); });
        QCOMPARE(cards.size(), shown);
        for (int i = 0; i < shown; ++i)
            QCOMPARE(cards[i]->property("audioStory").value<AudioStory *>(), all[i]);
        // The last card stands in the row, its artwork asked for.
        QQuickItem *last = cards.constLast();
        const QRectF lastBox = last->mapRectToScene(QRectF(0, 0, last->width(), last->height()));
        // The box was measured before the drags and is still valid, since dragging moves the row's
        // content and not the row. The centre is tested so that a card cut off at the edge still
        // counts.
        QVERIFY(box.contains(lastBox.center()));
        // Nothing answers there: the picture is asked for, and its spinner stays.
        const auto pictures = last->findChildren<QQuickItem *>();
        // Looks through everything inside the card for a picture whose address ends in the story's
        // id, such as "105.jpg" for id 105. Items without a "source" property yield an empty
        // address and do not match.
        const bool asked = std::any_of(pictures.cbegin(), pictures.cend(), [&](QQuickItem *picture) {
            return picture->property("source").toUrl().toString().contains(
                QString::number(all.at(shown - 1)->id()) + u".jpg"_s);
        });
        QVERIFY2(asked, "the last card did not ask for its artwork");
    }

    void greetingBannerAndStreakCard()
    {
        // The name is emptied on purpose, as the greeting expected below is the one without a
        // name.
        m_app->preferences().setString(u"username"_s, QString());
        QQuickItem *home = showHome();
        storeCatalogue(6, 6, 6);
        QTRY_VERIFY(home->findChild<QQuickItem *>(u"feed"_s)->isVisible());
        QCOMPARE(home->findChild<QQuickItem *>(u"greeting"_s)->property("text").toString(), u"Welcome !"_s);
        QQuickItem *banner = home->findChild<QQuickItem *>(u"playedBanner"_s);
        QQuickItem *streakCard = home->findChild<QQuickItem *>(u"streakCard"_s);
        QVERIFY(!banner->isVisible());
        QVERIFY(!streakCard->isVisible());

        // The banner needs a play count and the card a recorded day. Both are changed while Home
        // is open, so the test also shows that the view follows them without being loaded again.
        m_app->preferences().setInteger(u"totalPlayCount"_s, 1);
        m_app->streakTracker().recordListeningDay(true);
        QTRY_VERIFY(banner->isVisible());
        QCOMPARE(banner->findChild<QQuickItem *>(u"bannerTitle"_s)->property("text").toString(), u"1"_s);
        QTRY_VERIFY(streakCard->isVisible());

        // Events logged while the screen loaded are dropped, so that the comparison sees only what
        // opening the sheet reports.
        m_analytics.clear();
        QVERIFY(QMetaObject::invokeMethod(home, "openStreakSheet"));
        QCOMPARE(m_analytics.names(), QStringList { u"share_1_strack"_s });
        QVERIFY(m_analytics.events().constFirst().parameters.isEmpty());
        QVERIFY(home->property("isShowSreakDetailView").toBool());
    }

    // The card follows the calendar while Home stays open: the day after tomorrow
    // ends the streak, and a journey moves "today" to the new zone's wall clock
    // while the recorded day keeps its date.
    void streakCardFollowsTheLocalDay_data()
    {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QDateTime>("listen");
        QTest::addColumn<QDateTime>("before");
        QTest::addColumn<qint64>("advance");
        QTest::addColumn<QByteArray>("newZone");
        QTest::addColumn<bool>("shownBefore");
        QTest::addColumn<bool>("shownAfter");

        // Times are written as wall clock times in a named zone in December 2026. Berlin is then
        // one hour ahead of UTC and New York five behind, with no daylight saving change in
        // between.
        const auto at = [](const char *zone, int day, int hour, int minute = 0) {
            return QDateTime(QDate(2026, 12, day), QTime(hour, minute), QTimeZone(zone));
        };
        constexpr qint64 minute = 60 * 1000;
        QTest::newRow("past midnight yesterday still counts")
            << QByteArray("UTC") << at("UTC", 14, 21) << at("UTC", 14, 23, 50) << 20 * minute << QByteArray()
            << true << true;
        // From 23:50 on the 15th, 20 minutes lead to 00:10 on the 16th. The listen on the 14th is
        // then two days back, and the card goes.
        QTest::newRow("past the next midnight it lapses")
            << QByteArray("UTC") << at("UTC", 14, 21) << at("UTC", 15, 23, 50) << 20 * minute << QByteArray()
            << true << false;
        // No time passes here: 23:30 UTC on the 15th is 00:30 on the 16th in Berlin, so the change
        // of zone alone ends the streak.
        QTest::newRow("a zone ahead crosses into the day after")
            << QByteArray("UTC") << at("UTC", 14, 21) << at("UTC", 15, 23, 30) << qint64(0)
            << QByteArray("Europe/Berlin") << true << false;
        // 00:30 on the 16th in Berlin is 18:30 on the 15th in New York. The recorded day remains
        // the 14th, which becomes yesterday again, and the card returns.
        QTest::newRow("a zone behind goes back to the day before")
            << QByteArray("Europe/Berlin") << at("Europe/Berlin", 14, 21) << at("Europe/Berlin", 16, 0, 30)
            << qint64(0) << QByteArray("America/New_York") << false << true;
    }

    void streakCardFollowsTheLocalDay()
    {
        QFETCH(QByteArray, zone);
        QFETCH(QDateTime, listen);
        QFETCH(QDateTime, before);
        QFETCH(qint64, advance);
        QFETCH(QByteArray, newZone);
        QFETCH(bool, shownBefore);
        QFETCH(bool, shownAfter);

        // The restart comes before showHome(), so that the engine is given the application that
        // runs on the virtual clock.
        FixedClock &clock = restartAt(listen.toUTC(), zone);
        // A failed check inside start() leaves only start(), so the application is checked again
        // here before it is used.
        QVERIFY(m_app);
        QQuickItem *home = showHome();
        storeCatalogue(6, 6, 6);
        QTRY_VERIFY(home->findChild<QQuickItem *>(u"feed"_s)->isVisible());
        QQuickItem *streakCard = home->findChild<QQuickItem *>(u"streakCard"_s);
        m_app->streakTracker().recordListeningDay(true);
        QTRY_VERIFY(streakCard->isVisible());

        // The difference is taken between two instants, so it is right in any zone. In the first
        // row it is 2 hours 50 minutes. The card is then compared without a retry: it has to be up
        // to date when advance() returns.
        clock.advance(listen.msecsTo(before));
        QCOMPARE(streakCard->isVisible(), shownBefore);
        clock.advance(advance);
        if (!newZone.isEmpty())
            clock.setTimeZoneId(newZone);
        QCOMPARE(streakCard->isVisible(), shownAfter);
        // Listening again on the new day starts or extends the run it belongs to.
        m_app->streakTracker().recordListeningDay(true);
        QVERIFY(streakCard->isVisible());
        // If the card was still showing, the new day extends the run from 1 to 2. If the streak
        // had lapsed, the count begins again at 1.
        QCOMPARE(m_app->streakTracker().totalDayStreak(), shownAfter ? 2 : 1);
    }

    // A tapped card reports its row's event, becomes the selected item and opens
    // the player; the player's back action pops it and clears the selection. A
    // counted listen started here brings the rating prompt a second later.
    void tappedItemOpensThePlayerAndMayAskForARating()
    {
        QQuickItem *home = showHome();
        storeCatalogue(6, 6, 6);
        QTRY_VERIFY(home->findChild<QQuickItem *>(u"feed"_s)->isVisible());
        // The click goes to a position in the scene, so the row has to be laid out before the
        // card's centre is read.
        QTest::qWait(50);
        QQuickItem *card
            = itemsOfType(home->findChild<QQuickItem *>(u"relaxStories"_s), "HomeInfoSquareContainerView")
                  .constFirst();
        auto *story = card->property("audioStory").value<QObject *>();
        QVERIFY(story);

        m_analytics.clear();
        const QPointF centre = card->mapToScene(QPointF(card->width() / 2, card->height() / 2));
        QTest::mouseClick(m_window.get(), Qt::LeftButton, {}, centre.toPoint());
        QCOMPARE(m_analytics.names(), QStringList { u"home_story_to_relax_tap"_s });
        QCOMPARE(m_app->homeViewModel().selectedAudioSession(), story);
        QObject *stack = m_root->findChild<QObject *>(u"stack"_s);
        // Depth 2 means the player lies on top of Home, which is the stack's initial item.
        QTRY_COMPARE(stack->property("depth").toInt(), 2);
        auto *player = stack->property("currentItem").value<QQuickItem *>();
        QCOMPARE(player->property("audioStory").value<QObject *>(), story);

        // A counted listen from the home screen may lead to the rating prompt.
        QVERIFY(player->property("asksForRating").toBool());
        QVERIFY(QMetaObject::invokeMethod(player, "backButtonAction"));
        QTRY_COMPARE(stack->property("depth").toInt(), 1);
        QCOMPARE(m_app->homeViewModel().selectedAudioSession(), nullptr);

        // The listen is booked as the player books it: the application hands the
        // bookkeeper's moment to the rating controller.
        m_app->listenBookkeeper().recordListen(story->property("id").toInt(), true);
        // The prompt must not appear at once. The check before the wait makes sure the delay
        // exists, and the wait leaves ample time for it to pass.
        QVERIFY(!m_app->ratingController().isShowRatingPopup());
        QTRY_VERIFY_WITH_TIMEOUT(m_app->ratingController().isShowRatingPopup(), 3000);
        // The search starts at the window's content item because the prompt goes into the overlay
        // layer, which lies beside Home and not inside it.
        const auto prompts = itemsOfType(m_window->contentItem(), "RatingPopupView");
        QCOMPARE(prompts.size(), 1);
        // Taps on the feed do nothing while the prompt is up.
        QVERIFY(!home->findChild<QQuickItem *>(u"content"_s)->isEnabled());
    }

private:
    // Loads a small host the size of the window and returns its HomeView. The application is
    // provided to the engine before the component is created, because the bindings read it while
    // they are first evaluated. The StackView takes Home as its initial item, and the overlay
    // layer is declared last so that it lies above the stack.
    QQuickItem *showHome()
    {
        m_engine = std::make_unique<QQmlEngine>();
        m_engine->addImportPath(u"qrc:/"_s);
        m_app->provideTo(m_engine.get());
        QQmlComponent component(m_engine.get());
        component.setData(R"(
            import QtQuick
            import QtQuick.Controls
            import Velmo
            Item {
                width: 375; height: 812
                property alias home: home
                StackView { objectName: "stack"; id: stack; anchors.fill: parent; initialItem: home }
                property alias music: music
                PlayerNavigator { id: players; navigationStack: stack }
                HomeView { id: home; players: players; overlayParent: layer }
                MusicView { id: music; visible: false; width: 375; height: 812 }
                Item { id: layer; anchors.fill: parent }
            }
        )",
            QUrl(u"qrc:/home-host.qml"_s));
        m_window = std::make_unique<QQuickWindow>();
        m_window->resize(375, 812);
        m_root.reset(qobject_cast<QQuickItem *>(component.create()));
        if (!m_root)
            qWarning() << component.errorString();
        // This sets the visual parent only. Ownership stays with m_root.
        m_root->setParentItem(m_window->contentItem());
        // The scale is tied to the window before it is shown, so the first layout already uses it.
        ScreenScale::of(m_engine.get())->setWindow(m_window.get());
        m_window->show();
        if (!QTest::qWaitForWindowExposed(m_window.get()))
            qWarning() << "the test window was never exposed";
        return m_root->property("home").value<QQuickItem *>();
    }

    // The app over the test's data, on `clock` (none: the system's).
    void start(Clock *clock)
    {
        HushdeckApp::Settings settings;
        settings.dataDirectory = m_data->path();
        settings.backendBaseUrl = u"http://127.0.0.1:9"_s;
        settings.analyticsSink = &m_analytics;
        settings.clock = clock;
        QString error;
        m_app = HushdeckApp::create(settings, &error);
        QVERIFY2(m_app, qPrintable(error));
    }

    // The app again over the same data, on a virtual clock at `now` in `zone`.
    FixedClock &restartAt(const QDateTime &now, const QByteArray &zone)
    {
        // The old application is destroyed before its clock is replaced, as it may still read the
        // clock until then. The data directory is kept, so anything stored earlier is still there.
        m_app.reset();
        m_clock = std::make_unique<FixedClock>(now, zone);
        start(m_clock.get());
        return *m_clock;
    }

    // A count of zero leaves the type out of the catalogue altogether instead of adding an empty
    // one. The feed is rebuilt explicitly after the catalogue has been replaced.
    void storeCatalogue(int stories, int music, int meditations, bool artwork = false)
    {
        std::vector<TypeData> types;
        if (stories)
            types.push_back(contentType(1, u"Stories"_s, stories, artwork));
        if (music)
            types.push_back(contentType(2, u"Music"_s, music, artwork));
        if (meditations)
            types.push_back(contentType(3, u"Meditation"_s, meditations, artwork));
        HomeViewModel &model = m_app->homeViewModel();
        QVERIFY(model.replaceCatalogue(types));
        model.rebuildHomeFeed();
    }

    std::unique_ptr<QTemporaryDir> m_data;
    // The application holds a pointer to this recorder, so it is declared ahead of it and is
    // destroyed later.
    RecordingAnalytics m_analytics;
    // Outlives the app that reads it.
    std::unique_ptr<FixedClock> m_clock;
    std::unique_ptr<HushdeckApp> m_app;
    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<QQuickWindow> m_window;
    std::unique_ptr<QQuickItem> m_root;
};

QTEST_MAIN(TestHomeView)
#include "tst_homeview.moc"
