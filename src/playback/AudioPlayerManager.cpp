/*
 * Runs one media player at a time and publishes its state to listeners and to the system's media
 * controls. loadAudio() plays the cached file, or streams while a copy is downloaded;
 * preparePlayer() loads a candidate, and replacePlayer() installs it if it is playable. From then
 * on the player's ticks drive progress and duration, the setters signal only real changes, and
 * seeks go through requestSeek(), which numbers them so that a late landing is recognised.
 * syncNowPlaying() keeps the rate, position and length shown by the system in step once
 * updateNowPlayingInfo() has published a title.
 */
#include "playback/AudioPlayerManager.h"

#include "platform/console/Console.h"
#include "platform/media/QtMediaPlayer.h"
#include "platform/nowplaying/NowPlaying.h"

#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

Q_LOGGING_CATEGORY(lcPlayback, "velmo.playback")

namespace {

constexpr double skipInterval = 15; // seconds
constexpr int skipSettleMilliseconds = 100;

// Seek targets fall on a whole second.
double wholeSecondTarget(double seconds)
{
    return MediaTime::fromSeconds(seconds, 1).seconds();
}

bool sameValue(double a, double b)
{
    // NaN differs from itself, so a plain comparison would signal an unknown length as a change on
    // each tick.
    return a == b || (std::isnan(a) && std::isnan(b));
}

} // namespace

AudioPlayerManager::AudioPlayerManager(NowPlaying &nowPlaying, const QString &cacheDirectory,
    MediaPlayerFactory makePlayer, AudioSession *audioSession, QObject *parent)
    : QObject(parent)
    , m_nowPlaying(nowPlaying)
    , m_cache(cacheDirectory)
    , m_makePlayer(makePlayer ? std::move(makePlayer) : MediaPlayerFactory(&QtMediaPlayer::create))
    , m_audioSession(audioSession ? audioSession : &m_defaultAudioSession)
{
    m_nowPlaying.setVolume(m_volume);
}

AudioPlayerManager::~AudioPlayerManager()
{
    // QObject drops its connections only after the members are destroyed, so the player's signals
    // are cut here first.
    disconnect(m_endObserver);
    if (m_player)
        disconnect(m_timeObserverToken);
    // Nothing plays once the engine is gone (the application quits): system
    // controls show it stopped and the computer may sleep again.
    if (m_nowPlaying.info())
        m_nowPlaying.setInfo(std::nullopt);
}

// Published fields -------------------------------------------------------------

void AudioPlayerManager::setIsPlaying(bool playing)
{
    if (m_isPlaying == playing)
        return;
    m_isPlaying = playing;
    // Runs before the signal, so listeners find the system controls already in step.
    syncNowPlaying();
    emit isPlayingChanged();
}

void AudioPlayerManager::setProgress(double seconds)
{
    if (sameValue(m_progress, seconds))
        return;
    m_progress = seconds;
    emit progressChanged();
}

void AudioPlayerManager::setDuration(double seconds)
{
    if (sameValue(m_duration, seconds))
        return;
    m_duration = seconds;
    emit durationChanged();
}

void AudioPlayerManager::setTotalTime(MediaTime time)
{
    if (m_totalTime == time)
        return;
    m_totalTime = time;
    emit totalTimeChanged();
}

void AudioPlayerManager::setIsCompleted(bool completed)
{
    if (m_isCompleted == completed)
        return;
    m_isCompleted = completed;
    emit isCompletedChanged();
}

void AudioPlayerManager::setWasPlayingBeforeSeek(bool playing)
{
    if (m_wasPlayingBeforeSeek == playing)
        return;
    m_wasPlayingBeforeSeek = playing;
    emit wasPlayingBeforeSeekChanged();
}

void AudioPlayerManager::setIsDragging(bool dragging)
{
    if (m_isDragging == dragging)
        return;
    m_isDragging = dragging;
    emit isDraggingChanged();
}

