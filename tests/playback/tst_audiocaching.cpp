// The engine as the player screen meets it: the real platform player streaming from
// the real velmo-backend on a loopback port, and the audio cache in between.

#include "platform/console/Console.h"
#include "platform/nowplaying/NowPlaying.h"
#include "playback/AudioPlayerManager.h"
#include "support/SineWave.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

constexpr int patience = 20'000; // milliseconds

// Lists a/audio.wav alone. The tests also ask for b/audio.wav and missing.wav by path, so those
// requests have no catalogue entry behind them.
const QByteArray catalogue = R"({"status": true, "data": [{"type_id": 1, "type_name": "Stories",
  "categories": [{"category": {"id": 3, "title": "Calm", "image": "{{BASE_URL}}/media/art/calm.png", "rank": 1},
  "audio_stories": [{"id": 7, "title": "Rain", "image": "{{BASE_URL}}/media/art/rain.png",
    "male_audio_url": "{{BASE_URL}}/media/a/audio.wav", "female_audio_url": null, "sort_id": 1}]}]}]})";

using TestFiles::readFile;
using TestFiles::writeFile;

// Hidden and system entries are listed too, so a partial or dot-named download left in the cache
// folder makes an exact comparison fail. An empty folder gives an empty list, because "." and ".."
// are left out.
QStringList everything(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

} // namespace

class TestAudioCaching : public QObject {
    Q_OBJECT

    QTemporaryDir m_content;
    // The two recordings have to differ, since sameFileNameDifferentRecordings tells the cache
    // entries apart by their bytes.
    QByteArray m_first = sineWave(1.0, 440);
    QByteArray m_second = sineWave(0.8, 660);

    QProcess m_backend;
    QString m_origin;

    // Members are destroyed in reverse order, so the engine goes before the NowPlaying and the
    // folder it was given. cleanup() keeps to the same order.
    std::unique_ptr<QTemporaryDir> m_data;
    std::unique_ptr<NowPlaying> m_nowPlaying;
    std::unique_ptr<AudioPlayerManager> m_engine;

    [[nodiscard]] QString cacheFolder() const { return m_data->filePath(u"documents"_s); }
    [[nodiscard]] QString url(const QString &path) const { return m_origin + u"/media/"_s + path; }
    // Asks the engine's own cache for the path, so the tests don't repeat its naming rule. Needs
    // m_engine and m_origin, hence usable between init() and cleanup().
    [[nodiscard]] QString cached(const QString &path) const
    {
        return m_engine->cache().filePath(QUrl(url(path)));
    }

    // Returns at once when the process is already down, because cleanup() calls this again after a
    // test that stopped the backend itself. Waiting for the exit keeps a later play from still
    // reaching it.
    void stopBackend()
    {
        if (m_backend.state() == QProcess::NotRunning)
            return;
        m_backend.terminate();
        m_backend.waitForFinished(10'000);
    }

    // Loads `path` and waits until playback has started; false if it never does.
    bool play(const QString &path)
    {
        bool started = false;
        m_engine->loadAudio(url(path), std::nullopt, [&started] { started = true; });
        return QTest::qWaitFor([&started] { return started; }, patience);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_content.isValid());
        QVERIFY(writeFile(m_content.filePath(u"catalogue.json"_s), catalogue));
        QVERIFY(writeFile(m_content.filePath(u"media/a/audio.wav"_s), m_first));
        QVERIFY(writeFile(m_content.filePath(u"media/b/audio.wav"_s), m_second));
    }

