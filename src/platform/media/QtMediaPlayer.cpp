#include "platform/media/QtMediaPlayer.h"

#include <QAudioOutput>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QTimer>
#include <algorithm>
#include <cmath>

Q_LOGGING_CATEGORY(lcMedia, "velmo.media")

using namespace Qt::StringLiterals;

namespace {
constexpr qint64 tickInterval = 500; // milliseconds
}

QtMediaPlayer::QtMediaPlayer(QObject *parent)
    : MediaPlayer(parent)
    , m_player(new QMediaPlayer(this))
    , m_output(new QAudioOutput(this))
{
    m_player->setAudioOutput(m_output);
    connect(m_player, &QMediaPlayer::mediaStatusChanged, this, &QtMediaPlayer::onMediaStatusChanged);
    connect(m_player, &QMediaPlayer::errorOccurred, this, &QtMediaPlayer::onError);
    connect(m_player, &QMediaPlayer::positionChanged, this, &QtMediaPlayer::onPositionChanged);
}

QtMediaPlayer::~QtMediaPlayer()
{
    // Silence at once: the pipeline may otherwise play on while it is torn down.
    m_player->disconnect(this);
    m_player->stop();
    // And the decoder goes while the player is whole: torn down from the player's
    // own destructor, its pad removal can call back into a half-destroyed player.
    m_player->setSource(QUrl());
}

std::unique_ptr<MediaPlayer> QtMediaPlayer::create()
{
    return std::make_unique<QtMediaPlayer>();
}

void QtMediaPlayer::load(const QUrl &url, LoadCallback callback)
{
    m_answer = std::move(callback);
    const QString scheme = url.scheme().toLower();
    if (url.isLocalFile()) {
        // A file that cannot be read is a failure to load; one that can be read but
        // not decoded is not playable.
        const QFileInfo file(url.toLocalFile());
        if (!file.isFile() || !file.isReadable()) {
            QTimer::singleShot(0, this, [this, path = file.filePath()] {
                answer(LoadResult::Failed, u"The file %1 cannot be read."_s.arg(path));
            });
            return;
        }
        m_resourceRead = true;
    } else if (scheme != u"http" && scheme != u"https") {
        QTimer::singleShot(0, this, [this, scheme] {
            answer(LoadResult::Failed, u"The URL scheme \"%1\" is not supported."_s.arg(scheme));
        });
        return;
    }
    m_player->setSource(url);
}

void QtMediaPlayer::answer(LoadResult result, const QString &error)
{
    if (LoadCallback callback = std::exchange(m_answer, {}))
        callback(result, error);
}

void QtMediaPlayer::onMediaStatusChanged(QMediaPlayer::MediaStatus status)
{
    switch (status) {
    case QMediaPlayer::LoadedMedia:
        answer(LoadResult::Playable);
        break;
    case QMediaPlayer::BufferingMedia:
    case QMediaPlayer::BufferedMedia:
        // A stream delivers bytes before the player has decided what they are.
        m_resourceRead = true;
        if (m_player->hasAudio())
            answer(LoadResult::Playable);
        break;
    case QMediaPlayer::InvalidMedia:
        answer(m_resourceRead ? LoadResult::NotPlayable : LoadResult::Failed, m_player->errorString());
        break;
    case QMediaPlayer::EndOfMedia:
        m_startTickPending = false;
        emit tick(currentTime());
        emit didPlayToEnd();
        break;
    default:
        break;
    }
}

void QtMediaPlayer::onError(QMediaPlayer::Error error, const QString &errorString)
{
    if (m_answer) {
        answer(m_resourceRead ? LoadResult::NotPlayable : LoadResult::Failed, errorString);
        return;
    }
    qCDebug(lcMedia) << "playback error" << error << errorString;
}

void QtMediaPlayer::onPositionChanged(qint64 milliseconds)
{
    if (m_applyingSeek || m_player->playbackState() != QMediaPlayer::PlayingState)
        return;
    // The end has a tick of its own, after the player has settled there.
    const qint64 length = m_player->duration();
    if (length > 0 && milliseconds >= length)
        return;
    if (m_startTickPending) {
        m_startTickPending = false;
        m_nextTickDue = milliseconds + tickInterval;
    } else if (milliseconds >= m_nextTickDue) {
        while (m_nextTickDue <= milliseconds)
            m_nextTickDue += tickInterval;
    } else {
        return;
    }
    emit tick(double(milliseconds) / 1000.0);
}

void QtMediaPlayer::play()
{
    // At its end the item stands there until a seek moves it; QMediaPlayer would
    // start again from the beginning.
    if (atEnd() || m_player->playbackState() == QMediaPlayer::PlayingState)
        return;
    m_startTickPending = true;
    m_player->play();
}

void QtMediaPlayer::pause()
{
    // Pausing QMediaPlayer at its end rewinds it to the beginning.
    if (atEnd())
        return;
    m_startTickPending = false;
    m_player->pause();
}

double QtMediaPlayer::currentTime() const
{
    if (m_pendingSeek)
        return double(m_positionBeforeSeek) / 1000.0;
    if (atEnd())
        return double(m_player->duration()) / 1000.0;
    return double(m_player->position()) / 1000.0;
}

MediaTime QtMediaPlayer::duration() const
{
    const qint64 length = m_player->duration();
    if (length <= 0)
        return MediaTime::indefinite();
    return { length, 1000, MediaTime::Valid, 0 };
}

void QtMediaPlayer::seek(double seconds, std::function<void()> completion)
{
    if (!m_pendingSeek) {
        m_positionBeforeSeek = qint64(std::llround(currentTime() * 1000.0));
        QTimer::singleShot(0, this, &QtMediaPlayer::applySeek);
    } else if (m_pendingSeek->completion) {
        // A later seek supersedes an earlier one; the earlier completion still runs,
        // as the platform reports an interrupted seek as finished.
        QTimer::singleShot(0, this, std::move(m_pendingSeek->completion));
    }
    const double milliseconds = std::isfinite(seconds) ? seconds * 1000.0 : 0.0;
    m_pendingSeek = PendingSeek { qint64(std::max(0.0, milliseconds)), std::move(completion) };
}

void QtMediaPlayer::applySeek()
{
    PendingSeek seek = *std::exchange(m_pendingSeek, std::nullopt);
    // GStreamer fails the stream for a target past the end.
    const qint64 length = m_player->duration();
    qint64 target = length > 0 ? std::min(seek.target, length) : seek.target;
    m_applyingSeek = true;
    m_player->setPosition(target);
    m_applyingSeek = false;
    if (m_player->playbackState() == QMediaPlayer::PlayingState)
        m_nextTickDue = target + tickInterval;
    if (!atEnd())
        emit tick(double(target) / 1000.0);
    if (seek.completion)
        seek.completion();
}

void QtMediaPlayer::setVolume(double volume)
{
    m_output->setVolume(float(std::clamp(volume, 0.0, 1.0)));
}

double QtMediaPlayer::volume() const
{
    return m_output->volume();
}