void AudioPlayerManager::setVolume(double volume)
{
    // std::clamp would let NaN through, so it becomes full volume first; 1.7 becomes 1 and -0.2
    // becomes 0.
    volume = std::clamp(std::isnan(volume) ? 1.0 : volume, 0.0, 1.0);
    if (m_volume == volume)
        return;
    // Kept here as well as in the player, so replacePlayer() can hand it to the next one.
    m_volume = volume;
    if (m_player)
        m_player->setVolume(volume);
    m_nowPlaying.setVolume(volume);
    emit volumeChanged();
}

double AudioPlayerManager::playerCurrentTime() const
{
    return m_player ? m_player->currentTime() : std::nan("");
}

// Loading ----------------------------------------------------------------------

namespace {

std::function<void()> scriptAction(const QJSValue &function)
{
    // A value that is not a function gives an empty callback, which the loading code tests for
    // before calling.
    if (!function.isCallable())
        return {};
    return [function]() mutable {
        // The screen's engine may be gone by the time the load answers.
        if (function.isCallable())
            function.call();
    };
}

} // namespace

void AudioPlayerManager::loadAudio(const QString &urlString, const QJSValue &knownDuration,
    const QJSValue &completion, const QJSValue &failed)
{
    // Anything but a number leaves the length unknown, and it is then taken from the player.
    std::optional<double> known;
    if (knownDuration.isNumber())
        known = knownDuration.toNumber();
    loadAudio(urlString, known, scriptAction(completion), scriptAction(failed));
}

void AudioPlayerManager::loadAudio(const QString &urlString, std::optional<double> knownDuration,
    std::function<void()> completion, std::function<void()> failed)
{
    setupAudioSession();
    // A load that cannot start answers on a later turn, as every other load does.
    const auto failNow = [this, &failed] {
        if (failed)
            QTimer::singleShot(0, this, std::move(failed));
    };
    // Strict parsing refuses malformed text instead of repairing it.
    const QUrl url(urlString, QUrl::StrictMode);
    if (urlString.isEmpty() || !url.isValid() || url.isRelative()) {
        failNow();
        return;
    }
    // A catalogue must not make the engine read or copy local files.
    if (!AudioCache::isRemote(url)) {
        qCDebug(lcPlayback) << "not loading a URL that is not http or https:" << url;
        failNow();
        return;
    }
    const QString cachedPath = cachedFileURL(url);
    // Played now: the last file the cache would let go.
    m_cache.setPlaying(cachedPath);

    if (QFileInfo::exists(cachedPath)) {
        // Serves a saved copy that does not play: it is deleted, the URL is streamed and a fresh
        // copy is fetched. Here both kinds of failure lead to the caller's callback, so there is
        // no second retry.
        auto streamInstead = [this, url, cachedPath, knownDuration, completion, failed] {
            QFile::remove(cachedPath);
            preparePlayer(url, knownDuration, completion, failed, failed);
            downloadAudio(url, cachedPath, [](bool) {});
        };
        // Only a "not playable" result falls back to the stream; a cached file that fails to load
        // reports failure directly.
        preparePlayer(
            QUrl::fromLocalFile(cachedPath), knownDuration,
            [this, completion, streamInstead] {
                // The preparation just made this player from a playable asset.
                if (m_player) {
                    if (completion)
                        completion();
                } else {
                    streamInstead();
                }
            },
            streamInstead, failed);
        return;
    }

    // Playing and saving are two separate requests for the same URL, so a download that fails does
    // not disturb playback.
    preparePlayer(url, knownDuration, completion, failed, failed);
    downloadAudio(url, cachedPath, [url, cachedPath](bool saved) {
        if (saved)
            Console::line(u"✅ Cached for next time: "_s + QFileInfo(cachedPath).fileName());
        else
            Console::line(u"⚠️ Failed to cache audio: "_s + url.toString(QUrl::FullyEncoded));
    });
}

void AudioPlayerManager::setupAudioSession()
{
    QString error;
    // When the category cannot be set, activation is not tried. Either failure is only reported,
    // and the load goes on.
    if (!m_audioSession->setPlaybackCategory(&error) || !m_audioSession->setActive(true, &error))
        Console::line(u"Failed to configure audio session: "_s + error);
}