    // Each test gets its own backend process, cache folder and engine, so no copy cached by one
    // test is found by the next.
    void init()
    {
        m_backend.setProgram(QStringLiteral(VELMO_BACKEND_BINARY));
        // Port 0 lets the system pick a free port; the real one is learned from the line the
        // backend prints.
        m_backend.setArguments({ u"--content"_s, m_content.path(), u"--port"_s, u"0"_s, u"--quiet"_s });
        m_backend.start();
        QVERIFY(m_backend.waitForStarted(10'000));
        // Data can arrive in pieces, so this waits for a complete line rather than for the first
        // bytes.
        while (!m_backend.canReadLine())
            QVERIFY2(m_backend.waitForReadyRead(10'000), "velmo-backend announced no base URL");
        // The line still ends in a newline, which would spoil the URLs built from m_origin.
        m_origin = QString::fromUtf8(m_backend.readLine()).trimmed();
        QVERIFY(m_origin.startsWith(u"http://127.0.0.1:"_s));

        m_data = std::make_unique<QTemporaryDir>();
        QVERIFY(QDir().mkpath(cacheFolder()));
        m_nowPlaying = std::make_unique<NowPlaying>();
        m_engine = std::make_unique<AudioPlayerManager>(*m_nowPlaying, cacheFolder());
    }

    void cleanup()
    {
        m_engine.reset();
        m_nowPlaying.reset();
        m_data.reset();
        stopBackend();
    }

    void firstPlayStreamsSecondPlaysTheFile()
    {
        Console::Capture console;
        QVERIFY(play(u"a/audio.wav"_s));
        const QString file = cached(u"a/audio.wav"_s);
        const QString name = QFileInfo(file).fileName();
        // This is the later of the two expected lines, so once it is there the exact comparison
        // below can't run too early.
        QTRY_VERIFY_WITH_TIMEOUT(console.contains(u"✅ Cached for next time: "_s + name), patience);
        QCOMPARE(console.lines(),
            (QStringList { u"✅ Audio saved to: "_s + file, u"✅ Cached for next time: "_s + name }));
        QCOMPARE(readFile(file), m_first);
        QCOMPARE(everything(cacheFolder()), QStringList { name });
        QTRY_VERIFY_WITH_TIMEOUT(m_engine->isCompleted(), patience);

        // Without the backend the copy plays, to its end.
        stopBackend();
        // Cleared so that the last comparison covers the second play alone: an empty console means
        // neither a download nor a failure was reported.
        console.clear();
        m_engine->clearPlayer();
        QVERIFY(play(u"a/audio.wav"_s));
        // The new load has to reset the completed flag, or the wait below would pass at once on
        // the end of the first play.
        QCOMPARE(m_engine->isCompleted(), false);
        QTRY_VERIFY_WITH_TIMEOUT(m_engine->isCompleted(), patience);
        QCOMPARE(m_engine->progress(), 1.0);
        QCOMPARE(console.lines(), QStringList());
    }

    void cachedFileThatIsNotAudio()
    {
        const QString file = cached(u"a/audio.wav"_s);
        // Put where the engine will look for the copy, before the play, so the load meets this
        // file first and has to fall back to the stream.
        QVERIFY(writeFile(file, "<html><body>502 Bad Gateway</body></html>\n"));

        Console::Capture console;
        QVERIFY(play(u"a/audio.wav"_s)); // from the backend
        QTRY_VERIFY_WITH_TIMEOUT(console.contains(u"✅ Audio saved to: "_s + file), patience);
        // The refusal of the copy comes first, then the renewed download, whose bytes must replace
        // the HTML page.
        QCOMPARE(console.lines(),
            (QStringList { u"⚠️ Audio is not playable."_s, u"✅ Audio saved to: "_s + file }));
        QCOMPARE(readFile(file), m_first);
    }

    void errorPageIsNeverCached()
    {
        Console::Capture console;
        bool started = false;
        const QString missing = url(u"missing.wav"_s);
        m_engine->loadAudio(missing, std::nullopt, [&started] { started = true; });
        // Player and cache each report the same missing file on their own. The lines may come in
        // either order, so their number is awaited and their text checked without regard to order.
        QTRY_COMPARE_WITH_TIMEOUT(console.lines().size(), 2, patience);
        QVERIFY(console.contains(u"⚠️ Failed to cache audio: "_s + missing));
        // The text after the prefix is left unchecked; the whole console is printed if the count
        // is wrong.
        QVERIFY2(console.lines().filter(u"❌ Failed to load audio asset: "_s).size() == 1,
            qPrintable(console.lines().join(u'\n')));
        QVERIFY(!started);
        QVERIFY(!m_engine->hasPlayer());
        QCOMPARE(everything(cacheFolder()), QStringList());
    }

    void sameFileNameDifferentRecordings()
    {
        QVERIFY(play(u"a/audio.wav"_s));
        // Starts without waiting for the first download, which must still finish after the engine
        // has moved to another item.
        QVERIFY(play(u"b/audio.wav"_s));
        QTRY_COMPARE_WITH_TIMEOUT(everything(cacheFolder()).size(), 2, patience);
        QTRY_COMPARE_WITH_TIMEOUT(readFile(cached(u"a/audio.wav"_s)), m_first, patience);
        QTRY_COMPARE_WITH_TIMEOUT(readFile(cached(u"b/audio.wav"_s)), m_second, patience);
    }

    void refusesUrlsThatAreNotHttp_data()
    {
        QTest::addColumn<QString>("url");
        // LOCAL and PATH are markers the test replaces: the first becomes a file URL, the second a
        // bare path with no scheme.
        QTest::newRow("local file") << u"LOCAL"_s;
        QTest::newRow("path") << u"PATH"_s;
        QTest::newRow("ftp") << u"ftp://127.0.0.1/media/a/audio.wav"_s;
    }

    void refusesUrlsThatAreNotHttp()
    {
        QFETCH(QString, url);
        // The file exists and holds real audio, so a refusal can't be put down to missing or
        // unreadable content.
        const QString local = m_content.filePath(u"media/a/audio.wav"_s);
        if (url == u"LOCAL")
            url = QUrl::fromLocalFile(local).toString();
        else if (url == u"PATH")
            url = local;

        Console::Capture console;
        bool started = false;
        m_engine->loadAudio(url, std::nullopt, [&started] { started = true; });
        // The refusal is immediate: no player is made and no download started.
        QTest::qWait(200);
        QVERIFY(!started);
        QVERIFY(!m_engine->hasPlayer());
        QCOMPARE(console.lines(), QStringList());
        QCOMPARE(everything(cacheFolder()), QStringList());
    }
};

QTEST_GUILESS_MAIN(TestAudioCaching)
#include "tst_audiocaching.moc"
