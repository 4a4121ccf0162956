// Time from asking for an item to its first position tick: the audio engine
// (AudioPlayerManager over QtMediaPlayer) against a bare QMediaPlayer on the same
// file in the same run, for a cached copy and for a loopback stream from
// velmo-backend. Prints figures and the engine's overhead; never fails on a number.
//
// "raw, load first" is the bare player in the engine's order (play once the item has
// loaded, which is when the engine knows it is playable): the part of the overhead
// that is the order itself. QMediaPlayer reports positions every 100 ms, so every
// figure includes up to that much wait for the first report.
//
//   bench_audio_start [--content DIR] [--runs N]
//
// DIR is a sample-content folder (default: $VELMO_SAMPLE_CONTENT); the first
// mp3 under DIR/media is played.

#include "platform/console/Console.h"
#include "platform/media/QtMediaPlayer.h"
#include "platform/nowplaying/NowPlaying.h"
#include "playback/AudioPlayerManager.h"

#include <QAudioOutput>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QEventLoop>
#include <QFile>
#include <QMediaPlayer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

using SteadyClock = std::chrono::steady_clock;
constexpr int giveUpMilliseconds = 15'000;

double millisecondsSince(SteadyClock::time_point start)
{
    return std::chrono::duration<double, std::milli>(SteadyClock::now() - start).count();
}

// Runs the event loop until `condition` holds; false when it took too long.
template <typename Condition> bool waitUntil(Condition condition)
{
    QEventLoop loop;
    QTimer poll;
    poll.setInterval(1);
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (condition())
            loop.quit();
    });
    QTimer::singleShot(giveUpMilliseconds, &loop, &QEventLoop::quit);
    poll.start();
    loop.exec();
    return condition();
}

bool waitFor(const bool &done)
{
    return waitUntil([&done] { return done; });
}

// Bare QMediaPlayer: source and play at once, until the position first moves.
std::optional<double> rawStart(const QUrl &source)
{
    // Making the player is part of starting an item, for the engine as here.
    const auto start = SteadyClock::now();
    QMediaPlayer player;
    QAudioOutput output;
    player.setAudioOutput(&output);
    bool ticked = false;
    double elapsed = 0;
    QObject::connect(&player, &QMediaPlayer::positionChanged, &player, [&](qint64 position) {
        if (!ticked && position > 0 && player.playbackState() == QMediaPlayer::PlayingState) {
            elapsed = millisecondsSince(start);
            ticked = true;
        }
    });
    player.setSource(source);
    player.play();
    if (!waitFor(ticked))
        return std::nullopt;
    return elapsed;
}

// Bare QMediaPlayer in the engine's order: play once the source has loaded.
std::optional<double> rawLoadedThenPlay(const QUrl &source)
{
    // Making the player is part of starting an item, for the engine as here.
    const auto start = SteadyClock::now();
    QMediaPlayer player;
    QAudioOutput output;
    player.setAudioOutput(&output);
    bool ticked = false;
    double elapsed = 0;
    QObject::connect(
        &player, &QMediaPlayer::mediaStatusChanged, &player, [&](QMediaPlayer::MediaStatus status) {
            if (status == QMediaPlayer::LoadedMedia)
                player.play();
        });
    QObject::connect(&player, &QMediaPlayer::positionChanged, &player, [&](qint64 position) {
        if (!ticked && position > 0 && player.playbackState() == QMediaPlayer::PlayingState) {
            elapsed = millisecondsSince(start);
            ticked = true;
        }
    });
    player.setSource(source);
    if (!waitFor(ticked))
        return std::nullopt;
    return elapsed;
}

// One engine for every run, as the application has one for the whole process.
class EngineRig {
public:
    explicit EngineRig(const QString &cacheFolder)
        : m_engine(m_nowPlaying, cacheFolder, [this] { return makePlayer(); })
    {
    }

    [[nodiscard]] AudioCache &cache() { return m_engine.cache(); }

    // loadAudio (and the player screen's play() right after it) until the new
    // player's first tick.
    std::optional<double> start(const QString &url)
    {
        m_engine.clearPlayer();
        m_ticked = false;
        m_start = SteadyClock::now();
        m_engine.loadAudio(url, std::nullopt, {});
        m_engine.play();
        if (!waitFor(m_ticked))
            return std::nullopt;
        return m_elapsed;
    }

private:
    std::unique_ptr<MediaPlayer> makePlayer()
    {
        auto player = QtMediaPlayer::create();
        QObject::connect(player.get(), &MediaPlayer::tick, player.get(), [this] {
            if (!m_ticked) {
                m_elapsed = millisecondsSince(m_start);
                m_ticked = true;
            }
        });
        return player;
    }

    NowPlaying m_nowPlaying;
    AudioPlayerManager m_engine;
    bool m_ticked = false;
    double m_elapsed = 0;
    SteadyClock::time_point m_start;
};

struct Figures {
    QList<double> samples;
    int failures = 0;