QString AudioPlayerManager::cachedFileURL(const QUrl &remote) const
{
    return m_cache.filePath(remote);
}

void AudioPlayerManager::preparePlayer(const QUrl &asset, std::optional<double> knownDuration,
    std::function<void()> completion, std::function<void()> notPlayable, std::function<void()> failed)
{
    // m_preparing owns each candidate until it answers. Loads may overlap; each playable one
    // replaces the player before it, so the last to answer stays.
    MediaPlayer *candidate = m_preparing.emplace_back(m_makePlayer()).get();
    candidate->load(asset,
        [this, candidate, knownDuration, completion = std::move(completion),
            notPlayable = std::move(notPlayable),
            failed = std::move(failed)](MediaPlayer::LoadResult result, const QString &error) {
            const auto found = std::find_if(m_preparing.begin(), m_preparing.end(),
                [candidate](
                    const std::unique_ptr<MediaPlayer> &player) { return player.get() == candidate; });
            // An answer from a candidate no longer in the list is ignored, which also covers a
            // second answer from the same one.
            if (found == m_preparing.end())
                return;
            // Taken out of the list before the callbacks run, since they may start another load
            // and change the list.
            std::unique_ptr<MediaPlayer> player = std::move(*found);
            m_preparing.erase(found);

            if (result != MediaPlayer::LoadResult::Playable) {
                // The player is answering from inside its own code.
                player.release()->deleteLater();
                if (result == MediaPlayer::LoadResult::Failed) {
                    Console::line(u"❌ Failed to load audio asset: "_s + error);
                    if (failed)
                        failed();
                } else {
                    Console::line(u"⚠️ Audio is not playable."_s);
                    if (notPlayable)
                        notPlayable();
                }
                return;
            }

            // Must come first: the lines below read the new player's length, connect to its ticks
            // and start it.
            replacePlayer(std::move(player));
            setIsCompleted(false);
            if (!knownDuration) {
                setTotalTime(m_player->duration());
                setDuration(m_totalTime.seconds());
            } else {
                // A given length holds for m_duration until the first tick brings the player's
                // own; m_totalTime keeps the given one.
                setDuration(*knownDuration);
                setTotalTime(MediaTime::fromSeconds(*knownDuration, 1));
            }
            addTimeObserver();
            m_player->play();
            setIsPlaying(true);
            if (completion)
                completion();
        });
}

void AudioPlayerManager::replacePlayer(std::unique_ptr<MediaPlayer> player)
{
    // The previous player's observers go with it.
    disconnect(m_timeObserverToken);
    disconnect(m_endObserver);
    m_player = std::move(player);
    // A seek of the previous player no longer says where this one stands.
    m_seekTarget.reset();
    // A late landing of the old seek then fails the comparison in requestSeek() and cannot clear a
    // newer target.
    ++m_seekGeneration;
    if (m_player) {
        m_player->setVolume(m_volume);
        m_endObserver = connect(
            m_player.get(), &MediaPlayer::didPlayToEnd, this, &AudioPlayerManager::playerDidFinishPlaying);
    }
    // With no player this clears the system controls; with a new one it keeps the title shown
    // there and updates the position and length.
    syncNowPlaying();
    emit playerChanged();
}

void AudioPlayerManager::downloadAudio(
    const QUrl &from, const QString &to, std::function<void(bool)> completion)
{
    m_cache.download(from, to, std::move(completion));
}

void AudioPlayerManager::addTimeObserver()
{
    m_timeObserverToken = connect(m_player.get(), &MediaPlayer::tick, this, [this](double t) {
        const double d = m_player ? m_player->duration().seconds() : 0;
        setProgress(t);
        setDuration(d);
        updateNowPlayingElapsedTime();
        // A length the platform cannot tell yet never matches.
        if (std::abs(t - d) < 0.1) {
            // Reached at 179.95 of 180 seconds, for instance, but not at 179.8, so completion can
            // be published before didPlayToEnd arrives.
            m_player->pause();
            setIsPlaying(false);
            setIsCompleted(true);
        }
    });
}

