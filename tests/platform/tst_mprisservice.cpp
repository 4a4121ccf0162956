/*
 * Drives MprisService from both of its sides. On the application's side a test sets records,
 * handlers and enabled commands on a NowPlaying; on the desktop's side a BusClient with a
 * connection of its own reads properties, calls methods and collects signals. RemoteCommands
 * supplies handlers that note the events they get, so a test can follow a call from the bus to the
 * handler and back to the signals. The bus, the client and the service's connection last for the
 * whole test case, which is why init() drains and clears what the previous test left.
 */
#include "platform/nowplaying/MprisService.h"
#include "platform/nowplaying/NowPlaying.h"
#include "support/MprisPeer.h"
#include "support/PrivateBus.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusVariant>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <cmath>
#include <limits>
#include <memory>

using namespace Qt::StringLiterals;
using Command = NowPlaying::Command;

namespace {
const QString rootInterface = u"org.mpris.MediaPlayer2"_s;
const QString playerInterface = u"org.mpris.MediaPlayer2.Player"_s;
const QString propertiesInterface = u"org.freedesktop.DBus.Properties"_s;
// Stands for "none" in the tables: a length not known, or an event without a position. It is
// unequal even to itself, so the tests ask std::isnan instead of comparing.
constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();

// The commands RemoteCommands installs; one left out here would have no handler in the tests.
const QList<Command> allCommands { Command::Play, Command::Pause, Command::TogglePlayPause,
    Command::SkipBackward, Command::SkipForward, Command::ChangePlaybackPosition };

// Times are in seconds, while the bus speaks microseconds: an elapsed time of 100 is read there as
// 100'000'000. A rate of 0 is a paused story, and the last field leaves the artwork out.
NowPlaying::Info story(double elapsed = 100, double duration = 600, double rate = 0)
{
    return { u"Rain on a Tin Roof"_s, u"Velmo Stories"_s, elapsed, duration, rate, std::nullopt };
}

// Builds new pixel data at each call, so two images of one colour are equal without sharing
// memory. The format is fixed because images read back from a file are converted to it before they
// are compared.
QImage filledImage(Qt::GlobalColor color)
{
    QImage image(6, 4, QImage::Format_ARGB32);
    image.fill(color);
    return image;
}
} // namespace

// What the desktop sees of the player, as seen from another client of the bus.
class BusClient : public MprisPeer {
    Q_OBJECT

public:
    explicit BusClient(QDBusConnection connection)
        : MprisPeer(std::move(connection))
    {
        // "this->" is needed because the constructor's parameter has the same name as the accessor
        // and has already been moved from.
        this->connection().connect(MprisService::serviceName, MprisService::objectPath, propertiesInterface,
            u"PropertiesChanged"_s, this, SLOT(propertiesChanged(QString, QVariantMap, QStringList)));
    }

    QVariantMap metadata() { return property(playerInterface, u"Metadata"_s).toMap(); }

    // Every signal sent before this returns has been delivered.
    void sync()
    {
        // A read is a round trip to the service. The bus keeps the order of messages from one
        // sender, so signals sent before the reply arrive before it; processing events then runs
        // the slots still queued.
        property(playerInterface, u"PlaybackStatus"_s);
        QCoreApplication::processEvents();
    }

    // One entry for each PropertiesChanged signal, in the order of arrival; tests pick them by
    // index.
    QList<QVariantMap> changes;

private slots:
    void propertiesChanged(
        const QString &interface, const QVariantMap &changed, const QStringList &invalidated)
    {
        // A failed check marks the running test as failed but returns only from this slot, so that
        // signal is not recorded.
        QCOMPARE(interface, playerInterface);
        QVERIFY(invalidated.isEmpty());
        // Nested values such as the metadata map can arrive as raw D-Bus arguments, which would
        // not compare equal to ordinary maps and strings.
        QVariantMap plain;
        for (auto it = changed.cbegin(); it != changed.cend(); ++it)
            plain.insert(it.key(), unwrap(it.value()));
        changes << plain;
    }
};

