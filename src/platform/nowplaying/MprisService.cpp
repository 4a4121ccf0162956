/*
 * Shows a NowPlaying record on the session bus as an MPRIS player and carries the desktop's
 * commands back to it. Outwards, a change of the record runs update(), which rebuilds the
 * metadata, and publishChanges() announces only the properties that differ from the last ones.
 * Inwards, the adaptors call perform(), seek(), setPosition() or setVolume(), which all go through
 * dispatch(). While a command runs, m_dispatching makes seekReported() keep the engine's position
 * instead of emitting it, so a command emits seeked at most once as it returns. Without a bus name
 * nothing is announced.
 */
#include "platform/nowplaying/MprisService.h"

#include "platform/nowplaying/MprisPlayerAdaptor.h"
#include "platform/nowplaying/MprisRootAdaptor.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QLoggingCategory>
#include <algorithm>
#include <cmath>

Q_LOGGING_CATEGORY(lcNowPlaying, "velmo.nowplaying")

using namespace Qt::StringLiterals;

const QString MprisService::serviceName = u"org.mpris.MediaPlayer2.velmo"_s;
const QString MprisService::objectPath = u"/org/mpris/MediaPlayer2"_s;

namespace {
const QString playerInterface = u"org.mpris.MediaPlayer2.Player"_s;

// MPRIS counts in microseconds: 1.5 s gives 1500000. llround() has no defined result for NaN or
// infinity, so these give 0.
qlonglong toMicroseconds(double seconds)
{
    return std::isfinite(seconds) ? std::llround(seconds * 1e6) : 0;
}

// NaN, infinity and negative values mean no known length: nothing is limited to it and
// mpris:length is left out. Zero counts as known.
bool isKnownLength(double seconds)
{
    return std::isfinite(seconds) && seconds >= 0;
}
} // namespace

MprisService::MprisService(
    NowPlaying *nowPlaying, QDBusConnection connection, QString artworkFolder, QObject *parent)
    : QObject(parent)
    , m_nowPlaying(nowPlaying)
    , m_connection(std::move(connection))
    , m_artwork(std::move(artworkFolder))
{
    // The adaptors are exported as children of this object.
    new MprisRootAdaptor(this);
    new MprisPlayerAdaptor(this);

    connect(nowPlaying, &NowPlaying::infoChanged, this, &MprisService::update);
    connect(nowPlaying, &NowPlaying::commandsChanged, this, &MprisService::publishChanges);
    connect(nowPlaying, &NowPlaying::volumeChanged, this, &MprisService::publishChanges);
    connect(nowPlaying, &NowPlaying::seeked, this, &MprisService::seekReported);
    // Fills the metadata and m_published before the object can be reached. Nothing is sent yet, as
    // no name is registered.
    update();

    if (!m_connection.isConnected()) {
        qCDebug(lcNowPlaying) << "No session bus: media controls are not offered"
                              << m_connection.lastError().message();
        return;
    }
    // The object first, so that a client that sees the name can read it at once.
    m_objectRegistered = m_connection.registerObject(objectPath, this, QDBusConnection::ExportAdaptors);
    if (!m_objectRegistered) {
        qCDebug(lcNowPlaying) << "Could not register" << objectPath << "on the session bus";
        return;
    }
    // Beside another running instance MPRIS asks for a unique suffix.
    const QString instanceName
        = serviceName + u".instance"_s + QString::number(QCoreApplication::applicationPid());
    // With process id 4242 the second choice is org.mpris.MediaPlayer2.velmo.instance4242; the
    // loop stops at the first name the bus grants.
    for (const QString &name : { serviceName, instanceName }) {
        if (m_connection.registerService(name)) {
            m_registeredName = name;
            break;
        }
    }
    if (m_registeredName.isEmpty())
        qCDebug(lcNowPlaying) << "Could not take the name" << serviceName
                              << m_connection.lastError().message();
}

// The name goes first, so no client can find it with the object already gone.
MprisService::~MprisService()
{
    if (!m_registeredName.isEmpty())
        m_connection.unregisterService(m_registeredName);
    if (m_objectRegistered)
        m_connection.unregisterObject(objectPath);
}

QString MprisService::playbackStatus() const
{
    if (!m_nowPlaying || !m_nowPlaying->info())
        return u"Stopped"_s;
    return m_nowPlaying->info()->rate > 0 ? u"Playing"_s : u"Paused"_s;
}

qlonglong MprisService::position() const
{
    if (!m_nowPlaying || !m_nowPlaying->info())
        return 0;
    return toMicroseconds(m_nowPlaying->info()->elapsed);
}

