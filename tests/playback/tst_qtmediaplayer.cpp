// The real platform player (QMediaPlayer over GStreamer) on local files: what it
// answers to a load, its ticks, its end and its seeks. Runs without a sound device.

#include "platform/media/QtMediaPlayer.h"
#include "support/SineWave.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

constexpr int patience = 15'000; // milliseconds: GStreamer starts slowly on a busy machine

struct Answer {
    bool given = false;
    MediaPlayer::LoadResult result = MediaPlayer::LoadResult::Failed;
    QString error;
};

// Loads `url` and waits for the answer.
Answer load(MediaPlayer &player, const QUrl &url)
{
    Answer answer;
    player.load(url, [&answer](MediaPlayer::LoadResult result, const QString &error) {
        answer = { true, result, error };
    });
    if (!QTest::qWaitFor([&answer] { return answer.given; }, patience))
        qWarning("the player never answered");
    return answer;
}

} // namespace

class TestQtMediaPlayer : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return {};
        return path;
    }

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void loadAnswers_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes"); // null: no such file
        QTest::addColumn<MediaPlayer::LoadResult>("result");

        QTest::newRow("audio") << u"tone.wav"_s << sineWave(0.5) << MediaPlayer::LoadResult::Playable;
        QTest::newRow("error page") << u"page.mp3"_s
                                    << QByteArray("<html><body>404 Not Found</body></html>\n")
                                    << MediaPlayer::LoadResult::NotPlayable;
        QTest::newRow("empty file") << u"empty.mp3"_s << QByteArray("")
                                    << MediaPlayer::LoadResult::NotPlayable;
        QTest::newRow("missing file") << u"missing.mp3"_s << QByteArray() << MediaPlayer::LoadResult::Failed;
    }

    void loadAnswers()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(MediaPlayer::LoadResult, result);

        const QString path = bytes.isNull() ? m_dir.filePath(name) : write(name, bytes);
        QVERIFY(!path.isEmpty());
        QtMediaPlayer player;
        const Answer answer = load(player, QUrl::fromLocalFile(path));
        QVERIFY(answer.given);
        QCOMPARE(answer.result, result);
        QCOMPARE(answer.error.isEmpty(), result == MediaPlayer::LoadResult::Playable);
    }

    void volumeGoesToTheOutput()
    {
        QtMediaPlayer player;
        QCOMPARE(player.volume(), 1.0);
        player.setVolume(0.25);
        QCOMPARE(player.volume(), 0.25);
        player.setVolume(3);
        QCOMPARE(player.volume(), 1.0);
        player.setVolume(-1);
        QCOMPARE(player.volume(), 0.0);
    }

    void refusesOtherSchemes()
    {
        QtMediaPlayer player;
        const Answer answer = load(player, QUrl(u"ftp://127.0.0.1/tone.wav"_s));
        QVERIFY(answer.given);
        QCOMPARE(answer.result, MediaPlayer::LoadResult::Failed);
    }

    void playsTicksAndCompletes()
    {
        const QString path = write(u"second.wav"_s, sineWave(1.2));
        QtMediaPlayer player;
        QCOMPARE(load(player, QUrl::fromLocalFile(path)).result, MediaPlayer::LoadResult::Playable);
        QCOMPARE(player.duration().seconds(), 1.2);

        QList<double> ticks;
        connect(&player, &MediaPlayer::tick, this, [&ticks](double seconds) { ticks.append(seconds); });
        QSignalSpy ended(&player, &MediaPlayer::didPlayToEnd);
        player.play();
        QVERIFY(ended.wait(patience));

        // Playback start, ticks while it plays, and the end. The ticks come every
        // 0.5 s of wall time; how far playback moved in between depends on how busy
        // the machine is, so only their order is checked.
        QVERIFY2(ticks.size() >= 3, qPrintable(QString::number(ticks.size())));
        QVERIFY(ticks.first() < 0.5);
        QVERIFY(std::is_sorted(ticks.begin(), ticks.end()));
        QCOMPARE(ticks.last(), 1.2);
        QCOMPARE(player.currentTime(), 1.2);

        // The item stands at its end: neither play nor pause moves it back.
        player.pause();
        player.play();
        QTest::qWait(300);
        QCOMPARE(player.currentTime(), 1.2);
        QCOMPARE(ended.size(), 1);

        // A seek to the beginning and play run it again.
        bool landed = false;
        player.seek(0, [&landed] { landed = true; });
        QTRY_VERIFY(landed);
        QCOMPARE(player.currentTime(), 0.0);
        player.play();
        QVERIFY(ended.wait(patience));
    }

    void seekLandsLater()
    {
        const QString path = write(u"long.wav"_s, sineWave(3));
        QtMediaPlayer player;
        QCOMPARE(load(player, QUrl::fromLocalFile(path)).result, MediaPlayer::LoadResult::Playable);
        QSignalSpy ticks(&player, &MediaPlayer::tick);

        bool landed = false;
        player.seek(2, [&landed] { landed = true; });
        // Until it lands the player reports where it stood.
        QCOMPARE(player.currentTime(), 0.0);
        QTRY_VERIFY(landed);
        QCOMPARE(player.currentTime(), 2.0);
        QCOMPARE(ticks.size(), 1);
        QCOMPARE(ticks.first().first().toDouble(), 2.0);

        // Past the end is the end.
        landed = false;
        player.seek(60, [&landed] { landed = true; });
        QTRY_VERIFY(landed);
        QCOMPARE(player.currentTime(), 3.0);
    }
};

QTEST_GUILESS_MAIN(TestQtMediaPlayer)
#include "tst_qtmediaplayer.moc"
