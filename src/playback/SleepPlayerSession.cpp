#include "playback/SleepPlayerSession.h"

#include "catalogue/AudioStory.h"
#include "catalogue/SubCategory.h"
#include "platform/images/ImageNetworkAccessManager.h"
#include "platform/network/ReplyLimits.h"
#include "platform/store/ObjectContext.h"
#include "playback/AudioCache.h"
#include "playback/AudioPlayerManager.h"
#include "playback/ListenBookkeeper.h"
#include "playback/RecordingChoice.h"
#include "playback/ResumePositions.h"
#include "voice/SelectedGenderVoice.h"

#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {
// The artwork request gives up like the catalogue request does.
constexpr int artworkTimeoutMilliseconds = 60'000;
} // namespace

SleepPlayerSession::SleepPlayerSession(QObject *parent)
    : QObject(parent)
{
    m_startOver.setSingleShot(true);
    m_startOver.setInterval(startOverMilliseconds);
    connect(&m_startOver, &QTimer::timeout, this, &SleepPlayerSession::stateChanged);
}

SleepPlayerSession::~SleepPlayerSession()
{
    disappear();
    if (m_audioStory && m_audioStory->context())
        m_audioStory->context()->unretain(m_audioStory);
}

void SleepPlayerSession::setAudioManager(AudioPlayerManager *manager)
{
    if (m_audioManager == manager)
        return;
    if (m_audioManager)
        disconnect(m_audioManager.data(), nullptr, this, nullptr);
    m_audioManager = manager;
    if (m_audioManager) {
        connect(m_audioManager, &AudioPlayerManager::isPlayingChanged, this, [this] {
            // Played on: the place the sleep timer kept is behind the listener.
            if (m_audioManager->isPlaying())
                m_pinnedPosition.reset();
        });
    }
    emit inputsChanged();
}

void SleepPlayerSession::setResumePositions(ResumePositions *positions)
{
    if (m_resumePositions == positions)
        return;
    m_resumePositions = positions;
    emit inputsChanged();
}

void SleepPlayerSession::setAudioStory(AudioStory *story)
{
    if (m_audioStory == story)
        return;
    // The item stays readable while it is played, even when a new catalogue
    // replaces its own: its listen and its position are still to be kept.
    if (m_audioStory && m_audioStory->context())
        m_audioStory->context()->unretain(m_audioStory);
    m_audioStory = story;
    if (story && story->context())
        story->context()->retain(story);
    emit inputsChanged();
}

void SleepPlayerSession::setBookkeeper(ListenBookkeeper *bookkeeper)
{
    if (m_bookkeeper == bookkeeper)
        return;
    m_bookkeeper = bookkeeper;
    emit inputsChanged();
}

void SleepPlayerSession::setSelectedGenderVoice(const QString &voice)
{
    if (m_selectedGenderVoice == voice)
        return;
    m_selectedGenderVoice = voice;
    emit inputsChanged();
}

void SleepPlayerSession::setIsLock(bool locked)
{
    if (m_isLock == locked)
        return;
    m_isLock = locked;
    emit stateChanged();
}

void SleepPlayerSession::setLoading(bool loading, bool failed)
{
    if (m_isAudioLoading == loading && m_loadFailed == failed)
        return;
    m_isAudioLoading = loading;
    m_loadFailed = failed;
    emit stateChanged();
}

void SleepPlayerSession::appear()
{
    if (m_shown || m_left)
        return;
    m_shown = true;
    setLoading(true, false);
    if (!m_audioStory) {
        setLoading(false, true);
        return;
    }
    const RecordingChoice choice = RecordingChoice::choose(
        *m_audioStory, SelectedGenderVoice::narratorGender(m_selectedGenderVoice) == Gender::female);
    if (m_displayedDuration != choice.length) {
        m_displayedDuration = choice.length;
        emit stateChanged();
    }
    if (!choice.url) {
        setLoading(false, true);
        return;
    }
    const QString url = *choice.url;
    QTimer::singleShot(loadDelayMilliseconds, this, [this, url] {
        if (!m_audioManager) {
            setLoading(false, true);
            return;
        }
        const QPointer<SleepPlayerSession> self(this);
        const QPointer<AudioPlayerManager> engine(m_audioManager);
        m_audioManager->loadAudio(
            url, std::nullopt,
            [self, engine] {
                if (self && self->m_shown) {
                    self->loadCompleted();
                } else if (engine) {
                    // The screen went away while the item loaded: it must not start
                    // playing behind the listener's back.
                    engine->pause();
                }
            },
            [self] {
                if (self)
                    self->loadFailedToStart();
            });
        // The engine reports playing from the start, so the pause icon shows while loading.
        m_audioManager->play();
    });
}

