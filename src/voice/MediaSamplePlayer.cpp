#include "voice/MediaSamplePlayer.h"

#include "platform/console/Console.h"

#include <QUrl>

MediaSamplePlayer::MediaSamplePlayer(std::unique_ptr<QFile> file)
    : m_file(std::move(file))
{
    m_player.setAudioOutput(&m_output);
    // A file that looked like audio but cannot be decoded fails only once the
    // media backend has read it; it is reported like a file that cannot be read.
    QObject::connect(
        &m_player, &QMediaPlayer::errorOccurred, &m_player, [](QMediaPlayer::Error, const QString &reason) {
            Console::line(QStringLiteral("Error loading audio files: ") + reason);
        });
    const QString path = m_file->fileName();
    if (path.startsWith(u':'))
        m_player.setSourceDevice(m_file.get(), QUrl(QStringLiteral("qrc") + path));
    else
        m_player.setSource(QUrl::fromLocalFile(path));
}

MediaSamplePlayer::~MediaSamplePlayer()
{
    // The media backend tears its decoder down while the player still exists: left
    // to the player's own destructor, a decoder's pad removal can call back into a
    // half-destroyed player and crash.
    m_player.stop();
    m_player.setSource(QUrl());
}

bool MediaSamplePlayer::isPlaying() const
{
    return m_player.playbackState() == QMediaPlayer::PlayingState;
}

void MediaSamplePlayer::play()
{
    m_player.play();
}

void MediaSamplePlayer::pause()
{
    m_player.pause();
}

void MediaSamplePlayer::stop()
{
    m_player.stop();
}

qint64 MediaSamplePlayer::position() const
{
    return m_player.position();
}

void MediaSamplePlayer::setPosition(qint64 milliseconds)
{
    m_player.setPosition(milliseconds);
}
