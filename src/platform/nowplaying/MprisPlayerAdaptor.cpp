/*
 * Passes the player interface's calls on to MprisService and turns their outcomes into D-Bus
 * replies. The playback methods send a command or a position and give the outcome to answer(),
 * while the Can properties ask whether the matching command is enabled. No playback state is held
 * here, so each read shows what the service says at that moment.
 */
#include "platform/nowplaying/MprisPlayerAdaptor.h"

using namespace Qt::StringLiterals;
using Command = NowPlaying::Command;

MprisPlayerAdaptor::MprisPlayerAdaptor(MprisService *service)
    : QDBusAbstractAdaptor(service)
    , m_service(service)
{
    // Sent on as this adaptor's own signal, since Qt exports it under the adaptor's interface.
    connect(service, &MprisService::seeked, this, &MprisPlayerAdaptor::Seeked);
}

bool MprisPlayerAdaptor::canGoNext() const
{
    return m_service->isEnabled(Command::SkipForward);
}

bool MprisPlayerAdaptor::canGoPrevious() const
{
    return m_service->isEnabled(Command::SkipBackward);
}

bool MprisPlayerAdaptor::canPlay() const
{
    return m_service->isEnabled(Command::Play);
}

bool MprisPlayerAdaptor::canPause() const
{
    return m_service->isEnabled(Command::Pause);
}

// Seek() and SetPosition() both end in this command.
bool MprisPlayerAdaptor::canSeek() const
{
    return m_service->isEnabled(Command::ChangePlaybackPosition);
}

// The outcome is dropped, so a refused volume raises no error.
void MprisPlayerAdaptor::setVolume(double volume)
{
    // MPRIS: without control the request has no effect.
    m_service->setVolume(volume);
}

void MprisPlayerAdaptor::Next()
{
    answer(m_service->perform(Command::SkipForward));
}

void MprisPlayerAdaptor::Previous()
{
    answer(m_service->perform(Command::SkipBackward));
}

void MprisPlayerAdaptor::Pause()
{
    answer(m_service->perform(Command::Pause));
}

void MprisPlayerAdaptor::PlayPause()
{
    answer(m_service->perform(Command::TogglePlayPause));
}

void MprisPlayerAdaptor::Stop()
{
    // Stopping would forget the story; the lock screen's stop is a pause.
    answer(m_service->perform(Command::Pause));
}

void MprisPlayerAdaptor::Play()
{
    answer(m_service->perform(Command::Play));
}

void MprisPlayerAdaptor::Seek(qlonglong Offset)
{
    answer(m_service->seek(Offset));
}

void MprisPlayerAdaptor::SetPosition(const QDBusObjectPath &TrackId, qlonglong Position)
{
    answer(m_service->setPosition(TrackId, Position));
}

void MprisPlayerAdaptor::OpenUri(const QString &Uri)
{
    Q_UNUSED(Uri)
    m_service->replyWithError(QDBusError::NotSupported, u"Velmo opens no URIs"_s);
}

void MprisPlayerAdaptor::answer(MprisService::Outcome outcome)
{
    // Done and Ignored both leave Qt's normal empty reply.
    if (outcome == MprisService::Outcome::Failed)
        m_service->replyWithError(QDBusError::Failed, u"The player refused the command"_s);
}