void AudioPlayerManager::playerDidFinishPlaying()
{
    // Handled on a later turn, outside the player's own signal; the player may have been cleared
    // by then, hence the null check.
    QTimer::singleShot(0, this, [this] {
        setIsCompleted(true);
        setIsPlaying(false);
        // Puts progress exactly at the end even when the last tick fell short of it.
        setProgress(m_duration);
        if (m_player)
            m_player->pause();
        setIsPlaying(false);
    });
}

// Controls ---------------------------------------------------------------------

void AudioPlayerManager::play()
{
    if (m_player)
        m_player->play();
    // The flag changes even without a player, so it alone does not prove that anything is
    // sounding.
    setIsPlaying(true);
}

void AudioPlayerManager::pause()
{
    if (m_player)
        m_player->pause();
    setIsPlaying(false);
}

void AudioPlayerManager::clearPlayer()
{
    replacePlayer(nullptr);
    // Lifts the protection from eviction; the file counts as any other saved one from here on.
    m_cache.setPlaying({});
}

void AudioPlayerManager::togglePlayPause()
{
    if (m_isPlaying) {
        if (m_player)
            m_player->pause();
        setIsPlaying(false);
        // A pause asked for here must hold: seek() would resume playback if this flag were still
        // set.
        setWasPlayingBeforeSeek(false);
    } else {
        if (m_player)
            m_player->play();
        setIsPlaying(true);
    }
}

void AudioPlayerManager::togglePlayPauseOrRestart()
{
    if (!m_isCompleted) {
        togglePlayPause();
        return;
    }
    if (!m_player)
        return;
    // Playback starts only once the seek has landed. m_isCompleted stays true until then, so
    // another press in between asks for the restart again instead of pausing.
    requestSeek(0, [this] {
        if (m_player)
            m_player->play();
        setIsPlaying(true);
        setIsCompleted(false);
    });
}

void AudioPlayerManager::stop(bool reset)
{
    if (m_player)
        m_player->pause();
    if (reset) {
        requestSeek(0);
        // requestSeek() does nothing without a player, but progress returns to 0 all the same.
        setProgress(0);
    }
    setIsPlaying(false);
}

void AudioPlayerManager::pauseAt(double seconds)
{
    pause();
    // setIsPlaying() returns early when playback was already paused, so the rate is pushed here in
    // any case.
    updateNowPlayingRate(0);
    if (!m_player)
        return;
    // Turns null if the engine is destroyed before the seek lands.
    const QPointer<AudioPlayerManager> engine(this);
    requestSeek(seconds, [engine, seconds] {
        if (!engine)
            return;
        engine->setProgress(seconds);
        engine->updateNowPlayingElapsedTime();
    });
}

void AudioPlayerManager::jumpTo(double seconds)
{
    // NaN or infinity would otherwise reach both the published progress and the player.
    if (!m_player || !std::isfinite(seconds))
        return;
    // Only the lower end is bounded, so -5 becomes 0; a target past the end is left to the player.
    seconds = std::max(0.0, seconds);
    // The slider shows the new place at once, not after the seek has landed.
    setProgress(seconds);
    requestSeek(seconds, [this, seconds] {
        setProgress(seconds);
        updateNowPlayingElapsedTime();
    });
}

void AudioPlayerManager::requestSeek(double target, std::function<void()> landed)
{
    if (!m_player)
        return;
    // After seeks to 30 and then 60, the landing of the first carries an older number and leaves
    // the target at 60; only the second clears it. The landed callback runs for both.
    const int generation = ++m_seekGeneration;
    // While set, this stands in for the player's position in the system controls, which would
    // otherwise show the old place until the landing.
    m_seekTarget = target;
    m_player->seek(target, [this, generation, landed = std::move(landed)] {
        if (generation == m_seekGeneration) {
            // The player may have stopped short of the target (past the end).
            m_seekTarget.reset();
            syncNowPlaying();
        }
        if (landed)
            landed();
    });
    syncNowPlaying();
    m_nowPlaying.reportSeek(target);
}

