// What the desktop's media controls and the sleep inhibitor see of the real engine,
// whatever moves it: the screen's buttons, the end of the item, leaving, the sleep
// timer, a failed load, remote commands and quitting. The engine plays fake
// players; the MPRIS service and the inhibitor are the real ones on a private bus,
// with a fake desktop portal granting the inhibition.

#include "PlayerRig.h"
#include "platform/FakeSleepServices.h"
#include "platform/nowplaying/MprisService.h"
#include "platform/nowplaying/SleepInhibitor.h"
#include "playback/SleepTimer.h"
#include "support/MprisPeer.h"
#include "support/PrivateBus.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusVariant>
#include <QSignalSpy>

namespace {

const QString playerInterface = u"org.mpris.MediaPlayer2.Player"_s;
const QString propertiesInterface = u"org.freedesktop.DBus.Properties"_s;

// The desktop: another client of the bus.
class Desktop : public MprisPeer {
public:
    using MprisPeer::MprisPeer;

    QVariant property(const QString &name) { return MprisPeer::property(playerInterface, name); }

    // True only when the bus answers with a normal reply, so an error reply counts as a failed
    // write. The value is wrapped in a QDBusVariant because the third argument of Properties.Set
    // is a variant: a bare double would give the call a different signature.
    bool write(const QString &name, const QVariant &value)
    {
        return call(propertiesInterface, u"Set"_s,
                   { playerInterface, name, QVariant::fromValue(QDBusVariant(value)) })
                   .type()
            == QDBusMessage::ReplyMessage;
    }
};

// How the engine stopped playing in one row of the table.
enum class Cause {
    PlayPauseButton,
    Toggle,
    Hidden,
    EndOfItem,
    Leaving,
    SleepTimer,
    FailedLoad,
    RemotePause,
    RemotePlayPause,
    RemoteStop,
    Quit,
};

} // namespace

// Lets a Cause travel in a QVariant, which addColumn and QFETCH need. It stands outside the
// anonymous namespace because the macro specialises a Qt template and must be used at global
// scope.
Q_DECLARE_METATYPE(Cause)

class TestNowPlayingEngine : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<PrivateBus> m_bus;
    // QDBusConnection has no default constructor, so both connections start under a placeholder
    // name and are replaced in initTestCase.
    QDBusConnection m_app { u"unset"_s };
    QDBusConnection m_portalBus { u"unset"_s };
    std::unique_ptr<FakePortal> m_portal;
    std::unique_ptr<Desktop> m_desktop;

    // The rig's story with a picture that never arrives: the record must not wait for it.
    static void withSlowArtwork(Rig &rig) { rig.story.setImage(rig.remote(u"artwork.png"_s)); }

