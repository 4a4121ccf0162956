#include "SleepPlayerSession.h"

#include "AudioCache.h"
#include "AudioPlayerManager.h"
#include "ListenBookkeeper.h"
#include "RecordingChoice.h"
#include "catalogue/AudioStory.h"
#include "catalogue/SubCategory.h"
#include "platform/images/ImageNetworkAccessManager.h"
#include "platform/network/ReplyLimits.h"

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
}

SleepPlayerSession::~SleepPlayerSession()
{
    disappear();
}

void SleepPlayerSession::setAudioManager(AudioPlayerManager *manager)
{
    if (m_audioManager == manager)
        return;
    m_audioManager = manager;
    emit inputsChanged();
}

void SleepPlayerSession::setAudioStory(AudioStory *story)
{
    if (m_audioStory == story)
        return;
    m_audioStory = story;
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
    const RecordingChoice choice = RecordingChoice::choose(*m_audioStory, m_selectedGenderVoice);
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
    setLoading(false, false);
    if (!m_audioManager)
        return;
    if (m_audioStory) {
        const QUrl image(m_audioStory->image(), QUrl::StrictMode);
        if (image.isValid() && AudioCache::isRemote(image)) {
            const SubCategory *category = m_audioStory->category();
            fetchArtwork(image, m_audioStory->title(), category ? category->title() : QString());
        }
    }
    m_audioManager->setupRemoteCommands();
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
    connect(reply, &QNetworkReply::finished, this, [reply, engine, title, artist] {
        reply->deleteLater();
        if (!ReplyLimits::failure(reply).isEmpty())
            return;
        // Whatever body came is tried as a picture; the status is not examined.
        const QImage artwork = QImage::fromData(reply->readAll());
        if (engine && !artwork.isNull())
            engine->updateNowPlayingInfo(title, artist, std::optional<QImage>(artwork));
    });
}

void SleepPlayerSession::disappear()
{
    if (!m_shown || m_left)
        return;
    m_shown = false;
    if (m_audioManager)
        m_audioManager->pause();
}

bool SleepPlayerSession::leave(const QJSValue &ratingPopupAction)
{
    std::function<void()> action;
    if (ratingPopupAction.isCallable()) {
        // The opener's engine may be gone half a second later.
        const QPointer<QQmlEngine> engine(qmlEngine(this));
        action = [engine, ratingPopupAction]() mutable {
            if (engine && ratingPopupAction.isCallable())
                ratingPopupAction.call();
        };
    }
    return leave(std::move(action));
}

bool SleepPlayerSession::leave(std::function<void()> ratingPopupAction)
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
        counted = ListenBookkeeper::countsAsListened(reached, completed);
        if (counted && m_bookkeeper && m_audioStory)
            m_bookkeeper->recordListen(m_audioStory->id(), std::move(ratingPopupAction));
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