void AudioPlayerManager::beginScrub()
{
    if (!m_isPlaying)
        return;
    // Lets seek() at the end of the scrub resume what the pause below interrupts.
    setWasPlayingBeforeSeek(true);
    if (m_player)
        m_player->pause();
    setIsPlaying(false);
}

void AudioPlayerManager::seek(double seconds)
{
    const double target = wholeSecondTarget(seconds);
    if (m_player)
        m_player->pause();
    setIsPlaying(false);
    if (!m_player)
        return;
    requestSeek(target, [this, seconds] {
        // Progress takes the exact value asked for, while the player was sent to the whole-second
        // target.
        setProgress(seconds);
        if (m_wasPlayingBeforeSeek) {
            if (m_player)
                m_player->play();
            setIsPlaying(true);
        }
    });
}

void AudioPlayerManager::skip(double seconds)
{
    const double target = wholeSecondTarget(seconds);
    // Unlike seek(), this leaves m_isPlaying as it is, because the flag decides after the landing
    // whether to resume.
    if (m_player)
        m_player->pause();
    if (!m_player)
        return;
    requestSeek(target, [this, seconds] {
        QTimer::singleShot(skipSettleMilliseconds, this, [this, seconds] {
            setProgress(seconds);
            // In a track of 180 seconds a skip to 178 plays on and one to 180 completes it. An
            // unknown length is NaN, which never satisfies the comparison.
            if (seconds >= m_duration) {
                if (m_player)
                    m_player->pause();
                setIsPlaying(false);
                setIsCompleted(true);
            } else if (m_isPlaying) {
                if (m_player)
                    m_player->play();
            }
        });
    });
}

void AudioPlayerManager::skipBackward()
{
    if (!m_player)
        return;
    const double current = m_player->currentTime();
    // From 40 seconds this goes to 25, and from 10 seconds to 0 rather than -5.
    skip(current - skipInterval > 0 ? current - skipInterval : 0);
}

void AudioPlayerManager::skipForward()
{
    if (!m_player)
        return;
    // At 170 of 180 seconds, 185 would pass the end, so the skip goes to 180, which skip() treats
    // as completion.
    const double current = m_player->currentTime();
    // With a length not known yet the comparison fails and the skip goes 15 s on.
    skip(m_duration < current + skipInterval ? m_duration : current + skipInterval);
}

// Lock screen ------------------------------------------------------------------