private slots:
    void initTestCase()
    {
        m_bus = PrivateBus::startForTestCase();
        if (!m_bus)
            return;
        // The portal has a connection of its own, apart from the one given to the service and the
        // inhibitor, so that requests to it cross the bus as they would to another process.
        m_portalBus = m_bus->connect(u"fake-portal"_s);
        m_portal = std::make_unique<FakePortal>(m_portalBus, false);
        QVERIFY(PrivateBus::publish(m_portalBus, u"org.freedesktop.portal.Desktop"_s,
            u"/org/freedesktop/portal/desktop"_s, m_portal.get()));
        // One connection stands for both the session and the system bus.
        m_app = m_bus->connect(u"velmo"_s);
        m_desktop = std::make_unique<Desktop>(m_bus->connect(u"desktop"_s));
    }

    void cleanupTestCase()
    {
        // The clients of the bus go first and the bus last.
        m_desktop.reset();
        m_portal.reset();
        m_bus.reset();
    }

    void init()
    {
        // Flushing comes before clearing, so that seeks announced late in the previous row are
        // dropped here and not counted in the next one.
        m_desktop->flush();
        m_desktop->seeks.clear();
    }

    void followsThePlayerWhateverStopsIt_data()
    {
        // Only leaving and quitting end in Stopped. Every other cause, remote Stop included, must
        // leave the item shown as Paused.
        QTest::addColumn<Cause>("cause");
        QTest::addColumn<QString>("status");

        QTest::newRow("the play/pause button") << Cause::PlayPauseButton << u"Paused"_s;
        QTest::newRow("toggle") << Cause::Toggle << u"Paused"_s;
        QTest::newRow("the screen hidden") << Cause::Hidden << u"Paused"_s;
        QTest::newRow("the end of the item") << Cause::EndOfItem << u"Paused"_s;
        QTest::newRow("leaving the player") << Cause::Leaving << u"Stopped"_s;
        QTest::newRow("the sleep timer") << Cause::SleepTimer << u"Paused"_s;
        QTest::newRow("the next item fails to load") << Cause::FailedLoad << u"Paused"_s;
        QTest::newRow("remote Pause") << Cause::RemotePause << u"Paused"_s;
        QTest::newRow("remote PlayPause") << Cause::RemotePlayPause << u"Paused"_s;
        QTest::newRow("remote Stop") << Cause::RemoteStop << u"Paused"_s;
        QTest::newRow("quitting") << Cause::Quit << u"Stopped"_s;
    }

    void followsThePlayerWhateverStopsIt()
    {
        QFETCH(Cause, cause);
        QFETCH(QString, status);

        Rig rig;
        withSlowArtwork(rig);
        // The service and the inhibitor keep a pointer to the rig's record, so they are declared
        // after the rig and destroyed before it.
        MprisService service(&rig.nowPlaying, m_app, {});
        SleepInhibitor inhibitor(&rig.nowPlaying, m_app, m_app);
        // Time moves only when the test advances this clock. It is declared before the timer that
        // points to it, and so outlives it.
        FixedClock clock(QDateTime(QDate(2026, 11, 2), QTime(22, 0), Qt::UTC));
        SleepTimer timer;
        timer.setClock(&clock);
        timer.setAudioManager(rig.engine.get());
        std::unique_ptr<SleepPlayerSession> session = rig.playing(3600);
        QVERIFY(session);
        rig.media.advance(30);

        // Playing, and shown with its title although its picture has not come.
        QCOMPARE(m_desktop->property(u"PlaybackStatus"_s), QVariant(u"Playing"_s));
        QCOMPARE(m_desktop->property(u"Metadata"_s).toMap().value(u"xesam:title"_s),
            QVariant(u"The Quiet Forest"_s));
        // The portal grants the inhibition through the event loop, hence the wait. It has to be
        // held before the cause is applied, or the check below that it was released would prove
        // nothing.
        QTRY_VERIFY(inhibitor.heldBy() == SleepInhibitor::Method::Portal);

        // Declared outside the switch so that the session that fails to load is still alive during
        // the checks at the end.
        std::unique_ptr<SleepPlayerSession> next;
        switch (cause) {
        case Cause::PlayPauseButton:
            rig.engine->togglePlayPauseOrRestart();
            break;
        case Cause::Toggle:
            rig.engine->togglePlayPause();
            break;
        case Cause::Hidden:
            session->disappear();
            break;
        case Cause::EndOfItem:
            // The item is 3600 s long and already at 30 s, so this step runs past its end.
            rig.media.advance(3600);
            break;
        case Cause::Leaving:
            QVERIFY(session->backEnabled());
            session->leave(false);
            break;
        case Cause::SleepTimer:
            timer.start(1);
            // Each step is half a second, so two steps make a second: the limit covers the one
            // minute set, the fade and 2 s to spare. With a fade of 30 s, for example, it would be
            // 184 steps, or 92 s. The limit keeps a timer that never ends from hanging the test,
            // and the check after the loop tells the two outcomes apart.
            for (int step = 0; step < 2 * (60 + SleepTimer::defaultFadeSeconds) + 4 && timer.isRunning();
                 ++step) {
                // The clock and the media advance by the same half second, 500 ms and 0.5 s,
                // before the timer is polled, so it sees both at the same moment.
                clock.advance(500);
                rig.media.advance(0.5);
                timer.poll();
            }
            QVERIFY(!timer.isRunning());
            break;
        case Cause::FailedLoad:
            // The listener went back to the library without the back button and
            // opened an item that cannot be loaded: the earlier item plays while
            // it loads, as the engine reports playing from the start.
            session->disappear();
            rig.story.setMaleAudio(rig.remote(u"missing.mp3"_s));
            next = rig.session();
            next->appear();
            QTRY_VERIFY(next->loadFailed());
            break;
        case Cause::RemotePause:
            QCOMPARE(m_desktop->call(playerInterface, u"Pause"_s).type(), QDBusMessage::ReplyMessage);
            break;
        case Cause::RemotePlayPause:
            QCOMPARE(m_desktop->call(playerInterface, u"PlayPause"_s).type(), QDBusMessage::ReplyMessage);
            break;
        case Cause::RemoteStop:
            QCOMPARE(m_desktop->call(playerInterface, u"Stop"_s).type(), QDBusMessage::ReplyMessage);
            break;
        case Cause::Quit:
            // Only the session and the engine go. The record, the service and the inhibitor live
            // on, and must still end up stopped and released.
            session.reset();
            rig.engine.reset();
            break;
        }

        // At once, with no further turn of the event loop.
        QVERIFY(!rig.engine || !rig.engine->isPlaying());
        // The status is read twice, here from the service itself and below over the bus, as a
        // desktop client gets it.
        QCOMPARE(service.playbackStatus(), status);
        QVERIFY(!inhibitor.heldBy().has_value());
        QCOMPARE(m_desktop->property(u"PlaybackStatus"_s), QVariant(status));
        // Every inhibition granted has been given back.
        QTRY_COMPARE(m_portal->closes, m_portal->inhibits);
    }

    void playsAgainAfterARemotePlay()
    {
        Rig rig;
        MprisService service(&rig.nowPlaying, m_app, {});
        SleepInhibitor inhibitor(&rig.nowPlaying, m_app, m_app);
        std::unique_ptr<SleepPlayerSession> session = rig.playing(600);
        QVERIFY(session);
        rig.engine->pause();
        // No waiting here: the inhibition must be gone as soon as pause returns, while getting it
        // back after Play may take turns of the event loop.
        QVERIFY(!inhibitor.heldBy());
        QCOMPARE(m_desktop->call(playerInterface, u"Play"_s).type(), QDBusMessage::ReplyMessage);
        QVERIFY(rig.player()->isPlaying());
        QCOMPARE(service.playbackStatus(), u"Playing"_s);
        QTRY_VERIFY(inhibitor.heldBy() == SleepInhibitor::Method::Portal);
    }

    void positionIsRightAfterASeek_data()
    {
        QTest::addColumn<QString>("side");
        // Positions are in microseconds, as MPRIS has them, and each row starts from 100 s. A skip
        // moves 15 s, so forward gives 115'000'000 and back 85'000'000. Remote Next and Previous
        // act as the same skips and do not change the item. The slider's 200.4 s is expected as a
        // whole 200 s.
        QTest::addColumn<qlonglong>("position");

        QTest::newRow("the slider released at 200.4 s") << u"slider"_s << qlonglong(200'000'000);
        QTest::newRow("the skip forward button") << u"skipForward"_s << qlonglong(115'000'000);
        QTest::newRow("the skip back button") << u"skipBackward"_s << qlonglong(85'000'000);
        QTest::newRow("remote Seek by 60 s") << u"Seek"_s << qlonglong(160'000'000);
        QTest::newRow("remote SetPosition 300 s") << u"SetPosition"_s << qlonglong(300'000'000);
        QTest::newRow("remote Next") << u"Next"_s << qlonglong(115'000'000);
        QTest::newRow("remote Previous") << u"Previous"_s << qlonglong(85'000'000);
    }

    void positionIsRightAfterASeek()
    {
        QFETCH(QString, side);
        QFETCH(qlonglong, position);

        Rig rig;
        MprisService service(&rig.nowPlaying, m_app, {});
        std::unique_ptr<SleepPlayerSession> session = rig.playing(600);
        QVERIFY(session);
        rig.media.advance(100);
        QCOMPARE(m_desktop->property(u"Position"_s), QVariant(qlonglong(100'000'000)));

        if (side == u"slider"_s) {
            // The same three steps as a drag of the slider: take hold, move, release.
            rig.engine->beginScrub();
            rig.engine->setProgress(200.4);
            rig.engine->seek(200.4);
        } else if (side == u"skipForward"_s) {
            rig.engine->skipForward();
        } else if (side == u"skipBackward"_s) {
            rig.engine->skipBackward();
        } else if (side == u"Seek"_s) {
            // Seek takes an offset, not a target: 100 s plus 60 s gives the expected 160 s.
            QCOMPARE(m_desktop->call(playerInterface, side, { qlonglong(60'000'000) }).type(),
                QDBusMessage::ReplyMessage);
        } else if (side == u"SetPosition"_s) {
            // SetPosition takes an absolute position and names the track it is meant for; MPRIS
            // has a player ignore it when that is not the current one. The id is passed back just
            // as it was read, which keeps its D-Bus type.
            const QVariant track = m_desktop->property(u"Metadata"_s).toMap().value(u"mpris:trackid"_s);
            QCOMPARE(m_desktop->call(playerInterface, side, { track, qlonglong(300'000'000) }).type(),
                QDBusMessage::ReplyMessage);
        } else {
            // Next and Previous take no arguments, and the row's text is itself the name of the
            // method.
            QCOMPARE(m_desktop->call(playerInterface, side).type(), QDBusMessage::ReplyMessage);
        }

        // Right away, before the player has got there, and once it has.
        QCOMPARE(m_desktop->property(u"Position"_s), QVariant(position));
        QTRY_COMPARE(rig.player()->currentTime(), double(position) / 1e6);
        QTRY_COMPARE(rig.engine->progress(), double(position) / 1e6);
        QCOMPARE(m_desktop->property(u"Position"_s), QVariant(position));
        // Brings in the signals still under way, so that the comparison below also catches a
        // surplus one: a seek must be announced exactly once, with its final position.
        m_desktop->flush();
        QCOMPARE(m_desktop->seeks, QList<qlonglong> { position });
    }

    void volumeFromTheDesktop_data()
    {
        QTest::addColumn<double>("requested");
        QTest::addColumn<double>("applied");
        QTest::newRow("a quarter") << 0.25 << 0.25;
        // Values outside 0 to 1 are brought to the nearest limit, so 1.7 gives 1.0 and -0.5 gives
        // 0.0.
        QTest::newRow("above full") << 1.7 << 1.0;
        QTest::newRow("below silence") << -0.5 << 0.0;
    }

    void volumeFromTheDesktop()
    {
        QFETCH(double, requested);
        QFETCH(double, applied);

        Rig rig;
        MprisService service(&rig.nowPlaying, m_app, {});
        std::unique_ptr<SleepPlayerSession> session = rig.playing(600);
        QVERIFY(session);
        QCOMPARE(m_desktop->property(u"Volume"_s), QVariant(1.0));

        // The write must succeed in every row: a level out of range is accepted and limited, not
        // answered with an error.
        QVERIFY(m_desktop->write(u"Volume"_s, requested));
        // The limited level has to reach the engine, the player and the property read back by the
        // desktop alike.
        QCOMPARE(rig.engine->volume(), applied);
        QCOMPARE(rig.player()->volume(), applied);
        QCOMPARE(m_desktop->property(u"Volume"_s), QVariant(applied));

        // The other way: the engine's level is the one shown.
        rig.engine->setVolume(0.5);
        QCOMPARE(m_desktop->property(u"Volume"_s), QVariant(0.5));
    }
};

// Runs the tests under a QCoreApplication: D-Bus and the waiting checks need an event loop, but no
// display.
QTEST_GUILESS_MAIN(TestNowPlayingEngine)
#include "tst_nowplayingengine.moc"