void SleepPlayerSession::loadCompleted()
{
    m_loaded = true;
    setLoading(false, false);
    if (!m_audioManager)
        return;
    if (m_audioStory) {
        // System controls show the item at once; the picture follows if it comes.
        const SubCategory *category = m_audioStory->category();
        const QString title = m_audioStory->title();
        const QString artist = category ? category->title() : QString();
        m_audioManager->updateNowPlayingInfo(title, artist, std::nullopt);
        const QUrl image(m_audioStory->image(), QUrl::StrictMode);
        if (image.isValid() && AudioCache::isRemote(image))
            fetchArtwork(image, title, artist);

        const double resumeAt = m_resumePositions ? m_resumePositions->positionFor(m_audioStory->id()) : 0;
        if (resumeAt > 0) {
            m_audioManager->jumpTo(resumeAt);
            m_startOver.start();
            emit stateChanged();
        }
    }
    m_audioManager->setupRemoteCommands();
}

void SleepPlayerSession::startOver()
{
    if (!m_audioManager || !m_loaded || m_left)
        return;
    m_audioManager->jumpTo(0);
    if (m_resumePositions && m_audioStory)
        m_resumePositions->forget(m_audioStory->id());
    m_startOver.stop();
    emit stateChanged();
}

void SleepPlayerSession::rememberPosition(double seconds)
{
    if (!m_loaded || m_left || !std::isfinite(seconds))
        return;
    m_pinnedPosition = seconds;
    if (m_resumePositions && m_audioStory)
        m_resumePositions->remember(m_audioStory->id(), seconds);
}

void SleepPlayerSession::storePosition(double reached, bool completed)
{
    // Only a position of this opening's own item: an earlier item's player may
    // still stand in the engine when this one failed to load.
    if (!m_loaded || !m_resumePositions || !m_audioStory)
        return;
    if (completed) {
        m_resumePositions->forget(m_audioStory->id());
        return;
    }
    const double position = m_pinnedPosition.value_or(reached);
    if (std::isfinite(position))
        m_resumePositions->remember(m_audioStory->id(), position);
}

void SleepPlayerSession::loadFailedToStart()
{
    // Nothing of this item plays; `play()` at the start must not leave the icon at
    // pause or an earlier item running.
    setLoading(false, true);
    if (m_audioManager)
        m_audioManager->pause();
}

void SleepPlayerSession::fetchArtwork(const QUrl &image, const QString &title, const QString &artist)
{
    if (!m_network)
        m_network = new QNetworkAccessManager(this);
    QNetworkRequest request(image);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setTransferTimeout(artworkTimeoutMilliseconds);
    QNetworkReply *reply = m_network->get(request);
    ReplyLimits::apply(reply, { ImageNetworkAccessManager::maxArtworkBytes, {} });
    const QPointer<AudioPlayerManager> engine(m_audioManager);
    connect(reply, &QNetworkReply::finished, this, [this, reply, engine, title, artist] {
        reply->deleteLater();
        if (!ReplyLimits::failure(reply).isEmpty())
            return;
        // Whatever body came is tried as a picture; the status is not examined. A
        // picture that comes after the listener left belongs to no item.
        const QImage artwork = QImage::fromData(reply->readAll());
        if (engine && !artwork.isNull() && !m_left)
            engine->updateNowPlayingInfo(title, artist, std::optional<QImage>(artwork));
    });
}

void SleepPlayerSession::disappear()
{
    if (!m_shown || m_left)
        return;
    m_shown = false;
    if (m_audioManager) {
        m_audioManager->pause();
        // Hidden, or the application quits with the player open.
        storePosition(m_audioManager->playerCurrentTime(), m_audioManager->isCompleted());
    }
}

bool SleepPlayerSession::leave(bool asksForRating)
{
    if (!backEnabled() || m_left)
        return false;
    m_left = true;
    bool counted = false;
    if (m_audioManager) {
        // Where the listener got to, read before the rewind is requested: what the
        // platform reports while a seek to 0 is under way is not that position.
        const double reached = m_audioManager->playerCurrentTime();
        const bool completed = m_audioManager->isCompleted();
        m_audioManager->stop(true);
        storePosition(reached, completed);
        counted = ListenBookkeeper::countsAsListened(reached, completed);
        if (counted && m_bookkeeper && m_audioStory)
            m_bookkeeper->recordListen(m_audioStory->id(), asksForRating);
        m_audioManager->clearPlayer();
    }
    return counted;
}

QString SleepPlayerSession::elapsedText(double seconds)
{
    if (!std::isfinite(seconds) || seconds < 0)
        seconds = 0;
    const qint64 whole = qint64(seconds);
    return u"%1:%2"_s.arg(whole / 60, 2, 10, QChar(u'0')).arg(whole % 60, 2, 10, QChar(u'0'));
}