// Stands in for the engine: installs its handlers the way it does after each load.
class RemoteCommands {
public:
    explicit RemoteCommands(
        NowPlaying &nowPlaying, NowPlaying::CommandResult result = NowPlaying::CommandResult::Success)
    {
        // Installs everything three times, so a handler that was added instead of replaced would
        // show up as more than one event for one call.
        for (int setup = 0; setup < 3; ++setup) {
            for (Command command : allCommands) {
                // The handler holds a pointer to this object, which must therefore stay in place
                // for as long as commands can arrive. The result is captured by value, since the
                // parameter is gone by then.
                nowPlaying.setHandler(command, [this, result](const NowPlaying::Event &event) {
                    events << event;
                    return result;
                });
                nowPlaying.setEnabled(command, true);
            }
            // Fifteen seconds each way: a skip from 100 goes to 85 or 115.
            nowPlaying.setPreferredIntervals(Command::SkipBackward, { 15 });
            nowPlaying.setPreferredIntervals(Command::SkipForward, { 15 });
        }
    }

    // Noted before the handler returns its result, so a call whose handler reports failure is
    // counted too.
    QList<NowPlaying::Event> events;
};

class TestMprisService : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<PrivateBus> m_bus;
    std::unique_ptr<BusClient> m_client;
    // QDBusConnection has no default constructor, so it starts with an unused name until
    // initTestCase() assigns the real connection.
    QDBusConnection m_serviceBus { u"unset"_s };
    // Shared by tests that set no artwork; the artwork test uses a folder of its own.
    QTemporaryDir m_cache;