double MprisService::rate() const
{
    // A paused record has rate 0; MPRIS shows pausing in PlaybackStatus and keeps
    // the speed, which is normal speed here.
    if (m_nowPlaying && m_nowPlaying->info() && m_nowPlaying->info()->rate > 0)
        return m_nowPlaying->info()->rate;
    return 1.0;
}

double MprisService::volume() const
{
    return m_nowPlaying ? m_nowPlaying->volume() : 1.0;
}

bool MprisService::isEnabled(NowPlaying::Command command) const
{
    return m_nowPlaying && m_nowPlaying->isEnabled(command);
}

// One enabled command is enough. Volume is not among them, so a player that takes only volume
// changes reports no control.
bool MprisService::canControl() const
{
    using enum NowPlaying::Command;
    return std::ranges::any_of(std::initializer_list<NowPlaying::Command> { Play, Pause, TogglePlayPause,
                                   SkipBackward, SkipForward, ChangePlaybackPosition },
        [this](NowPlaying::Command command) { return isEnabled(command); });
}

MprisService::Outcome MprisService::perform(NowPlaying::Command command)
{
    if (!m_nowPlaying)
        return Outcome::Failed;
    // Read before the handler runs: it may rewrite the record.
    const std::optional<NowPlaying::Info> before = m_nowPlaying->info();
    if (dispatch({ command, std::nullopt, std::nullopt }) != NowPlaying::CommandResult::Success)
        return Outcome::Failed;
    // Where the engine says it went is where the player goes.
    if (m_reportedSeek) {
        emit seeked(toMicroseconds(*m_reportedSeek));
        return Outcome::Done;
    }

    // A skip moves the position by the interval the engine announced.
    const bool forward = command == NowPlaying::Command::SkipForward;
    // The fallback when the engine reported no position. It starts from the earlier record, since
    // the current one may already include the skip.
    if ((forward || command == NowPlaying::Command::SkipBackward) && before) {
        const QList<double> intervals = m_nowPlaying->preferredIntervals(command);
        if (!intervals.isEmpty()) {
            // Skipping back 15 s from 10 s gives -5 and so 0; forward 15 s from 95 s in a 100 s
            // story gives 110 and so 100.
            double target
                = std::max(0.0, before->elapsed + (forward ? intervals.first() : -intervals.first()));
            if (isKnownLength(before->duration))
                target = std::min(target, before->duration);
            emit seeked(toMicroseconds(target));
        }
    }
    return Outcome::Done;
}

MprisService::Outcome MprisService::seek(qlonglong offsetMicroseconds)
{
    if (!m_nowPlaying)
        return Outcome::Failed;
    if (!m_nowPlaying->info())
        return Outcome::Ignored;
    return changePosition(std::max(0.0, m_nowPlaying->info()->elapsed + double(offsetMicroseconds) / 1e6));
}

MprisService::Outcome MprisService::setPosition(
    const QDBusObjectPath &trackId, qlonglong positionMicroseconds)
{
    if (!m_nowPlaying)
        return Outcome::Failed;
    const std::optional<NowPlaying::Info> &info = m_nowPlaying->info();
    // MPRIS: a request for another track is stale, and positions outside the track
    // are ignored.
    if (!info || trackId != this->trackId() || positionMicroseconds < 0)
        return Outcome::Ignored;
    // Compared with the same rounded value that mpris:length announces, so a request for exactly
    // the end passes: for 100 s, 100000000 is accepted and 100000001 ignored.
    if (isKnownLength(info->duration) && positionMicroseconds > toMicroseconds(info->duration))
        return Outcome::Ignored;
    return changePosition(double(positionMicroseconds) / 1e6);
}

void MprisService::replyWithError(QDBusError::ErrorType type, const QString &message) const
{
    // A call from inside the program has no D-Bus message to reply to. The adaptors send their
    // errors through here because Qt sets the call context on the exported object, not on its
    // adaptors.
    if (calledFromDBus())
        sendErrorReply(type, message);
}

// NaN is tested first because clamp() would pass it through; 1.5 becomes 1.0 and -0.2 becomes 0.0.
MprisService::Outcome MprisService::setVolume(double volume)
{
    if (!m_nowPlaying)
        return Outcome::Failed;
    // MPRIS: below zero means silent; the player has no gain above full.
    volume = std::isnan(volume) ? 1.0 : std::clamp(volume, 0.0, 1.0);
    const NowPlaying::Event event { NowPlaying::Command::ChangeVolume, std::nullopt, volume };
    if (dispatch(event) != NowPlaying::CommandResult::Success)
        return Outcome::Failed;
    return Outcome::Done;
}

void MprisService::raise()
{
    emit raiseRequested();
}