void AudioPlayerManager::setupRemoteCommands()
{
    using Command = NowPlaying::Command;
    using Result = NowPlaying::CommandResult;
    using Event = NowPlaying::Event;
    // NowPlaying is only referenced here and may outlive the engine; its handlers then find this
    // pointer null.
    const QPointer<AudioPlayerManager> engine(this);

    // Installing a handler replaces the earlier one, so however often this runs each
    // command acts once per event.
    const auto install = [this](Command command, NowPlaying::Handler handler) {
        m_nowPlaying.setEnabled(command, true);
        m_nowPlaying.setHandler(command, std::move(handler));
    };
    install(Command::Play, [engine](const Event &) {
        if (engine) {
            if (engine->m_player)
                engine->m_player->play();
            engine->setIsPlaying(true);
            // Needed when the flag was already true, as setIsPlaying() then updates nothing.
            engine->updateNowPlayingRate(1);
        }
        return Result::Success;
    });
    install(Command::Pause, [engine](const Event &) {
        if (engine) {
            if (engine->m_player)
                engine->m_player->pause();
            engine->setIsPlaying(false);
            engine->setWasPlayingBeforeSeek(false);
            engine->updateNowPlayingRate(0);
        }
        return Result::Success;
    });
    install(Command::TogglePlayPause, [engine](const Event &) {
        if (engine) {
            engine->togglePlayPause();
            engine->updateNowPlayingRate(engine->m_isPlaying ? 1 : 0);
        }
        return Result::Success;
    });
    // Announces the same 15 seconds that skipBackward() moves by; the handler does not read an
    // interval from the event.
    m_nowPlaying.setPreferredIntervals(Command::SkipBackward, { skipInterval });
    install(Command::SkipBackward, [engine](const Event &) {
        if (engine)
            engine->skipBackward();
        return Result::Success;
    });
    m_nowPlaying.setPreferredIntervals(Command::SkipForward, { skipInterval });
    install(Command::SkipForward, [engine](const Event &) {
        if (engine)
            engine->skipForward();
        return Result::Success;
    });
    install(Command::ChangePlaybackPosition, [engine](const Event &event) {
        // Without a position or an engine the command reports failure, while the transport
        // handlers above report success even when the engine is gone.
        if (event.command != Command::ChangePlaybackPosition || !event.position || !engine)
            return Result::CommandFailed;
        const double position = *event.position;
        if (engine->m_player) {
            engine->requestSeek(wholeSecondTarget(position), [engine] {
                if (engine)
                    engine->updateNowPlayingElapsedTime();
            });
        }
        // Moves the shown position at once, without waiting for the landing.
        engine->setProgress(position);
        return Result::Success;
    });
    install(Command::ChangeVolume, [engine](const Event &event) {
        if (event.command != Command::ChangeVolume || !event.volume)
            return Result::CommandFailed;
        // A value outside 0 to 1 is clamped by setVolume(), which also sends the result back to
        // the system controls when it changed.
        if (engine)
            engine->setVolume(*event.volume);
        return Result::Success;
    });
}

void AudioPlayerManager::updateNowPlayingInfo(
    const QString &title, const QString &artist, const QImage &artwork)
{
    // A null image is passed on as absent artwork, not as an empty picture.
    updateNowPlayingInfo(title, artist, artwork.isNull() ? std::nullopt : std::optional<QImage>(artwork));
}

void AudioPlayerManager::updateNowPlayingInfo(
    const QString &title, const QString &artist, std::optional<QImage> artwork)
{
    // Before a player is installed nothing is published, so this has to be called once a load has
    // completed.
    if (!m_player)
        return;
    NowPlaying::Info info;
    info.title = title;
    info.artist = artist;
    // A pending seek target wins over the player's position, which may still be the old one.
    info.elapsed = m_seekTarget.value_or(m_player->currentTime());
    info.duration = m_player->duration().seconds();
    info.rate = m_isPlaying ? 1.0 : 0.0;
    info.artwork = std::move(artwork);
    m_nowPlaying.setInfo(std::move(info));
}

void AudioPlayerManager::updateNowPlayingElapsedTime()
{
    syncNowPlaying();
}

void AudioPlayerManager::syncNowPlaying()
{
    if (!m_player) {
        // Without a player nothing plays and there is nothing to show.
        if (m_nowPlaying.info())
            m_nowPlaying.setInfo(std::nullopt);
        return;
    }
    if (!m_nowPlaying.info())
        return;
    const double rate = m_isPlaying ? 1.0 : 0.0;
    const double elapsed = m_seekTarget.value_or(m_player->currentTime());
    const double length = m_player->duration().seconds();
    const NowPlaying::Info &current = *m_nowPlaying.info();
    // This runs on each tick and state change, so values already shown are not sent again.
    if (current.rate == rate && sameValue(current.elapsed, elapsed) && sameValue(current.duration, length))
        return;
    // Title, artist and artwork carry over with the copy; only the three playback values change.
    NowPlaying::Info info = current;
    info.rate = rate;
    info.elapsed = elapsed;
    info.duration = length;
    m_nowPlaying.setInfo(std::move(info));
}

void AudioPlayerManager::updateNowPlayingRate(float rate)
{
    if (!m_nowPlaying.info()) {
        m_nowPlaying.setInfo(std::nullopt);
        return;
    }
    // Changes the rate alone; the position and length stay as last published.
    NowPlaying::Info info = *m_nowPlaying.info();
    info.rate = rate;
    m_nowPlaying.setInfo(std::move(info));
}