    void add(std::optional<double> sample)
    {
        if (sample)
            samples.append(*sample);
        else
            ++failures;
    }
    [[nodiscard]] double median() const
    {
        QList<double> sorted = samples;
        std::sort(sorted.begin(), sorted.end());
        if (sorted.isEmpty())
            return qQNaN();
        const qsizetype middle = sorted.size() / 2;
        return sorted.size() % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
    }
    [[nodiscard]] double minimum() const
    {
        return samples.isEmpty() ? qQNaN() : *std::min_element(samples.begin(), samples.end());
    }
};

void report(const char *what, const Figures &raw, const Figures &serial, const Figures &engine)
{
    std::printf("%-14s raw QMediaPlayer  median %7.1f ms  min %7.1f ms  (%d failed)\n", what, raw.median(),
        raw.minimum(), raw.failures);
    std::printf("%-14s raw, load first   median %7.1f ms  min %7.1f ms  (%d failed)\n", what, serial.median(),
        serial.minimum(), serial.failures);
    std::printf("%-14s engine            median %7.1f ms  min %7.1f ms  (%d failed)\n", what, engine.median(),
        engine.minimum(), engine.failures);
    const double overhead = engine.median() - raw.median();
    std::printf(
        "%-14s engine adds       %7.1f ms to the raw player (median; target < 20 ms: %s), ratio %.2f;\n",
        what, overhead, overhead < 20 ? "met" : "NOT met", engine.median() / raw.median());
    std::printf("%-14s                   %7.1f ms of it beyond loading before playing\n\n", what,
        engine.median() - serial.median());
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption contentOption(
        u"content"_s, u"Sample-content folder."_s, u"DIR"_s, qEnvironmentVariable("VELMO_SAMPLE_CONTENT"));
    const QCommandLineOption runsOption(u"runs"_s, u"Runs of each kind (default 20)."_s, u"N"_s, u"20"_s);
    parser.addOptions({ contentOption, runsOption });
    parser.process(app);
    const int runs = std::max(1, parser.value(runsOption).toInt());

    const QString content = parser.value(contentOption);
    QDirIterator files(content + u"/media"_s, { u"*.mp3"_s }, QDir::Files, QDirIterator::Subdirectories);
    QStringList candidates;
    while (files.hasNext())
        candidates.append(files.next());
    candidates.sort();
    if (content.isEmpty() || candidates.isEmpty()) {
        std::fprintf(stderr, "No sample content: pass --content DIR or set VELMO_SAMPLE_CONTENT.\n");
        return 2;
    }
    const QString file = candidates.first();
    const QString mediaPath = QDir(content + u"/media"_s).relativeFilePath(file);

    QProcess backend;
    backend.start(
        QStringLiteral(VELMO_BACKEND_BINARY), { u"--content"_s, content, u"--port"_s, u"0"_s, u"--quiet"_s });
    if (!backend.waitForStarted() || !backend.waitForReadyRead(10'000)) {
        std::fprintf(stderr, "velmo-backend did not start.\n");
        return 1;
    }
    const QString url = QString::fromUtf8(backend.readLine()).trimmed() + u"/media/"_s + mediaPath;
    std::printf("file: %s (%lld bytes), %d runs of each kind, alternating\n\n", qPrintable(mediaPath),
        QFileInfo(file).size(), runs);

    // The engine's console lines tell when its download is over.
    int downloadsOver = 0;
    Console::setSink([&downloadsOver](const QString &line) {
        if (line.startsWith(u"✅ Cached for next time: ")
            || line.startsWith(u"⚠️ Failed to cache audio: "))
            ++downloadsOver;
    });
    // GStreamer loads its plugins on first use.
    rawStart(QUrl::fromLocalFile(file));
    rawStart(QUrl(url));

    QTemporaryDir cachedFolder;
    EngineRig cachedRig(cachedFolder.path());
    QFile::copy(file, cachedRig.cache().filePath(QUrl(url)));
    QTemporaryDir streamFolder;
    EngineRig streamRig(streamFolder.path());
    const QString streamCopy = streamRig.cache().filePath(QUrl(url));

    Figures rawCached, serialCached, engineCached, rawStream, serialStream, engineStream;
    for (int run = 0; run < runs; ++run) {
        rawCached.add(rawStart(QUrl::fromLocalFile(file)));
        serialCached.add(rawLoadedThenPlay(QUrl::fromLocalFile(file)));
        engineCached.add(cachedRig.start(url));

        rawStream.add(rawStart(QUrl(url)));
        serialStream.add(rawLoadedThenPlay(QUrl(url)));
        // The engine streams only while it has no copy: each run waits for the
        // previous download and removes the copy.
        const int before = downloadsOver;
        engineStream.add(streamRig.start(url));
        waitUntil([&] { return downloadsOver > before; });
        QFile::remove(streamCopy);
    }

    report("cached file", rawCached, serialCached, engineCached);
    report("stream", rawStream, serialStream, engineStream);

    backend.terminate();
    backend.waitForFinished();
    return 0;
}