// The shared end of seek() and setPosition(). A position the engine reports wins over the
// requested one: if it lands on 29.5 s for a request of 30 s, 29.5 s is announced.
MprisService::Outcome MprisService::changePosition(double seconds)
{
    const NowPlaying::Event event { NowPlaying::Command::ChangePlaybackPosition, seconds, std::nullopt };
    if (dispatch(event) != NowPlaying::CommandResult::Success)
        return Outcome::Failed;
    emit seeked(toMicroseconds(m_reportedSeek.value_or(seconds)));
    return Outcome::Done;
}

// The callers have checked m_nowPlaying. The old report is cleared first, so that after the call
// m_reportedSeek belongs to this command or is empty.
NowPlaying::CommandResult MprisService::dispatch(const NowPlaying::Event &event)
{
    m_reportedSeek.reset();
    m_dispatching = true;
    const NowPlaying::CommandResult result = m_nowPlaying->dispatch(event);
    m_dispatching = false;
    return result;
}

void MprisService::seekReported(double seconds)
{
    // A seek the desktop asked for is answered once, when its command returns.
    if (m_dispatching)
        m_reportedSeek = seconds;
    else
        emit seeked(toMicroseconds(seconds));
}

QDBusObjectPath MprisService::trackId() const
{
    if (!m_track)
        return QDBusObjectPath(u"/org/mpris/MediaPlayer2/TrackList/NoTrack"_s);
    // Paths under /org/mpris are reserved for MPRIS itself.
    return QDBusObjectPath(u"/org/velmo/track/"_s + QString::number(m_trackNumber));
}

void MprisService::update()
{
    const std::optional<NowPlaying::Info> &info = m_nowPlaying->info();
    if (!info) {
        // Forgetting the track gives the next record a new number, even with the same title and
        // artist.
        m_track.reset();
        m_artwork.urlFor(std::nullopt);
        m_metadata = { { u"mpris:trackid"_s, QVariant::fromValue(trackId()) } };
        publishChanges();
        return;
    }

    // The record is rewritten for every position update; a new title or artist is a
    // new item.
    std::pair<QString, QString> track { info->title, info->artist };
    // Has to come before the metadata is built, since trackId() reads the number. A new title
    // takes it from, say, 4 to 5; a position update leaves it.
    if (m_track != track) {
        m_track = std::move(track);
        ++m_trackNumber;
    }
    QVariantMap metadata {
        { u"mpris:trackid"_s, QVariant::fromValue(trackId()) },
        { u"xesam:title"_s, info->title },
    };
    if (!info->artist.isEmpty())
        metadata.insert(u"xesam:artist"_s, QStringList { info->artist });
    if (isKnownLength(info->duration))
        metadata.insert(u"mpris:length"_s, toMicroseconds(info->duration));
    // The URL is left out rather than sent empty when there is no artwork or its file cannot be
    // written.
    if (const QString artUrl = m_artwork.urlFor(info->artwork); !artUrl.isEmpty())
        metadata.insert(u"mpris:artUrl"_s, artUrl);
    m_metadata = std::move(metadata);
    publishChanges();
}

// The keys are the adaptor's property names, and the values have to match what it returns, or
// clients would see one thing in the signal and another on a read.
QVariantMap MprisService::playerProperties() const
{
    using enum NowPlaying::Command;
    // Position is not announced: clients ask for it and follow Rate and Seeked.
    return {
        { u"PlaybackStatus"_s, playbackStatus() },
        { u"Metadata"_s, m_metadata },
        { u"Rate"_s, rate() },
        { u"Volume"_s, volume() },
        { u"CanPlay"_s, isEnabled(Play) },
        { u"CanPause"_s, isEnabled(Pause) },
        { u"CanSeek"_s, isEnabled(ChangePlaybackPosition) },
        { u"CanGoNext"_s, isEnabled(SkipForward) },
        { u"CanGoPrevious"_s, isEnabled(SkipBackward) },
        { u"CanControl"_s, canControl() },
    };
}

void MprisService::publishChanges()
{
    const QVariantMap current = playerProperties();
    QVariantMap changed;
    for (auto it = current.cbegin(); it != current.cend(); ++it) {
        if (m_published.value(it.key()) != it.value())
            changed.insert(it.key(), it.value());
    }
    // Stored even when nothing can be sent; a client that appears later reads the properties
    // itself.
    m_published = current;
    if (changed.isEmpty() || m_registeredName.isEmpty())
        return;
    QDBusMessage signal = QDBusMessage::createSignal(
        objectPath, u"org.freedesktop.DBus.Properties"_s, u"PropertiesChanged"_s);
    // The last list, for properties named without a value, stays empty because every changed value
    // is sent along.
    signal << playerInterface << changed << QStringList();
    m_connection.send(signal);
}
