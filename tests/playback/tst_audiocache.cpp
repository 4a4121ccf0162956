// The audio cache on its own: file names, and which downloads become files, against
// a scripted loopback server.

#include "platform/console/Console.h"
#include "playback/AudioCache.h"
#include "playback/DownloadStorage.h"
#include "support/ScriptedServer.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>

using namespace Qt::StringLiterals;

namespace {

// A file that cannot be opened reads as empty. redirectChains() relies on this to show that a
// refused download left nothing at its target.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Hidden and system entries are listed too, so a forgotten temporary file shows up whatever its
// name.
QStringList everything(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// Runs a download and waits for its completion.
std::optional<bool> downloadNow(AudioCache &cache, const QUrl &from, const QString &to)
{
    // Unset means the completion never came within ten seconds, which is kept apart from a
    // download that finished and reported false.
    std::optional<bool> saved;
    cache.download(from, to, [&saved](bool result) { saved = result; });
    if (!QTest::qWaitFor([&saved] { return saved.has_value(); }, 10'000))
        return std::nullopt;
    return saved;
}

// 5003 bytes that begin with the ID3 tag, so the content alone marks them as audio even when the
// answer carries no type.
const QByteArray audio = QByteArray("ID3") + QByteArray(5000, 'a');

// A saved file of `size` bytes, last played `minutesAgo` minutes ago.
bool writePlayed(const QString &path, qint64 size, int minutesAgo)
{
    // The cache takes the modification time as the time of last play. Three minutes ago is set as
    // now minus 180 seconds.
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(QByteArray(size, 'x')) == size
        && file.setFileTime(
            QDateTime::currentDateTimeUtc().addSecs(-60 * minutesAgo), QFileDevice::FileModificationTime);
}

} // namespace

// Tests the naming, type, redirect and eviction rules as static functions first, and then their
// effect on real folders. Tests that need a server, folder or cache create their own, so no state
// passes from one to another and their order does not matter.
class TestAudioCache : public QObject {
    Q_OBJECT

private slots:
    // A name keeps its extension only when one to five ASCII letters or digits follow the last
    // dot, and their case is kept. Anything else leaves the bare hash.
    void fileName_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("extension");

        QTest::newRow("mp3") << u"https://cdn.example.com/audio/rain.mp3"_s << u".mp3"_s;
        // The query and fragment do not reach the extension, though both are part of the URL that
        // is hashed.
        QTest::newRow("query and fragment") << u"https://cdn.example.com/rain.m4a?sig=abc#t=1"_s << u".m4a"_s;
        QTest::newRow("upper case") << u"http://cdn.example.com/RAIN.MP3"_s << u".MP3"_s;
        // This row and the next mark the upper limit: "flac5" has five characters and stays,
        // "flac56" has six and is dropped whole, not shortened.
        QTest::newRow("five characters") << u"http://cdn.example.com/rain.flac5"_s << u".flac5"_s;
        QTest::newRow("six characters") << u"http://cdn.example.com/rain.flac56"_s << QString();
        QTest::newRow("no extension") << u"http://cdn.example.com/rain"_s << QString();
        QTest::newRow("trailing dot") << u"http://cdn.example.com/rain."_s << QString();
        QTest::newRow("not letters") << u"http://cdn.example.com/rain.m-3"_s << QString();
        QTest::newRow("not ASCII") << u"http://cdn.example.com/rain.mp%C3%A9"_s << QString();
        QTest::newRow("dot dot") << u"http://cdn.example.com/media/.."_s << QString();
        // The encoded dots stand for "..", so this must end like the row before it, with no
        // extension and no step out of the folder.
        QTest::newRow("encoded dot dot") << u"http://cdn.example.com/media/%2E%2E"_s << QString();
        QTest::newRow("encoded slash")
            << u"http://cdn.example.com/media/..%2F..%2Fetc%2Fpasswd"_s << QString();
        QTest::newRow("empty last component") << u"http://cdn.example.com/media/"_s << QString();
        QTest::newRow("no path") << u"http://cdn.example.com"_s << QString();
    }

    void fileName()
    {
        QFETCH(QString, url);
        QFETCH(QString, extension);

        const QUrl remote(url);
        const QString name = AudioCache::fileName(remote);
        // The expected name is worked out here independently: 64 hex digits of SHA-256 over the
        // encoded URL, then the extension. An mp3 therefore gets a name of 68 characters.
        const QString hash = QString::fromLatin1(
            QCryptographicHash::hash(remote.toEncoded(), QCryptographicHash::Sha256).toHex());
        QCOMPARE(name, hash + extension);

        // Whatever the URL, the file lies directly in the cache folder.
        QTemporaryDir dir;
        AudioCache cache(dir.path());
        const QFileInfo file(cache.filePath(remote));
        QCOMPARE(file.absolutePath(), QDir(dir.path()).absolutePath());
        QCOMPARE(file.fileName(), name);
    }

    // Both URLs end in audio.mp3. Names taken from the last component would collide, but the hash
    // covers the whole URL.
    void sameLastComponentDifferentFiles()
    {
        const QUrl first(u"https://cdn.example.com/stories/1/audio.mp3"_s);
        const QUrl second(u"https://cdn.example.com/stories/2/audio.mp3"_s);
        QVERIFY(AudioCache::fileName(first) != AudioCache::fileName(second));
    }

    // Remote means http or https together with a host; either part missing makes it false.
    void isRemote_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("remote");
        QTest::newRow("http") << u"http://127.0.0.1/a.mp3"_s << true;
        QTest::newRow("https") << u"https://cdn.example.com/a.mp3"_s << true;
        // QUrl lower-cases the scheme when it parses, so the spelling in the source makes no
        // difference.
        QTest::newRow("upper-case scheme") << u"HTTPS://cdn.example.com/a.mp3"_s << true;
        QTest::newRow("file") << u"file:///tmp/a.mp3"_s << false;
        QTest::newRow("ftp") << u"ftp://cdn.example.com/a.mp3"_s << false;
        QTest::newRow("data") << u"data:audio/mpeg;base64,AAAA"_s << false;
        QTest::newRow("no host") << u"http:///a.mp3"_s << false;
        QTest::newRow("relative") << u"/a.mp3"_s << false;
    }

    void isRemote()
    {
        QFETCH(QString, url);
        QFETCH(bool, remote);
        QCOMPARE(AudioCache::isRemote(QUrl(url)), remote);
    }

    // A body is kept only when the final status is 200, it is complete and not empty, and either
    // its first bytes or its declared type say audio. Each row breaks or bends one of these
    // conditions.
    void download_data()
    {
        QTest::addColumn<ScriptedServer::Mode>("mode");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("saved");

        using Mode = ScriptedServer::Mode;
        QTest::newRow("200") << Mode::Answer << response(200, audio) << true;
        // A run of the letter a has no audio signature, so here the declared type alone decides.
        QTest::newRow("audio type") << Mode::Answer
                                    << response(200, QByteArray(3000, 'a'), "Content-Type: audio/mpeg\r\n")
                                    << true;
        // The type is matched without regard to case, and the parameter after the semicolon is
        // ignored.
        QTest::newRow("octet-stream type")
            << Mode::Answer
            << response(200, QByteArray(3000, 'a'), "Content-Type: Application/Octet-Stream; x=y\r\n")
            << true;
        // The reverse case: the bytes are recognised as audio, which outweighs a type that says
        // text.
        QTest::newRow("audio bytes, text type")
            << Mode::Answer << response(200, audio, "Content-Type: text/plain\r\n") << true;
        QTest::newRow("captive page")
            << Mode::Answer
            << response(200, "<!DOCTYPE html><html><body>Sign in to the Wi-Fi</body></html>",
                   "Content-Type: text/html; charset=utf-8\r\n")
            << false;
        QTest::newRow("captive page without a type")
            << Mode::Answer << response(200, "<html><body>Sign in to the Wi-Fi</body></html>") << false;
        QTest::newRow("203") << Mode::Answer << response(203, audio) << false;
        // The range covers bytes 0 to 5002, which is 5003 of 90000. The content looks right, but
        // it is only a piece of the recording.
        QTest::newRow("206 nobody asked for")
            << Mode::Answer
            << response(206, audio, "Content-Type: audio/mpeg\r\nContent-Range: bytes 0-5002/90000\r\n")
            << false;
        // An audio type does not rescue an empty body.
        QTest::newRow("empty 200") << Mode::Answer << response(200, {}, "Content-Type: audio/mpeg\r\n")
                                   << false;
        QTest::newRow("empty 200 without Content-Length")
            << Mode::Answer
            << QByteArray("HTTP/1.1 200 OK\r\nContent-Type: audio/mpeg\r\nConnection: close\r\n\r\n")
            << false;
        // Without a length, a body ended by a reset cannot be told from a whole one:
        // only what it starts with can give it away.
        QTest::newRow("page cut off by a reset, without Content-Length")
            << Mode::CutOff << QByteArray("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n<html><bo") << false;
        QTest::newRow("page cut short without Content-Length")
            << Mode::Answer
            << QByteArray("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nConnection: close\r\n\r\n<html><bo")
            << false;
        // Without a length the closing of the connection marks the end of the body, and that
        // counts as complete when the content is audio.
        QTest::newRow("200 without Content-Length")
            << Mode::Answer << QByteArray("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + audio) << true;
        // A chunk starts with its size in hexadecimal, so 5003 is written as 138b. The chunk of
        // size 0 marks the proper end.
        QTest::newRow("200 chunked") << Mode::Answer
                                     << QByteArray("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n"
                                            + QByteArray::number(audio.size(), 16) + "\r\n" + audio
                                            + "\r\n0\r\n\r\n")
                                     << true;
        QTest::newRow("404 with a body") << Mode::Answer << response(404, "<html>Not Found</html>") << false;
        QTest::newRow("500") << Mode::Answer << response(500, "oops") << false;
        QTest::newRow("304") << Mode::Answer << response(304, {}) << false;
        // The header promises 9000 bytes but 5003 arrive, so the body is known to be short
        // although it starts like audio.
        QTest::newRow("shorter than Content-Length")
            << Mode::Answer
            << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 9000\r\nConnection: close\r\n\r\n" + audio)
            << false;
        // The chunk announces 5003 bytes and the connection ends after 100, without the closing
        // chunk.
        QTest::newRow("chunked, cut off")
            << Mode::Answer
            << QByteArray("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n"
                   + QByteArray::number(audio.size(), 16) + "\r\n" + audio.left(100))
            << false;
        QTest::newRow("hang-up") << Mode::HangUp << QByteArray() << false;
        QTest::newRow("redirect to a local file")
            << Mode::Answer << response(302, {}, "Location: file:///etc/hostname\r\n") << false;
        QTest::newRow("redirect to ftp")
            << Mode::Answer << response(302, {}, "Location: ftp://127.0.0.1/a.mp3\r\n") << false;
        // The target is the very path that was requested, so only the limit on redirects ends this
        // one.
        QTest::newRow("redirect to itself")
            << Mode::Answer << response(302, {}, "Location: /media/a.mp3\r\n") << false;
    }

    // Runs one scripted answer through a real download and checks the reported result, the folder,
    // the saved bytes and the console together.
    void download()
    {
        QFETCH(ScriptedServer::Mode, mode);
        QFETCH(QByteArray, answer);
        QFETCH(bool, saved);

        ScriptedServer server;
        server.mode = mode;
        server.answer = answer;
        QVERIFY(server.listen());
        QTemporaryDir dir;
        AudioCache cache(dir.path());
        const QUrl from(server.origin() + u"/media/a.mp3"_s);
        const QString to = cache.filePath(from);

        // Starts capturing before the download, so that nothing printed along the way is missed.
        Console::Capture console;
        QCOMPARE(downloadNow(cache, from, to), saved);
        QVERIFY(!server.received.isEmpty()); // a connection closed unanswered is tried twice
        // After a failure the folder has to be empty: neither the target nor a temporary file may
        // remain.
        QCOMPARE(everything(dir.path()), saved ? QStringList { QFileInfo(to).fileName() } : QStringList());
        if (saved) {
            // For a chunked answer the framing is not part of the body, so the expected content is
            // the audio itself. Otherwise it is whatever follows the blank line, four bytes after
            // the place where that separator starts.
            const QByteArray body
                = answer.contains("chunked") ? audio : answer.mid(answer.indexOf("\r\n\r\n") + 4);
            QCOMPARE(readFile(to), body);
            QCOMPARE(console.lines(), QStringList { u"✅ Audio saved to: "_s + to });
        } else {
            // A failed transfer prints nothing. Only an error while saving does, as
            // saveFailureIsReported() shows.
            QCOMPARE(console.lines(), QStringList());
        }
    }

    void startsLikeAudio_data()
    {
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<bool>("audio");
        QTest::newRow("ID3 tag") << QByteArray("ID3\x04\x00") << true;
        QTest::newRow("MPEG frame") << QByteArray("\xFF\xFB\x90\x64", 4) << true;
        QTest::newRow("ADTS frame") << QByteArray("\xFF\xF1\x50\x80", 4) << true;
        // The length is given because the text contains zero bytes; without it the array would end
        // at the first one. RIFF is shared by several formats, so the WAVE at offset 8 has to be
        // checked too.
        QTest::newRow("WAVE") << QByteArray("RIFF\x24\x08\x00\x00WAVEfmt ", 16) << true;
        // The literal is split because a hex escape takes in every hex digit that follows, and the
        // A of AIFF is one.
        QTest::newRow("AIFF") << QByteArray("FORM\x00\x00\x10\x00"
                                            "AIFFCOMM",
            16) << true;
        // No length is given, so the array ends before the zero byte and holds just "OggS". Those
        // four bytes have to be enough.
        QTest::newRow("Ogg") << QByteArray("OggS\x00\x02") << true;
        QTest::newRow("FLAC") << QByteArray("fLaC\x00\x00\x00\x22") << true;
        // The signature starts at offset 4, after the size of the box. The literal is split for
        // the same reason as above, since f is a hex digit.
        QTest::newRow("M4A") << QByteArray("\x00\x00\x00\x20"
                                           "ftypM4A ",
            12) << true;
        QTest::newRow("WebM") << QByteArray("\x1A\x45\xDF\xA3\x9F") << true;
        // The container matches the WAVE row, but the form type at offset 8 is AVI, so it is
        // refused.
        QTest::newRow("RIFF that is not WAVE") << QByteArray("RIFF\x24\x08\x00\x00"
                                                             "AVI LIST",
            16) << false;
        QTest::newRow("HTML") << QByteArray("<!DOCTYPE html>") << false;
        QTest::newRow("JSON") << QByteArray("{\"error\":\"expired\"}") << false;
        QTest::newRow("byte order mark") << QByteArray("\xEF\xBB\xBF<html>") << false;
        // The first byte fits an MPEG frame, but the sync pattern runs into the second byte, so
        // one byte alone proves nothing.
        QTest::newRow("one byte") << QByteArray("\xFF") << false;
        QTest::newRow("nothing") << QByteArray() << false;
    }

    void startsLikeAudio()
    {
        QFETCH(QByteArray, head);
        // QTEST reads the expected value from the "audio" column itself. Fetching it into a local
        // variable would hide the audio constant above.
        QTEST(AudioCache::startsLikeAudio(head), "audio");
    }

    // Accepts audio/ followed by a subtype, and application/octet-stream, ignoring case and
    // parameters. A missing type counts as not audio, which leaves the decision to the first
    // bytes.
    void isAudioType_data()
    {
        QTest::addColumn<QByteArray>("type");
        QTest::addColumn<bool>("audio");
        QTest::newRow("audio/mpeg") << QByteArray("audio/mpeg") << true;
        QTest::newRow("with parameters") << QByteArray("Audio/Ogg; codecs=opus") << true;
        QTest::newRow("octet-stream") << QByteArray("application/octet-stream") << true;
        QTest::newRow("bare audio/") << QByteArray("audio/") << false;
        QTest::newRow("HTML") << QByteArray("text/html; charset=utf-8") << false;
        QTest::newRow("video") << QByteArray("video/mp4") << false;
        QTest::newRow("none") << QByteArray() << false;
    }

    void isAudioType()
    {
        QFETCH(QByteArray, type);
        QTEST(AudioCache::isAudioType(type), "audio");
    }

    // https to http cannot be served here without TLS, so the rule is checked as such.
    void mayRedirect_data()
    {
        // The target must be http or https with a host, and a chain that is on https may not step
        // down to http. Moving up from http to https is allowed.
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("http to http") << u"http://a.example/x.mp3"_s << u"http://b.example/y.mp3"_s << true;
        QTest::newRow("http to https") << u"http://a.example/x.mp3"_s << u"https://b.example/y.mp3"_s << true;
        QTest::newRow("https to https")
            << u"https://a.example/x.mp3"_s << u"HTTPS://b.example/y.mp3"_s << true;
        QTest::newRow("https to http")
            << u"https://a.example/x.mp3"_s << u"http://a.example/x.mp3"_s << false;
        QTest::newRow("to a file") << u"http://a.example/x.mp3"_s << u"file:///etc/hostname"_s << false;
        QTest::newRow("to ftp") << u"http://a.example/x.mp3"_s << u"ftp://a.example/x.mp3"_s << false;
        QTest::newRow("to data") << u"http://a.example/x.mp3"_s << u"data:audio/mpeg;base64,AAAA"_s << false;
        QTest::newRow("to no host") << u"http://a.example/x.mp3"_s << u"http:///x.mp3"_s << false;
    }

    void mayRedirect()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QTEST(AudioCache::mayRedirect(QUrl(from), QUrl(to)), "allowed");
    }

    // Every run of a chain of up to five redirects is saved; a sixth is not followed.
    void redirectChains_data()
    {
        QTest::addColumn<int>("hops");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("saved");
        for (int hops = 1; hops <= AudioCache::maximumRedirects; ++hops)
            QTest::addRow("%d hops", hops) << hops << 302 << true;
        // The other redirect codes need only one hop each, as the limit on the length is already
        // covered by the 302 rows.
        for (const int status : { 301, 303, 307, 308 })
            QTest::addRow("1 hop of %d", status) << 1 << status << true;
        QTest::newRow("6 hops") << 6 << 302 << false;
    }

    void redirectChains()
    {
        QFETCH(int, hops);
        QFETCH(int, status);
        QFETCH(bool, saved);
        // Each row is repeated twenty times, so a result that depends on timing would show up as a
        // count between 0 and 20.
        constexpr int runs = 20;

        ScriptedServer server;
        server.answer = response(404, "<html>Not Found</html>");
        server.answers
            = redirectChain("/media", hops, response(200, audio, "Content-Type: audio/mpeg\r\n"), status);
        QVERIFY(server.listen());
        QTemporaryDir dir;
        AudioCache cache(dir.path());
        const QUrl from(server.origin() + u"/media/hop/"_s + QString::number(hops));
        int kept = 0;
        for (int run = 0; run < runs; ++run) {
            // Each run gets a file name of its own, so a file saved by an earlier run cannot pass
            // for the result of this one.
            const QString to = dir.filePath(u"run-%1.mp3"_s.arg(run));
            const std::optional<bool> result = downloadNow(cache, from, to);
            QVERIFY(result.has_value());
            // Adds 1 for a saved file and 0 otherwise, so the total must come to 20 or to nothing.
            kept += *result;
            QCOMPARE(readFile(to), *result ? audio : QByteArray());
        }
        QCOMPARE(kept, saved ? runs : 0);
        // A refused chain stops at the sixth redirect: the last target is never asked for.
        QCOMPARE(server.received.size(), runs * (saved ? hops + 1 : AudioCache::maximumRedirects + 1));
    }

    void failedDownloadKeepsTheOldFile()
    {
        ScriptedServer server;
        server.answer = response(404, "<html>Not Found</html>");
        QVERIFY(server.listen());
        QTemporaryDir dir;
        AudioCache cache(dir.path());
        const QUrl from(server.origin() + u"/media/a.mp3"_s);
        // The old recording is put in place first. A failed download must leave it untouched, so
        // the target may not be opened or removed before the new body has been accepted.
        QVERIFY(writeFile(cache.filePath(from), audio));
        QCOMPARE(downloadNow(cache, from, cache.filePath(from)), false);
        QCOMPARE(readFile(cache.filePath(from)), audio);
    }

    void replacesAnExistingFile()
    {
        ScriptedServer server;
        server.answer = response(200, audio);
        QVERIFY(server.listen());
        QTemporaryDir dir;
        AudioCache cache(dir.path());
        const QUrl from(server.origin() + u"/media/a.mp3"_s);
        // The old content is shorter than the new and of another kind, so the comparison below
        // fails if any of it survives.
        QVERIFY(writeFile(cache.filePath(from), "<html>an old error page</html>"));
        QCOMPARE(downloadNow(cache, from, cache.filePath(from)), true);
        QCOMPARE(readFile(cache.filePath(from)), audio);
    }

    void twoDownloadsOfOneUrlLeaveOneWholeFile()
    {
        ScriptedServer server;
        server.answer = response(200, audio);
        server.answerAfter = 2; // both are under way before either is answered
        QVERIFY(server.listen());
        QTemporaryDir dir;
        AudioCache cache(dir.path());
        const QUrl from(server.origin() + u"/media/a.mp3"_s);
        const QString to = cache.filePath(from);

        int saved = 0;
        int finished = 0;
        for (int i = 0; i < 2; ++i) {
            // The completion counts calls and successes separately, so one that runs twice or
            // reports false can be told apart.
            cache.download(from, to, [&](bool result) {
                ++finished;
                saved += result;
            });
        }
        QTRY_COMPARE(finished, 2);
        QCOMPARE(saved, 2);
        // Two requests reach the server: a second download of the same URL does not join the first
        // but runs on its own, and both report success.
        QCOMPARE(server.received.size(), 2);
        QCOMPARE(everything(dir.path()), QStringList { QFileInfo(to).fileName() });
        QCOMPARE(readFile(to), audio);
    }

    void saveFailureIsReported()
    {
        ScriptedServer server;
        server.answer = response(200, audio);
        QVERIFY(server.listen());
        QTemporaryDir dir;
        AudioCache cache(dir.path());
        const QUrl from(server.origin() + u"/media/a.mp3"_s);
        // A folder in the way cannot be replaced by a file.
        const QString to = cache.filePath(from);
        // The folder is given a child so that it is not empty and cannot be removed as an empty
        // one to make room.
        QVERIFY(QDir().mkpath(to + u"/inside"_s));

        Console::Capture console;
        QCOMPARE(downloadNow(cache, from, to), false);
        QCOMPARE(console.lines().size(), 1);
        QVERIFY2(console.lines().first().startsWith(u"Error saving audio file: "_s),
            qPrintable(console.lines().first()));
        // The folder in the way is still the only entry, so the body that could not be put in
        // place has not been left under another name.
        QCOMPARE(everything(dir.path()), QStringList { QFileInfo(to).fileName() });
    }

    void refusesUrlsThatAreNotHttp()
    {
        QTemporaryDir dir;
        AudioCache cache(dir.path());
        const QString source = dir.filePath(u"source.mp3"_s);
        // The source exists and holds valid audio, so the refusal can only come from its scheme.
        QVERIFY(writeFile(source, audio));
        const QString to = dir.filePath(u"copy.mp3"_s);
        QCOMPARE(downloadNow(cache, QUrl::fromLocalFile(source), to), false);
        QVERIFY(!QFile::exists(to));
    }

    // Entries are named a, b, c by their position in the lists, and the expected evictions are in
    // the order they are chosen, oldest first. Eviction stops as soon as the rest fits the
    // capacity.
    void evictionTakesTheLeastRecentlyPlayed_data()
    {
        QTest::addColumn<QList<qint64>>("sizes");
        QTest::addColumn<QList<int>>("minutesAgo");
        QTest::addColumn<QStringList>("kept");
        QTest::addColumn<qint64>("capacity");
        QTest::addColumn<QStringList>("evicted");

        using Sizes = QList<qint64>;
        using Ages = QList<int>;
        QTest::newRow("fits") << Sizes { 100, 200 } << Ages { 5, 1 } << QStringList() << qint64(300)
                              << QStringList();
        // 300 bytes against a capacity of 200: b was played longest ago, and removing it alone
        // brings the total to exactly 200, which fits.
        QTest::newRow("least recently played goes") << Sizes { 100, 100, 100 } << Ages { 1, 30, 10 }
                                                    << QStringList() << qint64(200) << QStringList { u"b"_s };
        // The total falls from 400 to 300, 200 and then 100, and only the last of these is within
        // 150.
        QTest::newRow("as many as it takes")
            << Sizes { 100, 100, 100, 100 } << Ages { 4, 3, 2, 1 } << QStringList() << qint64(150)
            << QStringList { u"a"_s, u"b"_s, u"c"_s };
        // Of 600 bytes, removing c and b still leaves 500, over the 400 allowed, so a has to go
        // although it was played last.
        QTest::newRow("a big recent one still goes when it must")
            << Sizes { 500, 50, 50 } << Ages { 1, 10, 20 } << QStringList() << qint64(400)
            << QStringList { u"c"_s, u"b"_s, u"a"_s };
        // The same files with a capacity of 500: after c and b the 500 bytes of a just fit, so it
        // stays.
        QTest::newRow("small old ones go before a big recent one")
            << Sizes { 500, 50, 50 } << Ages { 1, 10, 20 } << QStringList() << qint64(500)
            << QStringList { u"c"_s, u"b"_s };
        QTest::newRow("the playing one stays though oldest")
            << Sizes { 100, 100, 100 } << Ages { 30, 20, 10 } << QStringList { u"a"_s } << qint64(200)
            << QStringList { u"b"_s };
        // Only c may go, which leaves the 200 bytes of a and b over the capacity of 150. Entries
        // that must stay outrank the limit.
        QTest::newRow("playing and downloading stay over the cap")
            << Sizes { 100, 100, 100 } << Ages { 30, 20, 10 } << QStringList { u"a"_s, u"b"_s } << qint64(150)
            << QStringList { u"c"_s };
        QTest::newRow("same time: by name")
            << Sizes { 100, 100 } << Ages { 5, 5 } << QStringList() << qint64(100) << QStringList { u"a"_s };
        QTest::newRow("nothing allowed") << Sizes { 10, 20 } << Ages { 2, 1 } << QStringList() << qint64(0)
                                         << QStringList { u"a"_s, u"b"_s };
    }

    void evictionTakesTheLeastRecentlyPlayed()
    {
        QFETCH(QList<qint64>, sizes);
        QFETCH(QList<int>, minutesAgo);
        QFETCH(QStringList, kept);
        QFETCH(qint64, capacity);
        QFETCH(QStringList, evicted);

        // A fixed moment is enough, because only the order of the times matters to the choice.
        const QDateTime now(QDate(2026, 12, 15), QTime(23, 0), QTimeZone::utc());
        QList<AudioCache::Entry> entries;
        qint64 keptBytes = 0;
        for (qsizetype i = 0; i < sizes.size(); ++i) {
            const QString name(QChar(char16_t(u'a' + i)));
            entries.append({ name, sizes[i], now.addSecs(-60 * minutesAgo[i]) });
            if (kept.contains(name))
                keptBytes += sizes[i];
        }
        const QSet<QString> keep(kept.cbegin(), kept.cend());
        const QStringList chosen = AudioCache::chooseEvictions(entries, capacity, keep);
        QCOMPARE(chosen, evicted);

        // Adds up what remains, as a check that does not depend on the expected list. With a and b
        // kept under a capacity of 150, 200 bytes remain, which equals what had to stay.
        qint64 left = 0;
        for (const AudioCache::Entry &entry : std::as_const(entries)) {
            if (!chosen.contains(entry.path))
                left += entry.size;
        }
        // Within the cap, unless what must stay is bigger on its own.
        QVERIFY(left <= std::max(capacity, keptBytes));
    }

    // The real folder: a smaller capacity removes the least recently played files
    // but never the one playing nor the one a download is replacing.
    void capacitySparesThePlayingAndTheDownloading()
    {
        ScriptedServer server;
        server.mode = ScriptedServer::Mode::Silent; // the download stays under way
        QVERIFY(server.listen());
        QTemporaryDir dir;
        const auto path
            = [&dir](const char *name) { return dir.filePath(QString::fromLatin1(name) + u".mp3"_s); };
        // Five files of 1000 bytes. From oldest to newest they are c, a, b, d and e, so the two
        // that must be spared are not simply the newest.
        QVERIFY(writePlayed(path("a"), 1000, 50));
        QVERIFY(writePlayed(path("b"), 1000, 40));
        QVERIFY(writePlayed(path("c"), 1000, 60));
        QVERIFY(writePlayed(path("d"), 1000, 30));
        QVERIFY(writePlayed(path("e"), 1000, 20));

        AudioCache cache(dir.path(), 10'000);
        QCOMPARE(cache.usedBytes(), 5000);
        QSignalSpy changes(&cache, &AudioCache::usageChanged);
        cache.setPlaying(path("b"));
        bool finished = false;
        cache.download(
            QUrl(server.origin() + u"/media/c.mp3"_s), path("c"), [&finished](bool) { finished = true; });
        // Waits until the request has arrived, so the download of c is truly under way when the
        // capacity shrinks.
        QTRY_COMPARE(server.received.size(), 1);

        // The limit of 2500 is reached by dropping a, d and e: 5000 falls to 4000, 3000 and 2000.
        // Passing over c and b is what makes even the newest file, e, go.
        cache.setCapacity(2500);
        QVERIFY(QFile::exists(path("b")));
        QVERIFY(QFile::exists(path("c")));
        for (const char *gone : { "a", "d", "e" })
            QVERIFY2(!QFile::exists(path(gone)), gone);
        QCOMPARE(cache.usedBytes(), 2000);
        // The change is announced once for the whole eviction, not once for each file removed.
        QCOMPARE(changes.count(), 1);
        // The download has still not ended, so c was spared while it was being replaced and not
        // afterwards.
        QVERIFY(!finished);
    }

    // "Clear downloads": the recordings and the pictures go, and the size shown
    // follows.
    void clearEmptiesTheCacheAndTheShownSize()
    {
        QTemporaryDir dir;
        const QString audioFolder = dir.filePath(u"audio"_s);
        const QString images = dir.filePath(u"images"_s);
        QVERIFY(QDir().mkpath(audioFolder) && QDir().mkpath(images + u"/data8/f"_s));
        QVERIFY(writePlayed(audioFolder + u"/a.mp3"_s, 1'500'000, 3));
        QVERIFY(writePlayed(audioFolder + u"/b.mp3"_s, 1'000'000, 2));
        // Placed two folders down, so the size and the clearing have to reach into subfolders.
        QVERIFY(writePlayed(images + u"/data8/f/1.d"_s, 200'000, 1));
        QVERIFY(writePlayed(images + u"/artwork.png"_s, 100'000, 1));

        AudioCache cache(audioFolder);
        DownloadStorage storage(cache, images);
        // 2,500,000 bytes of audio and 300,000 of pictures. The text counts a megabyte as a
        // million bytes, which gives 2.8 MB.
        QCOMPARE(storage.usedBytes(), 2'800'000);
        QCOMPARE(storage.usedText(), u"2.8 MB"_s);
        QSignalSpy shown(&storage, &DownloadStorage::usedBytesChanged);
        // Being the playing file protects a.mp3 from eviction but not from clear(): the audio
        // folder is expected to be empty afterwards.
        cache.setPlaying(audioFolder + u"/a.mp3"_s);

        storage.clear();
        QCOMPARE(storage.usedBytes(), 0);
        QCOMPARE(storage.usedText(), u"0 bytes"_s);
        // Emptying both places is announced as a single change.
        QCOMPARE(shown.count(), 1);
        QCOMPARE(everything(audioFolder), QStringList());
        QCOMPARE(cache.usedBytes(), 0);
        // Only files are looked for, so empty subfolders may remain.
        QDirIterator left(images, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        QVERIFY(!left.hasNext());
    }

    // A download that lands after "Clear downloads" is not kept.
    void aDownloadUnderWayWhenClearedIsNotKept()
    {
        ScriptedServer server;
        server.answer = response(200, audio);
        server.answerAfter = 2; // answered only once the second request arrives
        QVERIFY(server.listen());
        QTemporaryDir dir;
        AudioCache cache(dir.path());
        const QUrl from(server.origin() + u"/media/a.mp3"_s);
        std::optional<bool> saved;
        cache.download(from, cache.filePath(from), [&saved](bool result) { saved = result; });
        // The first request has to be in before clear() runs; otherwise the download would not yet
        // be under way.
        QTRY_COMPARE(server.received.size(), 1);
        cache.clear();
        const QUrl other(server.origin() + u"/media/b.mp3"_s);
        // This second request releases both answers. It was started after the clearing, so its
        // file is kept.
        QCOMPARE(downloadNow(cache, other, cache.filePath(other)), true);
        QTRY_VERIFY(saved.has_value());
        // The server answered this one with complete audio as well, so it reports false only
        // because the cache was cleared in between.
        QCOMPARE(*saved, false);
        QVERIFY(!QFile::exists(cache.filePath(from)));
        QVERIFY(QFile::exists(cache.filePath(other)));
    }

    void leftoversGoAtTheNextStart()
    {
        QTemporaryDir dir;
        const QString kept = dir.filePath(AudioCache::fileName(QUrl(u"https://cdn.example.com/a.mp3"_s)));
        // Named with the cache's own prefix for temporary files, the way a download that was cut
        // short by a quit would leave it.
        const QString unfinished = dir.filePath(AudioCache::temporaryPrefix + u"Ab12Cd"_s);
        QVERIFY(writeFile(kept, audio));
        QVERIFY(writeFile(unfinished, audio.left(100)));

        // Constructing the cache is what removes the leftovers. The finished recording, which
        // lacks the prefix, has to survive.
        AudioCache cache(dir.path());
        QVERIFY(QFile::exists(kept));
        QVERIFY(!QFile::exists(unfinished));
    }
};

QTEST_GUILESS_MAIN(TestAudioCache)
#include "tst_audiocache.moc"