private slots:
    void initTestCase()
    {
        m_bus = PrivateBus::startForTestCase();
        if (!m_bus)
            return;
        // The service and the client get separate connections, so each call really passes through
        // the bus.
        m_serviceBus = m_bus->connect(u"velmo-service"_s);
        QVERIFY(m_serviceBus.isConnected());
        m_client = std::make_unique<BusClient>(m_bus->connect(u"desktop"_s));
        QVERIFY(m_client->connection().isConnected());
    }

    void cleanupTestCase()
    {
        // The client uses a connection of this bus, so it goes first.
        m_client.reset();
        m_bus.reset();
    }

    void init()
    {
        // Signals of the previous test's service may still be on their way.
        m_client->flush();
        // Cleared only after the flush, since a late signal would otherwise land in the new test's
        // lists.
        m_client->changes.clear();
        m_client->seeks.clear();
    }

    void registersAsAnMprisPlayer()
    {
        // Asks the bus itself who is registered, independently of what the service reports.
        QDBusConnectionInterface *bus = m_client->connection().interface();
        {
            // The record is declared before the service that watches it and so outlives it. The
            // inner scope ends both, so the check after it sees whether the name was given back.
            NowPlaying nowPlaying;
            MprisService service(&nowPlaying, m_serviceBus, m_cache.path());
            // Compared with the literal name, because desktops find players by it; a changed
            // constant would pass the next check unnoticed.
            QCOMPARE(service.registeredName(), u"org.mpris.MediaPlayer2.velmo"_s);
            QVERIFY(bus->isServiceRegistered(MprisService::serviceName));

            QCOMPARE(m_client->property(rootInterface, u"Identity"_s), QVariant(u"Velmo"_s));
            QCOMPARE(m_client->property(rootInterface, u"DesktopEntry"_s), QVariant(u"app.velmo.Velmo"_s));
            for (const QString &flag : { u"CanQuit"_s, u"HasTrackList"_s })
                QCOMPARE(m_client->property(rootInterface, flag), QVariant(false));
            // The desktop may bring the window to the front; the application's root does it.
            QCOMPARE(m_client->property(rootInterface, u"CanRaise"_s), QVariant(true));
            // The service only passes the request on as a signal, and the caller gets an ordinary
            // reply.
            QSignalSpy raise(&service, &MprisService::raiseRequested);
            QCOMPARE(m_client->call(rootInterface, u"Raise"_s).type(), QDBusMessage::ReplyMessage);
            QCOMPARE(raise.count(), 1);
            for (const QString &list : { u"SupportedUriSchemes"_s, u"SupportedMimeTypes"_s })
                QCOMPARE(m_client->property(rootInterface, list).toStringList(), QStringList());

            // In keeping with CanQuit being false, the call is refused with an error instead of
            // being silently dropped.
            const QDBusMessage quit = m_client->call(rootInterface, u"Quit"_s);
            QCOMPARE(quit.errorName(), u"org.freedesktop.DBus.Error.NotSupported"_s);
            // The scheme and type lists are empty, so a file address is refused in the same way.
            const QDBusMessage open
                = m_client->call(playerInterface, u"OpenUri"_s, { u"file:///tmp/a.mp3"_s });
            QCOMPARE(open.errorName(), u"org.freedesktop.DBus.Error.NotSupported"_s);
        }
        QVERIFY(!bus->isServiceRegistered(MprisService::serviceName));
    }

    void takesAnInstanceNameBesideAnotherVelmo()
    {
        // The fallback name carries the process ID, which keeps it distinct among running
        // processes.
        const QString instance = u"org.mpris.MediaPlayer2.velmo.instance"_s
            + QString::number(QCoreApplication::applicationPid());
        {
            NowPlaying first;
            MprisService firstService(&first, m_serviceBus, {});
            NowPlaying second;
            // Needs a connection of its own: a connection that already owns the name would not
            // find it taken by somebody else.
            MprisService secondService(&second, m_bus->connect(u"second-velmo"_s), {});
            QCOMPARE(firstService.registeredName(), MprisService::serviceName);
            QCOMPARE(secondService.registeredName(), instance);
            QVERIFY(m_client->connection().interface()->isServiceRegistered(instance));
        }
        // Checked before the connection is closed, so it is the service that released the name and
        // not the disconnect.
        QVERIFY(!m_client->connection().interface()->isServiceRegistered(instance));
        m_bus->disconnect(u"second-velmo"_s);
    }

    void reflectsTheRecord_data()
    {
        QTest::addColumn<bool>("present");
        QTest::addColumn<double>("rate");
        QTest::addColumn<double>("duration");
        QTest::addColumn<QString>("status");
        // An invalid variant means that the metadata must not contain a length at all.
        QTest::addColumn<QVariant>("length");

        QTest::newRow("nothing loaded") << false << 0.0 << 0.0 << u"Stopped"_s << QVariant();
        // 600.25 seconds become 600'250'000 microseconds, so the fraction must survive the
        // conversion.
        QTest::newRow("paused") << true << 0.0 << 600.25 << u"Paused"_s << QVariant(qlonglong(600'250'000));
        QTest::newRow("playing") << true << 1.0 << 600.0 << u"Playing"_s << QVariant(qlonglong(600'000'000));
        // A length that is not a number is left out instead of being converted to a meaningless
        // integer.
        QTest::newRow("length not known yet") << true << 1.0 << notANumber << u"Playing"_s << QVariant();
    }

    void reflectsTheRecord()
    {
        QFETCH(bool, present);
        QFETCH(double, rate);
        QFETCH(double, duration);
        QFETCH(QString, status);
        QFETCH(QVariant, length);

        NowPlaying nowPlaying;
        MprisService service(&nowPlaying, m_serviceBus, m_cache.path());
        if (present)
            nowPlaying.setInfo(story(12.5, duration, rate));

        QCOMPARE(m_client->property(playerInterface, u"PlaybackStatus"_s), QVariant(status));
        // Pausing shows in PlaybackStatus; the speed stays normal.
        QCOMPARE(m_client->property(playerInterface, u"Rate"_s), QVariant(1.0));
        // The playing rows expect exactly 12.5 seconds as well: the position is the one in the
        // record, not counted on since it was set.
        QCOMPARE(m_client->property(playerInterface, u"Position"_s),
            QVariant(qlonglong(present ? 12'500'000 : 0)));

        const QVariantMap metadata = m_client->metadata();
        const QString trackId = metadata.value(u"mpris:trackid"_s).value<QDBusObjectPath>().path();
        // For a missing key value() returns an invalid variant, which equals the one in the row.
        QCOMPARE(metadata.value(u"mpris:length"_s), length);
        QVERIFY(!metadata.contains(u"mpris:artUrl"_s));
        // Without a record the track ID is the only entry, and it is the path MPRIS reserves for
        // "no track".
        if (!present) {
            QCOMPARE(metadata.keys(), QStringList { u"mpris:trackid"_s });
            QCOMPARE(trackId, u"/org/mpris/MediaPlayer2/TrackList/NoTrack"_s);
            return;
        }
        // Only the prefix is fixed; newItemGetsANewTrackId() checks how the rest behaves.
        QVERIFY2(trackId.startsWith(u"/org/velmo/track/"_s), qPrintable(trackId));
        QCOMPARE(metadata.value(u"xesam:title"_s), QVariant(u"Rain on a Tin Roof"_s));
        QCOMPARE(metadata.value(u"xesam:artist"_s).toStringList(), QStringList { u"Velmo Stories"_s });
    }

    void newItemGetsANewTrackId()
    {
        NowPlaying nowPlaying;
        MprisService service(&nowPlaying, m_serviceBus, {});
        nowPlaying.setInfo(story(10));
        const QVariant first = m_client->metadata().value(u"mpris:trackid"_s);
        // Only the elapsed time moves on, so this is still the same item. A new ID at each update
        // would make a client's SetPosition miss the current track.
        nowPlaying.setInfo(story(11));
        QCOMPARE(m_client->metadata().value(u"mpris:trackid"_s), first);

        NowPlaying::Info next = story(0);
        next.title = u"Forest at Night"_s;
        nowPlaying.setInfo(next);
        const QVariant second = m_client->metadata().value(u"mpris:trackid"_s);
        QVERIFY(second != first);
        QCOMPARE(m_client->metadata().value(u"xesam:title"_s), QVariant(u"Forest at Night"_s));
    }

    void writesTheArtworkOnlyWhenItChanges()
    {
        // A folder of its own, and the "images" folder inside it does not exist yet, so the
        // service has to create it.
        QTemporaryDir cache;
        NowPlaying nowPlaying;
        MprisService service(&nowPlaying, m_serviceBus, cache.filePath(u"images"_s));

        NowPlaying::Info info = story();
        info.artwork = filledImage(Qt::red);
        nowPlaying.setInfo(info);
        const QUrl firstUrl(m_client->metadata().value(u"mpris:artUrl"_s).toString());
        QVERIFY2(firstUrl.isLocalFile(), qPrintable(firstUrl.toString()));
        const QString firstFile = firstUrl.toLocalFile();
        QCOMPARE(QFileInfo(firstFile).absolutePath(), QDir(cache.filePath(u"images"_s)).absolutePath());
        // The pixels must be equal after reading them back, so the file has to hold the picture
        // without loss.
        QCOMPARE(QImage(firstFile).convertToFormat(QImage::Format_ARGB32), filledImage(Qt::red));

        // The same picture again (not even the same copy) leaves the file alone.
        QFile file(firstFile);
        // Opening for writing empties the file, and the marker takes the picture's place. If the
        // service wrote the picture again, the marker would be gone.
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("marker");
        file.close();
        info.elapsed = 101;
        // A second image with equal pixels but its own memory: the service must compare the
        // content, not whether the data is shared.
        info.artwork = filledImage(Qt::red);
        nowPlaying.setInfo(info);
        QCOMPARE(m_client->metadata().value(u"mpris:artUrl"_s).toString(), firstUrl.toString());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("marker"));
        file.close();

        // A new picture gets a new file and URL; the old file goes.
        info.artwork = filledImage(Qt::blue);
        nowPlaying.setInfo(info);
        const QUrl secondUrl(m_client->metadata().value(u"mpris:artUrl"_s).toString());
        // The URL has to change with the picture, since a client that remembers pictures by URL
        // would go on showing the old one.
        QVERIFY(secondUrl != firstUrl);
        QCOMPARE(
            QImage(secondUrl.toLocalFile()).convertToFormat(QImage::Format_ARGB32), filledImage(Qt::blue));
        QVERIFY(!QFile::exists(firstFile));

        // Removing the artwork takes away both the metadata entry and the last file.
        info.artwork.reset();
        nowPlaying.setInfo(info);
        QVERIFY(!m_client->metadata().contains(u"mpris:artUrl"_s));
        QVERIFY(!QFile::exists(secondUrl.toLocalFile()));
    }

    void announcesChangedProperties()
    {
        NowPlaying nowPlaying;
        // Set up before the service exists, so the commands are already enabled when it starts and
        // no capability shows up among the changes below.
        RemoteCommands remote(nowPlaying);
        MprisService service(&nowPlaying, m_serviceBus, {});

        nowPlaying.setInfo(story(100, 600, 0));
        QTRY_COMPARE(m_client->changes.size(), 1);
        // Both properties come in a single signal. The keys of a map are sorted, which is why
        // Metadata stands first.
        QCOMPARE(m_client->changes[0].keys(), (QStringList { u"Metadata"_s, u"PlaybackStatus"_s }));
        QCOMPARE(m_client->changes[0].value(u"PlaybackStatus"_s), QVariant(u"Paused"_s));
        QCOMPARE(m_client->changes[0].value(u"Metadata"_s).toMap().value(u"mpris:length"_s),
            QVariant(qlonglong(600'000'000)));

        // Position is read, not announced: the next signal is the rate change alone.
        nowPlaying.setInfo(story(100.5, 600, 0));
        // Half a second on from 100 reads as 100'500'000. Had this update sent a signal, the next
        // comparison would find it at index 1.
        QCOMPARE(m_client->property(playerInterface, u"Position"_s), QVariant(qlonglong(100'500'000)));
        nowPlaying.setInfo(story(100.5, 600, 1));
        QTRY_COMPARE(m_client->changes.size(), 2);
        // The whole map is compared: metadata that stayed the same must not be sent again.
        QCOMPARE(m_client->changes[1], (QVariantMap { { u"PlaybackStatus"_s, u"Playing"_s } }));

        nowPlaying.setEnabled(Command::SkipForward, false);
        QTRY_COMPARE(m_client->changes.size(), 3);
        // Switching a command off is announced as its capability, alone.
        QCOMPARE(m_client->changes[2], (QVariantMap { { u"CanGoNext"_s, false } }));

        nowPlaying.setInfo(std::nullopt);
        QTRY_COMPARE(m_client->changes.size(), 4);
        // Only the status is compared here, as the metadata changes along with it.
        QCOMPARE(m_client->changes[3].value(u"PlaybackStatus"_s), QVariant(u"Stopped"_s));
    }

    void dispatchesEachCommandOnce_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QVariantList>("arguments");
        QTest::addColumn<Command>("command");
        // The position the event must carry in seconds, or no number if it must carry none. The
        // "seeks" column lists the announced positions in microseconds.
        QTest::addColumn<double>("position");
        QTest::addColumn<QList<qlonglong>>("seeks");

        QTest::newRow("Play") << u"Play"_s << QVariantList() << Command::Play << notANumber
                              << QList<qlonglong>();
        QTest::newRow("Pause") << u"Pause"_s << QVariantList() << Command::Pause << notANumber
                               << QList<qlonglong>();
        QTest::newRow("PlayPause") << u"PlayPause"_s << QVariantList() << Command::TogglePlayPause
                                   << notANumber << QList<qlonglong>();
        // There is no command for stopping, so Stop arrives at the handler as Pause.
        QTest::newRow("Stop pauses") << u"Stop"_s << QVariantList() << Command::Pause << notANumber
                                     << QList<qlonglong>();
        // 100 plus the interval of 15 gives 115 seconds. The event itself carries no position; the
        // new one shows only in the announced seek.
        QTest::newRow("Next skips forward") << u"Next"_s << QVariantList() << Command::SkipForward
                                            << notANumber << QList<qlonglong> { 115'000'000 };
        QTest::newRow("Previous skips back") << u"Previous"_s << QVariantList() << Command::SkipBackward
                                             << notANumber << QList<qlonglong> { 85'000'000 };
        // Seek is relative: 100 plus 30.5 is dispatched as the absolute position 130.5.
        QTest::newRow("Seek forward")
            << u"Seek"_s << QVariantList { qlonglong(30'500'000) } << Command::ChangePlaybackPosition << 130.5
            << QList<qlonglong> { 130'500'000 };
        // 100 minus 250 would be -150; it is held at 0 and still carried out and announced.
        QTest::newRow("Seek before the start")
            << u"Seek"_s << QVariantList { qlonglong(-250'000'000) } << Command::ChangePlaybackPosition << 0.0
            << QList<qlonglong> { 0 };
        // Absolute, unlike Seek. The track ID that must come first is known only once the service
        // runs, so the test puts it in front.
        QTest::newRow("SetPosition") << u"SetPosition"_s << QVariantList { qlonglong(42'000'000) }
                                     << Command::ChangePlaybackPosition << 42.0
                                     << QList<qlonglong> { 42'000'000 };
    }

    void dispatchesEachCommandOnce()
    {
        QFETCH(QString, method);
        QFETCH(QVariantList, arguments);
        QFETCH(Command, command);
        QFETCH(double, position);
        QFETCH(QList<qlonglong>, seeks);

        NowPlaying nowPlaying;
        RemoteCommands remote(nowPlaying);
        MprisService service(&nowPlaying, m_serviceBus, {});
        // The handlers only take notes and never update this record, so an announced position is
        // worked out by the service from the 100 seconds here.
        nowPlaying.setInfo(story(100, 600, 1));
        if (method == u"SetPosition"_s)
            arguments.prepend(m_client->metadata().value(u"mpris:trackid"_s));

        const QDBusMessage reply = m_client->call(playerInterface, method, arguments);
        QCOMPARE(reply.type(), QDBusMessage::ReplyMessage);
        // One event although the handlers were installed three times.
        QCOMPARE(remote.events.size(), 1);
        QCOMPARE(remote.events[0].command, command);
        QCOMPARE(remote.events[0].position.has_value(), !std::isnan(position));
        if (!std::isnan(position))
            QCOMPARE(*remote.events[0].position, position);
        // An expected empty list would match at once, so the signals have to be in before the
        // comparison.
        m_client->sync();
        QTRY_COMPARE(m_client->seeks, seeks);
    }

    void skipsWithinTheStory_data()
    {
        QTest::addColumn<double>("elapsed");
        QTest::addColumn<double>("duration");
        QTest::addColumn<QString>("method");
        QTest::addColumn<qlonglong>("seek");

        // 10 minus 15 is held at 0, and 590 plus 15 is held at the length of 600.
        QTest::newRow("back from near the start") << 10.0 << 600.0 << u"Previous"_s << qlonglong(0);
        QTest::newRow("forward near the end") << 590.0 << 600.0 << u"Next"_s << qlonglong(600'000'000);
        // With no length known there is no upper limit, so 605 stands.
        QTest::newRow("forward, length unknown")
            << 590.0 << notANumber << u"Next"_s << qlonglong(605'000'000);
    }

    void skipsWithinTheStory()
    {
        QFETCH(double, elapsed);
        QFETCH(double, duration);
        QFETCH(QString, method);
        QFETCH(qlonglong, seek);

        NowPlaying nowPlaying;
        RemoteCommands remote(nowPlaying);
        MprisService service(&nowPlaying, m_serviceBus, {});
        nowPlaying.setInfo(story(elapsed, duration, 1));
        QCOMPARE(m_client->call(playerInterface, method).type(), QDBusMessage::ReplyMessage);
        QTRY_COMPARE(m_client->seeks, QList<qlonglong> { seek });
    }

    void ignoresPositionsOutsideTheTrack_data()
    {
        QTest::addColumn<bool>("present");
        QTest::addColumn<bool>("staleTrack");
        QTest::addColumn<QString>("method");
        QTest::addColumn<qlonglong>("microseconds");

        QTest::newRow("another track") << true << true << u"SetPosition"_s << qlonglong(10'000'000);
        QTest::newRow("negative") << true << false << u"SetPosition"_s << qlonglong(-1);
        // One microsecond more than the 600 seconds of the story.
        QTest::newRow("past the end") << true << false << u"SetPosition"_s << qlonglong(600'000'001);
        QTest::newRow("SetPosition, nothing loaded") << false << false << u"SetPosition"_s << qlonglong(0);
        QTest::newRow("Seek, nothing loaded") << false << false << u"Seek"_s << qlonglong(5'000'000);
    }

    void ignoresPositionsOutsideTheTrack()
    {
        QFETCH(bool, present);
        QFETCH(bool, staleTrack);
        QFETCH(QString, method);
        QFETCH(qlonglong, microseconds);

        NowPlaying nowPlaying;
        RemoteCommands remote(nowPlaying);
        MprisService service(&nowPlaying, m_serviceBus, {});
        if (present)
            nowPlaying.setInfo(story(100, 600, 1));
        QVariantList arguments { microseconds };
        if (method == u"SetPosition"_s) {
            QVariant track = m_client->metadata().value(u"mpris:trackid"_s);
            // Has the right form but is not the ID of the current track, as from a client that
            // missed a change of track.
            if (staleTrack)
                track = QVariant::fromValue(QDBusObjectPath(u"/org/velmo/track/999"_s));
            arguments.prepend(track);
        }

        // MPRIS wants such calls ignored, so the caller gets an ordinary reply, while neither the
        // handler nor the listeners hear of it.
        QCOMPARE(m_client->call(playerInterface, method, arguments).type(), QDBusMessage::ReplyMessage);
        QVERIFY(remote.events.isEmpty());
        // Without this a wrong signal could still be on its way when the list is found empty.
        m_client->sync();
        QVERIFY(m_client->seeks.isEmpty());
    }

    void refusesDisabledCommands_data()
    {
        QTest::addColumn<Command>("command");
        QTest::addColumn<bool>("handlerFails");
        QTest::addColumn<QString>("method");
        // The one flag that must read false in this row; it is empty where all of them stay true.
        QTest::addColumn<QString>("capability");

        QTest::newRow("Play") << Command::Play << false << u"Play"_s << u"CanPlay"_s;
        QTest::newRow("Pause") << Command::Pause << false << u"Pause"_s << u"CanPause"_s;
        // Stop is carried out as Pause, so it is refused together with it.
        QTest::newRow("Stop") << Command::Pause << false << u"Stop"_s << u"CanPause"_s;
        // No flag stands for the toggle alone: the flags stay true, yet the call is refused.
        QTest::newRow("PlayPause") << Command::TogglePlayPause << false << u"PlayPause"_s << QString();
        QTest::newRow("Next") << Command::SkipForward << false << u"Next"_s << u"CanGoNext"_s;
        QTest::newRow("Previous") << Command::SkipBackward << false << u"Previous"_s << u"CanGoPrevious"_s;
        QTest::newRow("Seek") << Command::ChangePlaybackPosition << false << u"Seek"_s << u"CanSeek"_s;
        QTest::newRow("SetPosition") << Command::ChangePlaybackPosition << false << u"SetPosition"_s
                                     << u"CanSeek"_s;
        // Here the command stays enabled and its handler reports the failure.
        QTest::newRow("handler fails") << Command::Play << true << u"Play"_s << QString();
    }

    void refusesDisabledCommands()
    {
        QFETCH(Command, command);
        QFETCH(bool, handlerFails);
        QFETCH(QString, method);
        QFETCH(QString, capability);

        NowPlaying nowPlaying;
        RemoteCommands remote(nowPlaying,
            handlerFails ? NowPlaying::CommandResult::CommandFailed : NowPlaying::CommandResult::Success);
        // Switched off before the service is built, so the flags must be right from the start and
        // not only after a change.
        if (!handlerFails)
            nowPlaying.setEnabled(command, false);
        MprisService service(&nowPlaying, m_serviceBus, {});
        nowPlaying.setInfo(story(100, 600, 1));

        for (const QString &flag : { u"CanPlay"_s, u"CanPause"_s, u"CanSeek"_s, u"CanGoNext"_s,
                 u"CanGoPrevious"_s, u"CanControl"_s }) {
            // True for each flag except the row's own. CanControl stays true, as the other
            // commands still work.
            QCOMPARE(m_client->property(playerInterface, flag), QVariant(flag != capability));
        }

        QVariantList arguments;
        // The arguments are valid in themselves, one second and the current track, so the refusal
        // can only come from the disabled command.
        if (method == u"Seek"_s)
            arguments = { qlonglong(1'000'000) };
        if (method == u"SetPosition"_s)
            arguments = { m_client->metadata().value(u"mpris:trackid"_s), qlonglong(1'000'000) };
        const QDBusMessage reply = m_client->call(playerInterface, method, arguments);
        QCOMPARE(reply.type(), QDBusMessage::ErrorMessage);
        QCOMPARE(reply.errorName(), u"org.freedesktop.DBus.Error.Failed"_s);
        // Both cases give the same error. The difference is that a failing handler has run once,
        // while a disabled command never reaches its handler.
        QCOMPARE(remote.events.size(), handlerFails ? 1 : 0);
        m_client->sync();
        // A refused Seek or SetPosition must not be announced as a new position.
        QVERIFY(m_client->seeks.isEmpty());
    }

    void offersNoControlWithoutCommands()
    {
        // No RemoteCommands here: a story is loaded, but nothing handles a command.
        NowPlaying nowPlaying;
        MprisService service(&nowPlaying, m_serviceBus, {});
        nowPlaying.setInfo(story());
        for (const QString &flag : { u"CanPlay"_s, u"CanPause"_s, u"CanSeek"_s, u"CanGoNext"_s,
                 u"CanGoPrevious"_s, u"CanControl"_s })
            QCOMPARE(m_client->property(playerInterface, flag), QVariant(false));
        QCOMPARE(m_client->call(playerInterface, u"PlayPause"_s).type(), QDBusMessage::ErrorMessage);
        // MPRIS: without control a new volume has no effect.
        m_client->call(propertiesInterface, u"Set"_s,
            { playerInterface, u"Volume"_s, QVariant::fromValue(QDBusVariant(0.3)) });
        // The 0.3 must show neither on the bus nor in the record behind it.
        QCOMPARE(m_client->property(playerInterface, u"Volume"_s), QVariant(1.0));
        QCOMPARE(nowPlaying.volume(), 1.0);
    }

    void worksWithoutABus()
    {
        QTemporaryDir folder;
        // The socket path lies in a new, empty folder, so nothing can be listening there and the
        // connection fails.
        const QDBusConnection nowhere
            = QDBusConnection::connectToBus(u"unix:path="_s + folder.filePath(u"no-bus"_s), u"nowhere"_s);
        QVERIFY(!nowhere.isConnected());

        // Has to come before the service is built, because the message is printed during
        // construction; the test also fails if it never appears.
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression(u"No session bus"_s));
        NowPlaying nowPlaying;
        RemoteCommands remote(nowPlaying);
        MprisService service(&nowPlaying, nowhere, folder.path());
        QVERIFY(service.registeredName().isEmpty());

        // The engine goes on as before.
        NowPlaying::Info info = story(5, 600, 1);
        // With artwork too, so a record with a picture is accepted without a bus as well.
        info.artwork = filledImage(Qt::green);
        nowPlaying.setInfo(info);
        // Asked from the object directly, since nobody can read it over a bus.
        QCOMPARE(service.playbackStatus(), u"Playing"_s);
        QCOMPARE(nowPlaying.dispatch({ Command::Pause, std::nullopt }), NowPlaying::CommandResult::Success);
        QCOMPARE(remote.events.size(), 1);
        // Qt keeps named connections until they are dropped by name, even one that failed to
        // connect.
        QDBusConnection::disconnectFromBus(u"nowhere"_s);
    }
};

QTEST_GUILESS_MAIN(TestMprisService)
#include "tst_mprisservice.moc"
