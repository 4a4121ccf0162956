// velmo-backend tested as the app and scripts meet it: the real binary on a
// loopback port, serving a content folder written by the test.

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <arpa/inet.h>
#include <atomic>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <zlib.h>

using namespace Qt::StringLiterals;

namespace {

// The server must swap `{{BASE_URL}}` for its own address, and the tests do the same swap and
// compare byte for byte, so the spacing here matters. Several cases also edit this text by exact
// pieces, such as `"type_id": 1, `, `"id": 3,`, `"Rain"`, `, "sort_id": 1` and the closing
// `]}]}]}`. If a piece no longer matches, the replacement does nothing and the case runs on an
// unchanged catalogue.
const QByteArray catalogueTemplate = R"({"status": true, "data": [{"type_id": 1, "type_name": "Stories",
  "categories": [{"category": {"id": 3, "title": "Calm", "image": "{{BASE_URL}}/media/art/calm.png", "rank": 1},
  "audio_stories": [{"id": 7, "title": "Rain", "image": "{{BASE_URL}}/media/art/rain.png",
    "male_audio_url": "{{BASE_URL}}/media/audio.mp3", "female_audio_url": null, "sort_id": 1}]}]}]})";

// Written to two places beside the content folder, one of them reached through a linked folder.
// Finding this text in a reply means that the server read outside its media folder.
const QByteArray secret = "the secret next to the content folder";

// 1000 bytes in which every offset is told apart from its neighbours.
QByteArray audioBytes()
{
    QByteArray bytes;
    // The factor 7 makes neighbours differ, and `i / 251` shifts the pattern after each full
    // cycle. Offset 0 holds 0, but offset 251 holds (1757 + 1) % 251 = 1, so a range served 251
    // bytes off is noticed too.
    for (int i = 0; i < 1000; ++i)
        bytes += char((i * 7 + i / 251) % 251);
    return bytes;
}

// Creates the parent folders and replaces what the file held. The checks inside return from this
// helper alone: after a failure the test is marked as failed, but its caller goes on. The file is
// closed on return, so the bytes are there for the backend's next read.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
    QCOMPARE(file.write(bytes), bytes.size());
}

// A missing file reads as empty, which lets the event tests take their "before" state even when
// nothing has been posted yet.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Starts velmo-backend and returns the base URL it announces (empty if it did not).
QString startBackend(QProcess &process, const QStringList &arguments)
{
    // The caller owns the process and has to stop it. Standard output stays the read channel, so
    // messages on standard error don't count as the awaited line. They are left for the caller to
    // read and show.
    process.start(QStringLiteral(VELMO_BACKEND_BINARY), arguments);
    if (!process.waitForStarted(10'000))
        return {};
    // A read can bring half a line, so the loop goes on until a line end has come. The ten seconds
    // apply to each wait. The line is taken out of the buffer, which is why cleanupTestCase can
    // expect standard output to be empty later.
    while (!process.canReadLine()) {
        if (!process.waitForReadyRead(10'000))
            return {};
    }
    return QString::fromUtf8(process.readLine()).trimmed();
}

// A default Reply, with status 0, stands for no answer at all. No HTTP status is 0, so a lost
// connection fails a status check instead of passing for some reply.
struct Reply {
    int status = 0;
    QByteArray body;
    httplib::Headers headers;

    [[nodiscard]] QByteArray header(const char *name) const
    {
        // An absent header comes back as a null array, which compares equal to an empty one. Tests
        // use `QByteArray()` to say that a header must not be there; a header present with an
        // empty value would pass as well.
        const auto it = headers.find(name);
        return it == headers.end() ? QByteArray() : QByteArray::fromStdString(it->second);
    }
};

// The target goes out exactly as given: escapes, dot segments and backslashes
// are what the traversal cases are about.
enum class Decompress { Yes, No };

// Each call makes its own client and connection and shares nothing with other calls, so several
// threads may send at once, as the concurrent and kill tests do.
Reply send(const QString &baseUrl, const QByteArray &method, const QByteArray &target,
    const QByteArray &body = {}, const httplib::Headers &headers = {},
    Decompress decompress = Decompress::Yes)
{
    const QUrl url(baseUrl);
    httplib::Client client(url.host().toStdString(), url.port());
    client.set_url_encode(false);
    // Without decompression httplib's client sends no Accept-Encoding of its own.
    client.set_decompress(decompress == Decompress::Yes);
    httplib::Request request;
    request.method = method.toStdString();
    request.path = target.toStdString();
    request.headers = headers;
    request.body = body.toStdString();
    // A request without a body goes out without a content type. The form the app uses, with the
    // type but no body, is tested through Qt in catalogueAsTheAppAsksForIt.
    if (!body.isEmpty())
        request.set_header("Content-Type", "application/json");
    // A refused, broken or timed-out connection gives an empty result. It becomes status 0, which
    // the posting loop in killsDuringBatchesLeaveWholeLines counts on when its server dies under
    // it.
    const httplib::Result result = client.send(request);
    if (!result)
        return {};
    return { result->status, QByteArray::fromStdString(result->body), result->headers };
}

// The catalogue as a client that sends `acceptEncoding` (none when null) gets it,
// body untouched.
Reply catalogueEncoded(const QString &baseUrl, const QByteArray &acceptEncoding, const QByteArray &host = {})
{
    // Null and empty differ here: `QByteArray()` sends no Accept-Encoding, while `QByteArray("")`
    // sends the header with an empty value. Decompression is off so that the caller sees the
    // compressed bytes and their headers as they came. A given `host` replaces the Host that
    // httplib would derive from the URL.
    httplib::Headers headers;
    if (!acceptEncoding.isNull())
        headers.emplace("Accept-Encoding", acceptEncoding.toStdString());
    if (!host.isEmpty())
        headers.emplace("Host", host.toStdString());
    return send(baseUrl, "POST", "/api/v2/home", {}, headers, Decompress::No);
}

// The one gzip member `data` holds, inflated; null when it is not exactly that.
QByteArray gunzip(const QByteArray &data)
{
    z_stream stream {};
    // 15 is the largest window, 32 KiB, and adding 16 makes zlib accept the gzip format alone. A
    // body in zlib or raw deflate form is therefore an error, even though it could be inflated
    // with other settings.
    if (inflateInit2(&stream, 15 + 16) != Z_OK)
        return {};
    QByteArray out;
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.constData()));
    stream.avail_in = uInt(data.size());
    int status = Z_OK;
    char buffer[64 * 1024];
    // The whole input is handed over once and the output is drained 64 KiB at a time: 150 KiB of
    // text takes rounds of 64, 64 and 22. Input that stops too early makes inflate report that it
    // can't go on, which is not Z_OK, so the loop ends there as well.
    while (status == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef *>(buffer);
        stream.avail_out = sizeof buffer;
        status = inflate(&stream, Z_NO_FLUSH);
        // `avail_out` is the room left over, so the difference is what this round produced. The
        // last round is seldom full.
        out.append(buffer, qsizetype(sizeof buffer - stream.avail_out));
    }
    // Reaching the end of the stream is not enough: bytes left in the input would mean trailing
    // data or a second member. `inflateEnd` comes before the return so that zlib's memory is freed
    // on both outcomes.
    const bool whole = status == Z_STREAM_END && stream.avail_in == 0;
    inflateEnd(&stream);
    return whole ? out : QByteArray();
}

// What a client reads from the catalogue reply: the body, inflated when it says gzip.
QByteArray decodedBody(const Reply &reply)
{
    // A damaged gzip body becomes null here, so a test comparing the result with the expected
    // catalogue fails without a check of its own.
    return reply.header("Content-Encoding") == "gzip" ? gunzip(reply.body) : reply.body;
}

QList<QJsonObject> jsonLines(const QByteArray &text)
{
    QList<QJsonObject> objects;
    for (const QByteArray &line : text.split('\n')) {
        // Text ending in a newline splits into one more, empty, piece, which is skipped. A line
        // that doesn't parse turns into an empty object instead of being dropped, so counts stay
        // right and the comparison with the expected objects fails.
        if (!line.isEmpty())
            objects << QJsonDocument::fromJson(line).object();
    }
    return objects;
}

// Raises this process's soft descriptor limit to the hard one; false when even that
// is below `needed`.
bool allowDescriptors(rlim_t needed)
{
    // The tests with many sockets hold one descriptor per connection in this process. The raised
    // limit lasts for the rest of the run and is inherited by backends started later; the shared
    // one was started before and keeps the limit it had.
    rlimit limit {};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0)
        return false;
    if (limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        ::setrlimit(RLIMIT_NOFILE, &limit);
    }
    return limit.rlim_cur >= needed;
}

// A loopback TCP connection made with a plain socket: thousands of them are what
// the idle-connection case is about. -1 when it cannot be made.
int openConnection(const QString &baseUrl)
{
    // SOCK_CLOEXEC keeps the socket out of backends that later tests start; an inherited copy
    // would hold the connection open after the test had closed its own. The caller owns the
    // returned descriptor.
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    sockaddr_in address {};
    address.sin_family = AF_INET;
    // Of the base URL just the port is used, turned into network byte order. The address is fixed
    // to loopback.
    address.sin_port = htons(quint16(QUrl(baseUrl).port()));
    ::inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
    if (::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// True once the server has closed `fd`: it reads as ended or broken.
bool closedByServer(int fd)
{
    // With a time-out of 0 the poll doesn't wait, so thousands of sockets can be checked in one
    // pass. Zero events means an open connection on which nothing has happened.
    pollfd entry { fd, POLLIN | POLLRDHUP, 0 };
    if (::poll(&entry, 1, 0) <= 0)
        return false;
    char byte;
    // Zero is an orderly close and -1 a broken connection, and both count as closed. A waiting
    // byte gives 1, so the answer is false and that byte is consumed. If the server sends a reply
    // before it closes, the close is seen once repeated calls have read the reply away.
    return ::recv(fd, &byte, 1, MSG_DONTWAIT) <= 0;
}

// A GET that must be answered within a second, as a listener's player would need;
// the time it took goes to the log for the record.
int answeredWithinASecond(const QString &baseUrl, const char *target)
{
    const QUrl url(baseUrl);
    httplib::Client client(url.host().toStdString(), url.port());
    // The time-outs turn a stuck server into a failed result, returned as 0, instead of a test
    // that hangs. The client is new for each call, so the request has to be accepted next to the
    // connections that the test is holding open.
    client.set_connection_timeout(1, 0);
    client.set_read_timeout(1, 0);
    client.set_write_timeout(1, 0);
    QElapsedTimer timer;
    timer.start();
    const httplib::Result result = client.Get(target);
    qInfo("GET %s: %s in %lld ms", target, result ? std::to_string(result->status).c_str() : "no answer",
        timer.elapsed());
    return result ? result->status : 0;
}

} // namespace

// Most cases talk to one backend that initTestCase starts over `m_content`; the ones needing other
// options, a kill or a broken folder start their own over a temporary folder. Qt Test runs the
// slots in the order they are declared and they share the content, so a case that changes a file
// there has to put it back. Events are only added, so a case measures what came after its own
// start.
class TestBackendServer : public QObject {
    Q_OBJECT

private:
    // Declared before the backend, so it is destroyed after it: the process is gone by the time
    // the folder is removed. The content lives one level down, which leaves room for files that
    // are next to it and must not be served.
    QTemporaryDir m_root;
    QString m_content;
    QProcess m_backend;
    QString m_baseUrl;
    const QByteArray m_audio = audioBytes();
    // 3,145,745 bytes. The extra 17 make the size odd, so it is no multiple of a power-of-two
    // buffer and the last piece of a stream is a partial one.
    static constexpr qint64 largeSize = 3 * 1024 * 1024 + 17;
    QByteArray m_large;

    // Sends to the shared backend. It reads the base URL and changes no member, so the posting
    // threads can call it together.
    [[nodiscard]] Reply request(const QByteArray &method, const QByteArray &target,
        const QByteArray &body = {}, const httplib::Headers &headers = {}) const
    {
        return send(m_baseUrl, method, target, body, headers);
    }
    // The file used when no `--events` option is given, as for the shared backend.
    [[nodiscard]] QString eventsFile() const { return m_content + u"/events.jsonl"_s; }

private slots:
    // The content has to be complete before the backend starts, because it refuses to run without
    // a valid catalogue (see refusesToStart).
    void initTestCase()
    {
        QVERIFY(m_root.isValid());
        m_content = m_root.filePath(u"content"_s);
        writeFile(m_content + u"/catalogue.json"_s, catalogueTemplate);
        writeFile(m_root.filePath(u"secret.txt"_s), secret);
        writeFile(m_root.filePath(u"outside/secret.txt"_s), secret);
        const QString media = m_content + u"/media/"_s;
        writeFile(media + u"audio.mp3"_s, m_audio);
        // Each of these files holds its own relative name, so mediaFiles can tell from the body
        // which file was really served.
        for (const QString &name : { u"b.ogg"_s, u"c.wav"_s, u"art/calm.png"_s, u"d.jpg"_s, u"e.JPEG"_s,
                 u"f.svg"_s, u"g.bin"_s, u"noextension"_s, u"with space.mp3"_s })
            writeFile(media + name, name.toUtf8());
        writeFile(media + u"empty.wav"_s, {});
        m_large.reserve(largeSize);
        // Each number is the offset at which it is written: "0 2 4 6 8 10 13 16 " and so on. A
        // piece that is lost, repeated or moved therefore shows up in the comparison. The last
        // number may run past the wanted size, and the truncation trims it.
        while (m_large.size() < largeSize)
            m_large += QByteArray::number(m_large.size()) + ' ';
        m_large.truncate(largeSize);
        writeFile(media + u"large.ogg"_s, m_large);
        // Two links lead out of the media folder, one to a file and one to a folder, and must give
        // 404. The third stays inside and must work, so refusing links altogether would not pass.
        QVERIFY(QFile::link(m_root.filePath(u"secret.txt"_s), media + u"outside.mp3"_s));
        QVERIFY(QFile::link(m_root.filePath(u"outside"_s), media + u"outside-folder"_s));
        QVERIFY(QFile::link(media + u"audio.mp3"_s, media + u"inside-link.mp3"_s));

        // Port 0 lets the system pick a free port, so runs side by side don't collide. The
        // announced line has to carry the port really in use, which is why the pattern below
        // rejects one that starts with 0.
        m_baseUrl = startBackend(m_backend, { u"--port"_s, u"0"_s, u"--content"_s, m_content });
        QVERIFY2(QRegularExpression(u"^http://127\\.0\\.0\\.1:[1-9][0-9]*$"_s).match(m_baseUrl).hasMatch(),
            qPrintable(m_baseUrl + QString::fromLocal8Bit(m_backend.readAllStandardError())));
    }

    void cleanupTestCase()
    {
        // On Unix this sends SIGTERM. The shared backend must still end by itself with code 0
        // after the load of the earlier cases, the idle and slow connections among them.
        m_backend.terminate();
        QVERIFY(m_backend.waitForFinished(20'000));
        QCOMPARE(m_backend.exitStatus(), QProcess::NormalExit);
        QCOMPARE(m_backend.exitCode(), 0);
        // Nothing but the base URL ever goes to standard output.
        QCOMPARE(m_backend.readAllStandardOutput(), QByteArray());
    }

    // The request exactly as the app sends it: POST, a JSON content type, no body.
    void catalogueAsTheAppAsksForIt()
    {
        QNetworkAccessManager network;
        QNetworkRequest request(QUrl(m_baseUrl + u"/api/v2/home"_s));
        request.setHeader(QNetworkRequest::ContentTypeHeader, u"application/json"_s);
        std::unique_ptr<QNetworkReply> reply(network.post(request, QByteArray()));
        // Connecting after the post misses nothing: the reply finishes from the event loop, which
        // doesn't run before the wait below.
        QSignalSpy finished(reply.get(), &QNetworkReply::finished);
        QVERIFY(finished.wait(20'000));
        QCOMPARE(reply->error(), QNetworkReply::NoError);
        QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
        QCOMPARE(reply->header(QNetworkRequest::ContentTypeHeader).toString(), u"application/json"_s);
        QByteArray expected = catalogueTemplate;
        expected.replace("{{BASE_URL}}", m_baseUrl.toUtf8());
        // Qt asks for compression by itself and inflates the answer, so the plain text is expected
        // here whichever encoding was used on the way.
        QCOMPARE(reply->readAll(), expected);
    }

    void catalogueOnlyAnswersPost_data()
    {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("GET") << QByteArray("GET") << QByteArray();
        QTest::newRow("HEAD") << QByteArray("HEAD") << QByteArray();
        QTest::newRow("PUT with a body") << QByteArray("PUT") << QByteArray(R"({"status":true,"data":[]})");
        QTest::newRow("PUT without one") << QByteArray("PUT") << QByteArray();
        QTest::newRow("DELETE") << QByteArray("DELETE") << QByteArray();
        QTest::newRow("OPTIONS") << QByteArray("OPTIONS") << QByteArray();
    }

    void catalogueOnlyAnswersPost()
    {
        QFETCH(QByteArray, method);
        QFETCH(QByteArray, body);
        // 405 says that the path exists and the method is wrong; an unknown path such as
        // `/api/v1/home` gives 404. A PUT with a well-formed body must be turned down just like
        // one without.
        const Reply reply = request(method, "/api/v2/home", body);
        QCOMPARE(reply.status, 405);
        QCOMPARE(reply.header("Allow"), QByteArray("POST"));
    }

    // gzip for a client that takes it, whatever else it lists; otherwise the body as
    // it is. Never brotli, which the server library makes at its slowest setting.
    void catalogueEncodingFollowsAcceptEncoding_data()
    {
        QTest::addColumn<QByteArray>("acceptEncoding"); // null: no header
        QTest::addColumn<bool>("gzip");
        QTest::newRow("none") << QByteArray() << false;
        QTest::newRow("empty") << QByteArray("") << false;
        QTest::newRow("Qt's") << QByteArray("deflate, gzip, br, zstd") << true;
        QTest::newRow("curl --compressed") << QByteArray("deflate, gzip, br") << true;
        QTest::newRow("gzip") << QByteArray("gzip") << true;
        QTest::newRow("upper case, x-gzip") << QByteArray("X-GZIP") << true;
        // Brotli has the higher weight here, yet gzip is expected: the client's order of
        // preference doesn't matter as long as gzip is allowed.
        QTest::newRow("weighted") << QByteArray("br;q=1.0, gzip;q=0.5") << true;
        QTest::newRow("any") << QByteArray("*") << true;
        QTest::newRow("brotli only") << QByteArray("br") << false;
        QTest::newRow("deflate only") << QByteArray("deflate") << false;
        QTest::newRow("identity") << QByteArray("identity") << false;
        // A weight of zero means refused, with or without spaces and decimals. What is said of
        // gzip by name counts over `*`: "*, gzip;q=0" gets the plain body, and "*;q=0, gzip" gets
        // gzip.
        QTest::newRow("gzip refused") << QByteArray("gzip;q=0, br") << false;
        QTest::newRow("gzip refused, spaced") << QByteArray("gzip ; q=0.000") << false;
        QTest::newRow("any but gzip") << QByteArray("*, gzip;q=0") << false;
        QTest::newRow("any refused, gzip named") << QByteArray("*;q=0, gzip") << true;
    }

    void catalogueEncodingFollowsAcceptEncoding()
    {
        QFETCH(QByteArray, acceptEncoding);
        QFETCH(bool, gzip);
        QByteArray expected = catalogueTemplate;
        expected.replace("{{BASE_URL}}", m_baseUrl.toUtf8());
        // Asked twice: the kept answer is the same as the first one.
        for (int round = 0; round < 2; ++round) {
            const Reply reply = catalogueEncoded(m_baseUrl, acceptEncoding);
            QCOMPARE(reply.status, 200);
            QCOMPARE(reply.header("Content-Type"), QByteArray("application/json"));
            QCOMPARE(reply.header("Content-Encoding"), gzip ? QByteArray("gzip") : QByteArray());
            // Expected on plain answers as well as compressed ones. Without it a cache could hand
            // a gzip body to a client that never asked for one.
            QCOMPARE(reply.header("Vary"), QByteArray("Accept-Encoding"));
            // This compares with the length on the wire, which works because catalogueEncoded
            // leaves the body compressed.
            QCOMPARE(reply.header("Content-Length"), QByteArray::number(reply.body.size()));
            QCOMPARE(decodedBody(reply), expected);
        }
    }

    // A large catalogue, compressed, is the whole document: nothing is lost at the
    // edges of the pieces it is sent in.
    void largeCatalogueInflatesWhole()
    {
        // Uses a folder and backend of its own, so the shared catalogue stays small and unchanged.
        QTemporaryDir content;
        QByteArray stories;
        for (int i = 1; i <= 20000; ++i) {
            const QByteArray id = QByteArray::number(i);
            if (i > 1)
                stories += ",\n";
            // The replacement below fills in every `%1`, so story 12 has id 12, the title "Story
            // 12", its own image and audio paths and sort_id 12. The stories differ from one
            // another, so a lost or doubled stretch can't go unseen.
            QByteArray story
                = "{\"id\": %1, \"title\": \"Story %1\", \"image\": \"{{BASE_URL}}/media/%1.png\", "
                  "\"male_audio_url\": \"{{BASE_URL}}/media/%1.mp3\", \"female_audio_url\": null, "
                  "\"sort_id\": %1}";
            stories += story.replace("%1", id);
        }
        QByteArray large = catalogueTemplate;
        // `from` is the bracket that opens the story array and `to` the one that closes it.
        // Replacing from `from + 1` for `to - from - 1` bytes removes the single story between
        // them and keeps both brackets, so the document stays valid JSON.
        const qsizetype from = large.indexOf("[{\"id\": 7");
        const qsizetype to = large.indexOf("]}]}]}");
        large.replace(from + 1, to - from - 1, stories);
        writeFile(content.filePath(u"catalogue.json"_s), large);
        QProcess backend;
        const QString baseUrl = startBackend(backend, { u"--quiet"_s, u"--content"_s, content.path() });
        QVERIFY2(!baseUrl.isEmpty(), backend.readAllStandardError().constData());
        // A failed check returns from the test at once; the guard stops the backend on that path
        // too.
        auto stop = qScopeGuard([&backend] {
            backend.terminate();
            backend.waitForFinished(20000);
        });
        QByteArray expected = large;
        expected.replace("{{BASE_URL}}", baseUrl.toUtf8());
        // Guards the test itself: if the generated document were small, it might fit into one
        // piece and prove nothing about the edges.
        QVERIFY(expected.size() > 1024 * 1024);

        const Reply compressed = catalogueEncoded(baseUrl, "gzip, deflate, br");
        QCOMPARE(compressed.status, 200);
        QCOMPARE(compressed.header("Content-Encoding"), QByteArray("gzip"));
        // A gzip header over barely compressed data would also inflate correctly, so the size is
        // checked as well. Stories this alike must shrink to under a quarter.
        QVERIFY(compressed.body.size() < expected.size() / 4);
        QCOMPARE(gunzip(compressed.body), expected);
        QCOMPARE(catalogueEncoded(baseUrl, {}).body, expected);
    }

    void catalogueIsReadOnEveryRequest_data()
    {
        QTest::addColumn<QByteArray>("acceptEncoding");
        QTest::newRow("uncompressed") << QByteArray();
        QTest::newRow("gzip") << QByteArray("gzip, deflate, br");
    }

    // Kept answers never outlive the file they were made from, even an edit that
    // keeps its size, made right after the last request.
    void catalogueIsReadOnEveryRequest()
    {
        QFETCH(QByteArray, acceptEncoding);
        // Runs the same steps for plain and gzip answers. decodedBody evens out the difference, so
        // the checks below serve both rows.
        const auto fetch = [&] { return catalogueEncoded(m_baseUrl, acceptEncoding); };
        const QString file = m_content + u"/catalogue.json"_s;
        QByteArray expected = catalogueTemplate;
        expected.replace("{{BASE_URL}}", m_baseUrl.toUtf8());
        // This first fetch gives the server an answer it could keep, which the edits below must
        // then make stale.
        QCOMPARE(decodedBody(fetch()), expected);

        QByteArray changed = catalogueTemplate;
        changed.replace("\"Rain\"", "\"Thunder\"");
        writeFile(file, changed);
        QVERIFY(decodedBody(fetch()).contains("\"Thunder\""));

        QByteArray sameSize = catalogueTemplate;
        // "Mist" is as long as "Rain", so this file has the size of the first version. A kept
        // answer recognised by file size alone would bring "Rain" back.
        sameSize.replace("\"Rain\"", "\"Mist\"");
        writeFile(file, sameSize);
        QVERIFY(decodedBody(fetch()).contains("\"Mist\""));

        QByteArray invalid = catalogueTemplate;
        // Without `sort_id` the catalogue is invalid. The expected 500 shows that the server
        // doesn't fall back to the last good answer it kept.
        invalid.replace(", \"sort_id\": 1", "");
        writeFile(file, invalid);
        QCOMPARE(fetch().status, 500);

        // The later cases share this file, so it has to be put back. The fetch after it also shows
        // that a bad catalogue leaves no lasting mark: the server recovers without a restart.
        writeFile(file, catalogueTemplate);
        const Reply restored = fetch();
        QCOMPARE(restored.status, 200);
        QCOMPARE(decodedBody(restored), expected);
    }

    void mediaRanges_data()
    {
        QTest::addColumn<QByteArray>("range"); // empty: no Range header
        QTest::addColumn<int>("status");
        // Both ends are inclusive, as in the header. Rows without content use 0 and -1, which
        // makes the length -1 - 0 + 1 = 0 and the expected body empty.
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        QTest::addColumn<QByteArray>("contentRange");
        QTest::newRow("whole file") << QByteArray() << 200 << 0 << 999 << QByteArray();
        QTest::newRow("first ten") << QByteArray("bytes=0-9") << 206 << 0 << 9
                                   << QByteArray("bytes 0-9/1000");
        // A suffix counts from the end: 1000 - 5 = 995, so bytes 995 to 999. A suffix longer than
        // the file means the whole file, still with status 206.
        QTest::newRow("last five") << QByteArray("bytes=-5") << 206 << 995 << 999
                                   << QByteArray("bytes 995-999/1000");
        QTest::newRow("from ten on") << QByteArray("bytes=10-") << 206 << 10 << 999
                                     << QByteArray("bytes 10-999/1000");
        QTest::newRow("last byte") << QByteArray("bytes=999-999") << 206 << 999 << 999
                                   << QByteArray("bytes 999-999/1000");
        QTest::newRow("end past the file")
            << QByteArray("bytes=990-5000") << 206 << 990 << 999 << QByteArray("bytes 990-999/1000");
        QTest::newRow("suffix longer than the file")
            << QByteArray("bytes=-4000") << 206 << 0 << 999 << QByteArray("bytes 0-999/1000");
        // The number is above 2^64, about 1.8 × 10^19, so parsing it overflows. As an end or a
        // suffix it must act as "very large" and be clipped to the file; as a start, further down,
        // it lies past the end and gives 416.
        QTest::newRow("end past 64 bits") << QByteArray("bytes=0-99999999999999999999") << 206 << 0 << 999
                                          << QByteArray("bytes 0-999/1000");
        QTest::newRow("suffix past 64 bits")
            << QByteArray("bytes=-99999999999999999999") << 206 << 0 << 999 << QByteArray("bytes 0-999/1000");
        // Other units are ignored, and several ranges get the whole file.
        QTest::newRow("other unit") << QByteArray("items=0-1") << 200 << 0 << 999 << QByteArray();
        QTest::newRow("no unit") << QByteArray("0-9") << 200 << 0 << 999 << QByteArray();
        QTest::newRow("two ranges") << QByteArray("bytes=0-1,5-6") << 200 << 0 << 999 << QByteArray();
        // The overflowing number doesn't turn this into 416: with more than one range the header
        // is ignored, whatever the single ranges are worth.
        QTest::newRow("two ranges, one past 64 bits")
            << QByteArray("bytes=0-1,99999999999999999999-") << 200 << 0 << 999 << QByteArray();
        const QByteArray unsatisfiable("bytes */1000");
        QTest::newRow("start past 64 bits")
            << QByteArray("bytes=99999999999999999999-") << 416 << 0 << -1 << unsatisfiable;
        QTest::newRow("starts at the end") << QByteArray("bytes=1000-") << 416 << 0 << -1 << unsatisfiable;
        QTest::newRow("empty suffix") << QByteArray("bytes=-0") << 416 << 0 << -1 << unsatisfiable;
        // The unit is right but the range can't be used, so these rows give 416. A header with a
        // foreign unit, or none, is ignored and gives 200.
        QTest::newRow("no numbers") << QByteArray("bytes=-") << 416 << 0 << -1 << unsatisfiable;
        QTest::newRow("backwards") << QByteArray("bytes=9-2") << 416 << 0 << -1 << unsatisfiable;
        QTest::newRow("not numbers") << QByteArray("bytes=a-b") << 416 << 0 << -1 << unsatisfiable;
    }

    void mediaRanges()
    {
        QFETCH(QByteArray, range);
        QFETCH(int, first);
        QFETCH(int, last);
        httplib::Headers headers;
        if (!range.isEmpty())
            headers.emplace("Range", range.toStdString());
        // HEAD must give the status and headers of the GET, ranges included, with no body. Its
        // Content-Length is thus the size GET would send, not the size of what arrives.
        for (const QByteArray method : { "GET", "HEAD" }) {
            const Reply reply = request(method, "/media/audio.mp3", {}, headers);
            QTEST(reply.status, "status");
            QTEST(reply.header("Content-Range"), "contentRange");
            QCOMPARE(reply.header("Accept-Ranges"), QByteArray("bytes"));
            const QByteArray expected = m_audio.mid(first, last - first + 1);
            QCOMPARE(reply.header("Content-Length"), QByteArray::number(expected.size()));
            QCOMPARE(reply.body, method == "GET" ? expected : QByteArray());
            // The type of an error reply is left open, so just the replies carrying the recording
            // are checked for it.
            if (reply.status != 416)
                QCOMPARE(reply.header("Content-Type"), QByteArray("audio/mpeg"));
        }
    }

    // Recordings are streamed in pieces; the pieces must join up exactly.
    void largeFileStreamsWhole_data()
    {
        QTest::addColumn<QByteArray>("range");
        QTest::addColumn<qint64>("first");
        QTest::addColumn<qint64>("last");
        const qint64 size = largeSize;
        QTest::newRow("whole") << QByteArray() << qint64(0) << size - 1;
        // 65530 is six bytes short of 64 KiB and 200000 lies beyond 3 × 65536 = 196608, so the
        // range starts and ends away from such multiples and crosses three of them.
        QTest::newRow("across piece boundaries")
            << QByteArray("bytes=65530-200000") << qint64(65530) << qint64(200000);
        QTest::newRow("tail") << QByteArray("bytes=-70000") << size - 70000 << size - 1;
    }

    void largeFileStreamsWhole()
    {
        QFETCH(QByteArray, range);
        QFETCH(qint64, first);
        QFETCH(qint64, last);
        httplib::Headers headers;
        if (!range.isEmpty())
            headers.emplace("Range", range.toStdString());
        const Reply reply = request("GET", "/media/large.ogg", {}, headers);
        QCOMPARE(reply.status, range.isEmpty() ? 200 : 206);
        // The length goes first so that a short reply is reported in numbers. The bytes are
        // compared with QVERIFY, which doesn't print megabytes when they differ.
        QCOMPARE(reply.body.size(), last - first + 1);
        QVERIFY(reply.body == m_large.mid(first, last - first + 1));
    }

    void mediaFiles_data()
    {
        QTest::addColumn<QByteArray>("target");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("ogg") << QByteArray("/media/b.ogg") << QByteArray("audio/ogg") << QByteArray("b.ogg");
        QTest::newRow("wav") << QByteArray("/media/c.wav") << QByteArray("audio/wav") << QByteArray("c.wav");
        QTest::newRow("png in a folder")
            << QByteArray("/media/art/calm.png") << QByteArray("image/png") << QByteArray("art/calm.png");
        QTest::newRow("jpg") << QByteArray("/media/d.jpg") << QByteArray("image/jpeg") << QByteArray("d.jpg");
        // The suffix is matched without regard to case.
        QTest::newRow("JPEG") << QByteArray("/media/e.JPEG") << QByteArray("image/jpeg")
                              << QByteArray("e.JPEG");
        QTest::newRow("svg") << QByteArray("/media/f.svg") << QByteArray("image/svg+xml")
                             << QByteArray("f.svg");
        QTest::newRow("other") << QByteArray("/media/g.bin") << QByteArray("application/octet-stream")
                               << QByteArray("g.bin");
        QTest::newRow("no suffix") << QByteArray("/media/noextension")
                                   << QByteArray("application/octet-stream") << QByteArray("noextension");
        QTest::newRow("encoded space") << QByteArray("/media/with%20space.mp3") << QByteArray("audio/mpeg")
                                       << QByteArray("with space.mp3");
        QTest::newRow("query ignored")
            << QByteArray("/media/b.ogg?v=2") << QByteArray("audio/ogg") << QByteArray("b.ogg");
        // An empty file is still a file: 200 with a length of 0, not 404.
        QTest::newRow("empty file") << QByteArray("/media/empty.wav") << QByteArray("audio/wav")
                                    << QByteArray();
        QTest::newRow("symlink inside media")
            << QByteArray("/media/inside-link.mp3") << QByteArray("audio/mpeg") << audioBytes();
    }

    void mediaFiles()
    {
        QFETCH(QByteArray, target);
        QFETCH(QByteArray, body);
        const Reply reply = request("GET", target);
        QCOMPARE(reply.status, 200);
        QTEST(reply.header("Content-Type"), "contentType");
        QCOMPARE(reply.header("Content-Length"), QByteArray::number(body.size()));
        QCOMPARE(reply.body, body);
    }

    void nothingOutsideMediaIsServed_data()
    {
        // Every row expects 404, for paths that lead outside as well as for names that match no
        // file. The same status for both tells a client nothing about what lies beyond the folder.
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QByteArray>("target");
        QTest::newRow("dot dot") << QByteArray("GET") << QByteArray("/media/../../secret.txt");
        QTest::newRow("dot dot to the catalogue")
            << QByteArray("GET") << QByteArray("/media/../catalogue.json");
        QTest::newRow("dot dot after a file")
            << QByteArray("GET") << QByteArray("/media/audio.mp3/../../secret.txt");
        // This names a file that exists inside media, and is refused all the same: dot segments
        // are turned down, not resolved.
        QTest::newRow("single dot") << QByteArray("GET") << QByteArray("/media/./audio.mp3");
        QTest::newRow("encoded dots") << QByteArray("GET") << QByteArray("/media/%2e%2e/%2e%2e/secret.txt");
        QTest::newRow("encoded dots, upper case")
            << QByteArray("GET") << QByteArray("/media/%2E%2E/catalogue.json");
        QTest::newRow("encoded slash") << QByteArray("GET") << QByteArray("/media/..%2f..%2fsecret.txt");
        QTest::newRow("encoded slash, upper case")
            << QByteArray("GET") << QByteArray("/media/..%2F..%2Fsecret.txt");
        QTest::newRow("all encoded") << QByteArray("GET")
                                     << QByteArray("/media/%2e%2e%2f%2e%2e%2fsecret.txt");
        QTest::newRow("encoded backslash") << QByteArray("GET") << QByteArray("/media/..%5c..%5csecret.txt");
        QTest::newRow("backslash") << QByteArray("GET") << QByteArray("/media/..\\..\\secret.txt");
        // A C string ends at the NUL, so a path passed on unchecked would open audio.mp3 although
        // the requested name ends in .png.
        QTest::newRow("NUL") << QByteArray("GET") << QByteArray("/media/audio.mp3%00.png");
        // Decoded once, as it should be, `%252e` is the literal text `%2e`, a name that no file
        // has. A second decoding would turn it into dots.
        QTest::newRow("double encoded")
            << QByteArray("GET") << QByteArray("/media/%252e%252e/%252e%252e/secret.txt");
        QTest::newRow("unicode escapes")
            << QByteArray("GET") << QByteArray("/media/%u002e%u002e/catalogue.json");
        QTest::newRow("absolute path") << QByteArray("GET") << QByteArray("/media//etc/passwd");
        // Gives `/media/` followed by the full path with its leading slash. Joining an absolute
        // path to a folder can drop the folder, and the secret would then be read directly.
        QTest::newRow("absolute path of the secret")
            << QByteArray("GET") << "/media/" + QDir(m_root.path()).filePath(u"secret.txt"_s).toUtf8();
        QTest::newRow("symlink to a file outside") << QByteArray("GET") << QByteArray("/media/outside.mp3");
        QTest::newRow("symlink to a folder outside")
            << QByteArray("GET") << QByteArray("/media/outside-folder/secret.txt");
        QTest::newRow("HEAD of a symlink outside") << QByteArray("HEAD") << QByteArray("/media/outside.mp3");
        QTest::newRow("folder") << QByteArray("GET") << QByteArray("/media/art");
        QTest::newRow("media root") << QByteArray("GET") << QByteArray("/media/");
        QTest::newRow("missing file") << QByteArray("GET") << QByteArray("/media/none.mp3");
        QTest::newRow("content root") << QByteArray("GET") << QByteArray("/catalogue.json");
        QTest::newRow("unknown path") << QByteArray("GET") << QByteArray("/api/v1/home");
        QTest::newRow("POST to media") << QByteArray("POST") << QByteArray("/media/audio.mp3");
    }

    void nothingOutsideMediaIsServed()
    {
        QFETCH(QByteArray, method);
        QFETCH(QByteArray, target);
        const Reply reply = request(method, target);
        QCOMPARE(reply.status, 404);
        // The status alone could hide a leak in the error text. The placeholder is looked for
        // because the catalogue read as a plain file would contain it unfilled, whereas the API
        // fills it in.
        QVERIFY(!reply.body.contains(secret));
        QVERIFY(!reply.body.contains("{{BASE_URL}}"));
    }

    void config_data()
    {
        QTest::addColumn<QByteArray>("file"); // null: no config.json
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        const QByteArray values = R"({"isForceUpdateRequired": false, "minimumAppVersion": "1.0"})";
        // The file is optional: without it the answer is an empty object. When present it comes
        // back byte for byte, spaces included.
        QTest::newRow("absent") << QByteArray() << 200 << QByteArray("{}");
        QTest::newRow("present") << values << 200 << values;
        QTest::newRow("not an object") << QByteArray("[1]") << 500 << QByteArray();
    }

    void config()
    {
        QFETCH(QByteArray, file);
        QFETCH(int, status);
        const QString path = m_content + u"/config.json"_s;
        QFile::remove(path);
        if (!file.isNull())
            writeFile(path, file);
        const Reply reply = request("GET", "/api/v2/config");
        // Removed before the checks, because a failing check returns at once and would leave the
        // file behind for the cases that follow. The removal above does the same for the start of
        // this one.
        QFile::remove(path);
        QCOMPARE(reply.status, status);
        if (status == 200) {
            QCOMPARE(reply.header("Content-Type"), QByteArray("application/json"));
            QTEST(reply.body, "body");
        }
        QCOMPARE(request("POST", "/api/v2/config").status, 405);
    }

    void events_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArrayList>("lines");
        // {"p":"…"} with the padding is exactly the 1 MiB the server takes.
        const QByteArray padding((1 << 20) - 8, 'x');
        // The event is sent with spaces and stored without them, on one line. In the batch below,
        // the newline between two events must not end up in the file either.
        QTest::newRow("one event") << QByteArray(R"({"name": "play", "item": {"id": 7}})") << 200
                                   << QByteArrayList { R"({"name":"play","item":{"id":7}})" };
        QTest::newRow("batch") << QByteArray("[{\"n\": 1},\n {\"n\": 2}, {\"n\": 3}]") << 200
                               << QByteArrayList { R"({"n":1})", R"({"n":2})", R"({"n":3})" };
        QTest::newRow("empty batch") << QByteArray("[]") << 200 << QByteArrayList {};
        const QByteArray atLimit = "{\"p\":\"" + padding + "\"}";
        QTest::newRow("at the size limit") << atLimit << 200 << QByteArrayList { atLimit };
        // One more `x` makes 1,048,577 bytes, a single byte over the limit. Together with the row
        // before, it pins the limit exactly.
        QTest::newRow("over the size limit") << "{\"p\":\"x" + padding + "\"}" << 413 << QByteArrayList {};
        QTest::newRow("bad JSON") << QByteArray(R"({"n": )") << 400 << QByteArrayList {};
        // One bad element refuses the whole batch: the good event before it must not be written.
        QTest::newRow("batch with a number") << QByteArray(R"([{"n": 1}, 2])") << 400 << QByteArrayList {};
        QTest::newRow("batch with an array")
            << QByteArray(R"([{"n": 1}, [{"n": 2}]])") << 400 << QByteArrayList {};
        QTest::newRow("a string") << QByteArray(R"("play")") << 400 << QByteArrayList {};
        QTest::newRow("no body") << QByteArray() << 400 << QByteArrayList {};
    }

    void events()
    {
        QFETCH(QByteArray, body);
        QFETCH(QByteArrayList, lines);
        const QByteArray before = readFile(eventsFile());

        const Reply reply = request("POST", "/api/v2/events", body);
        QTEST(reply.status, "status");
        if (reply.status == 200)
            QCOMPARE(QJsonDocument::fromJson(reply.body).object().value(u"accepted"_s).toInt(), lines.size());

        const QByteArray after = readFile(eventsFile());
        // The old content must still be there unchanged, so events are appended. Only what follows
        // `before` is this request's doing, which keeps the case independent of earlier rows.
        QVERIFY(after.startsWith(before));
        const QByteArray added = after.mid(before.size());
        // Counting newlines as well as objects shows that the last event is ended too, and that a
        // refused body has added nothing at all.
        QCOMPARE(added.count('\n'), lines.size());
        QList<QJsonObject> expected;
        for (const QByteArray &line : lines)
            expected << QJsonDocument::fromJson(line).object();
        QCOMPARE(jsonLines(added), expected);
        QCOMPARE(request("GET", "/api/v2/events").status, 405);
    }

    // Batches posted at once land as whole blocks of whole lines, never interleaved;
    // and more connections than httplib's default listen backlog (5) all get in.
    void concurrentEventsStayWhole()
    {
        // 16 batches of 25 make 400 lines. With 2000 characters of padding a batch is over 50,000
        // bytes, big enough for writes made in parts to mix.
        constexpr int requests = 16;
        constexpr int perRequest = 25;
        const QByteArray before = readFile(eventsFile());
        std::vector<std::thread> posters;
        // Sized in advance so that each thread writes to an element of its own. No lock is needed,
        // and the values are read after the threads are joined.
        std::vector<int> statuses(requests);
        for (int r = 0; r < requests; ++r) {
            QByteArray batch = "[";
            for (int i = 0; i < perRequest; ++i) {
                batch += (i ? "," : "")
                    + QJsonDocument(QJsonObject { { u"request"_s, r }, { u"index"_s, i },
                                        { u"padding"_s, QString(2000, u'p') } })
                          .toJson(QJsonDocument::Compact);
            }
            batch += "]";
            // The batch and `r` are copied because both change or end with this turn of the loop
            // while the thread is still running. The thread just records the status, and the
            // checks stay in the test's own thread.
            posters.emplace_back([this, batch, &statuses, r] {
                statuses[r] = request("POST", "/api/v2/events", batch).status;
            });
        }
        for (std::thread &poster : posters)
            poster.join();
        QCOMPARE(statuses, std::vector<int>(requests, 200));

        const QList<QJsonObject> added = jsonLines(readFile(eventsFile()).mid(before.size()));
        QCOMPARE(added.size(), requests * perRequest);
        QSet<int> seen;
        for (int block = 0; block < requests; ++block) {
            const int r = added.at(block * perRequest).value(u"request"_s).toInt(-1);
            // A request seen twice would mean that a batch was split into two blocks or written
            // twice.
            QVERIFY(!seen.contains(r));
            seen.insert(r);
            for (int i = 0; i < perRequest; ++i) {
                const QJsonObject &line = added.at(block * perRequest + i);
                QCOMPARE(line.value(u"request"_s).toInt(-1), r);
                QCOMPARE(line.value(u"index"_s).toInt(-1), i);
            }
        }
    }

    // Thousands of clients that connect and say nothing neither take the workers
    // nor keep a connection for long.
    void idleConnectionsDoNotStopOthers()
    {
        constexpr int idleCount = 2000;
        // The 200 on top leave room for the descriptors this process needs for other things, its
        // pipes and the requests below among them.
        QVERIFY2(allowDescriptors(idleCount + 200), "the hard descriptor limit is too low for this test");
        std::vector<int> idle;
        auto closeAll = qScopeGuard([&idle] {
            for (const int fd : idle)
                ::close(fd);
        });
        for (int i = 0; i < idleCount; ++i) {
            const int fd = openConnection(m_baseUrl);
            QVERIFY2(fd >= 0, std::strerror(errno));
            idle.push_back(fd);
        }
        // Asked at once, and again while they are all still open.
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(answeredWithinASecond(m_baseUrl, "/media/audio.mp3"), 200);
            QTest::qWait(500);
        }
        // Nothing has been closed after about a second and a half, so the answers above did come
        // while all 2000 connections were open. A server that made room by dropping them early
        // would fail here.
        QVERIFY(std::none_of(idle.begin(), idle.end(), closedByServer));
        // The read time-out closes them all soon after.
        QTRY_VERIFY_WITH_TIMEOUT(std::all_of(idle.begin(), idle.end(), closedByServer), 20'000);
    }

    // Slowloris: clients that send a request head one byte at a time, never ending
    // it, are cut off after the read time-out however steadily they send, and
    // nobody else waits for them meanwhile.
    void slowClientsDoNotStopOthers()
    {
        constexpr int slowCount = 64;
        QVERIFY(allowDescriptors(slowCount + 200));
        // One line end follows the padding, not the blank line that would finish a request head,
        // so even the complete 461 bytes leave the server waiting.
        const QByteArray head = "GET /media/audio.mp3 HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Padding: "
            + QByteArray(400, 'p') + "\r\n";
        std::vector<int> slow;
        auto closeAll = qScopeGuard([&slow] {
            for (const int fd : slow)
                ::close(fd);
        });
        for (int i = 0; i < slowCount; ++i) {
            const int fd = openConnection(m_baseUrl);
            QVERIFY2(fd >= 0, std::strerror(errno));
            slow.push_back(fd);
        }
        // Shared between the two threads, hence atomic: the test sets `stop`, and the trickling
        // thread counts the connections it has lost.
        std::atomic<bool> stop = false;
        std::atomic<int> cutOffCount = 0;
        // One byte per connection every 100 ms: the head would take 45 s to send.
        std::thread trickle([&] {
            std::vector<bool> cutOff(slowCount, false);
            for (qsizetype at = 0; at < head.size() && !stop && cutOffCount < slowCount; ++at) {
                for (int i = 0; i < slowCount; ++i) {
                    if (cutOff[i])
                        continue;
                    // A connection counts as cut off when it reads as closed or takes no more
                    // bytes. MSG_NOSIGNAL matters because writing to a closed socket would
                    // otherwise raise SIGPIPE and end the whole test program.
                    if (closedByServer(slow[i])
                        || ::send(slow[i], head.constData() + at, 1, MSG_NOSIGNAL) != 1) {
                        // Marks the connection so that it is skipped from now on and counted once;
                        // the count can then reach exactly `slowCount`.
                        cutOff[i] = true;
                        ++cutOffCount;
                    }
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
        });
        // Declared after `closeAll`, so it runs first: the thread is stopped and joined before the
        // descriptors it sends on are closed. It also covers early returns, where destroying a
        // thread that was not joined would end the program.
        auto join = qScopeGuard([&] {
            stop = true;
            trickle.join();
        });
        for (int i = 0; i < 3; ++i) {
            QTest::qWait(500);
            QCOMPARE(answeredWithinASecond(m_baseUrl, "/media/audio.mp3"), 200);
        }
        // The server has answered three times in about a second and a half with none of the slow
        // clients dropped, so it didn't owe those answers to getting rid of them.
        QCOMPARE(cutOffCount.load(), 0);
        // The read time-out cuts them all off, long before their heads could end.
        QTRY_COMPARE_WITH_TIMEOUT(cutOffCount.load(), slowCount, 20'000);
    }

    // A crash can leave half a line at the end of the events file; the next start
    // cuts it off, so the next event is a line of its own.
    void tornLastLineIsCutAtStart_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("kept");
        // The cut comes after the last newline: two whole lines of 8 bytes are kept, and the 4
        // bytes of `{"n"` go.
        QTest::newRow("torn last line")
            << QByteArray("{\"n\":1}\n{\"n\":2}\n{\"n\"") << QByteArray("{\"n\":1}\n{\"n\":2}\n");
        QTest::newRow("only a torn line") << QByteArray("{\"n\":") << QByteArray();
        // The torn part is 200,006 bytes without a newline, so the search for the last line end
        // has to go back a long way. It must stop after the first 8 bytes.
        const QByteArray longTorn = "{\"n\":1}\n{\"p\":\"" + QByteArray(200'000, 'x');
        QTest::newRow("torn line longer than a read") << longTorn << QByteArray("{\"n\":1}\n");
        QTest::newRow("whole lines") << QByteArray("{\"n\":1}\n{\"n\":2}\n")
                                     << QByteArray("{\"n\":1}\n{\"n\":2}\n");
        QTest::newRow("empty") << QByteArray("") << QByteArray();
    }

    void tornLastLineIsCutAtStart()
    {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, kept);
        QTemporaryDir content;
        writeFile(content.filePath(u"catalogue.json"_s), catalogueTemplate);
        const QString events = content.filePath(u"events.jsonl"_s);
        // Written before the start, because the cut happens while the backend starts.
        writeFile(events, before);

        QProcess backend;
        const QString baseUrl = startBackend(backend, { u"--quiet"_s, u"--content"_s, content.path() });
        QVERIFY(!baseUrl.isEmpty());
        QCOMPARE(send(baseUrl, "POST", "/api/v2/events", R"([{"n": 3}, {"n": 4}])").status, 200);
        backend.terminate();
        QVERIFY(backend.waitForFinished(20'000));
        QCOMPARE(readFile(events), kept + "{\"n\":3}\n{\"n\":4}\n");
        const QByteArray errors = backend.readAllStandardError();
        // With `--quiet` nothing else goes to standard error, so it can be compared exactly. A
        // file that needed no cut gives no message; otherwise the message names the file and the
        // number of bytes removed.
        if (kept == before)
            QCOMPARE(errors, QByteArray());
        else
            QCOMPARE(errors,
                "velmo-backend: " + events.toUtf8() + ": cut off an incomplete last line of "
                    + QByteArray::number(before.size() - kept.size()) + " bytes\n");
    }

    // Killed while batches are arriving, again and again: after each restart the
    // file holds whole lines only, and what comes next is whole too.
    void killsDuringBatchesLeaveWholeLines()
    {
        QTemporaryDir content;
        writeFile(content.filePath(u"catalogue.json"_s), catalogueTemplate);
        const QString events = content.filePath(u"events.jsonl"_s);
        // 200 events of about 2 KB make a body of some 400 KB. That is below the 1 MiB limit, yet
        // long enough to write for a kill to fall in the middle.
        QByteArray batch = "[";
        for (int i = 0; i < 200; ++i)
            batch += (i ? ",{\"i\":" : "{\"i\":") + QByteArray::number(i) + ",\"p\":\""
                + QByteArray(2000, 'p') + "\"}";
        batch += "]";

        // The rounds share one folder, so each start meets whatever the last kill left behind.
        for (int round = 0; round < 6; ++round) {
            QProcess backend;
            const QString baseUrl = startBackend(backend, { u"--quiet"_s, u"--content"_s, content.path() });
            QVERIFY(!baseUrl.isEmpty());
            std::atomic<bool> stop = false;
            std::atomic<int> posted = 0;
            // Once the server is dead the sends fail and are not counted; the thread tries again
            // until it is told to stop.
            std::thread poster([&] {
                while (!stop) {
                    if (send(baseUrl, "POST", "/api/v2/events", batch).status == 200)
                        ++posted;
                }
            });
            // Two accepted batches mean that the file has content and that posting is in full
            // swing when the kill comes.
            QVERIFY(QTest::qWaitFor([&] { return posted >= 2; }, 20'000));
            // Waits 0, 13, 26, 39, 52 and 65 ms, so that the kills hit different moments of a
            // batch.
            QTest::qWait(13 * round);
            ::kill(pid_t(backend.processId()), SIGKILL);
            QVERIFY(backend.waitForFinished(20'000));
            stop = true;
            // The thread uses the URL, the flag and the counter of this round by reference, so it
            // has to end before they do.
            poster.join();
        }

        QProcess backend;
        const QString baseUrl = startBackend(backend, { u"--quiet"_s, u"--content"_s, content.path() });
        QCOMPARE(send(baseUrl, "POST", "/api/v2/events", R"({"after": true})").status, 200);
        backend.terminate();
        QVERIFY(backend.waitForFinished(20'000));
        const QByteArray text = readFile(events);
        // Shows that the new event stands on a line of its own and was not joined to a torn one.
        QVERIFY(text.endsWith("{\"after\":true}\n"));
        const QList<QByteArray> lines = text.chopped(1).split('\n');
        // More than one batch must have survived, or the loop below would have little to say.
        // Whole lines are what is asked for: a killed batch may be there in part.
        QVERIFY(lines.size() > 200);
        for (const QByteArray &line : lines) {
            QJsonParseError error;
            QVERIFY2(QJsonDocument::fromJson(line, &error).isObject(), qPrintable(error.errorString()));
        }
    }

    // Listening on every interface, the catalogue points at the address the client used.
    void wildcardHostUsesTheRequestHost()
    {
        QTemporaryDir content;
        writeFile(content.filePath(u"catalogue.json"_s), catalogueTemplate);
        QProcess backend;
        const QString baseUrl = startBackend(
            backend, { u"--host"_s, u"0.0.0.0"_s, u"--quiet"_s, u"--content"_s, content.path() });
        QVERIFY(baseUrl.startsWith(u"http://0.0.0.0:"_s));
        const QByteArray port = QByteArray::number(QUrl(baseUrl).port());
        const QString loopback = u"http://127.0.0.1:"_s + QString::fromLatin1(port);

        const Reply named
            = send(loopback, "POST", "/api/v2/home", {}, { { "Host", "localhost:" + port.toStdString() } });
        QVERIFY(named.body.contains("\"http://localhost:" + port + "/media/audio.mp3\""));
        // A quote in the Host would end the JSON string it is put into. Such a name is not used,
        // and the links fall back to the announced base URL.
        const Reply odd = send(loopback, "POST", "/api/v2/home", {}, { { "Host", "a\"b" } });
        QVERIFY(odd.body.contains("\"" + baseUrl.toUtf8() + "/media/audio.mp3\""));

        // Compressed answers are kept per address: each name gets its own, in any order.
        for (const QByteArray &host : { "localhost:" + port, "127.0.0.1:" + port, "localhost:" + port }) {
            // The third request repeats the first after another name has been served. One kept
            // answer for all names would hand back links to the wrong address.
            QByteArray expected = catalogueTemplate;
            expected.replace("{{BASE_URL}}", "http://" + host);
            const Reply compressed = catalogueEncoded(loopback, "gzip", host);
            QCOMPARE(compressed.header("Content-Encoding"), QByteArray("gzip"));
            QCOMPARE(gunzip(compressed.body), expected);
        }

        backend.terminate();
        QVERIFY(backend.waitForFinished(20'000));
        QCOMPARE(backend.exitCode(), 0);
        QCOMPARE(backend.readAllStandardError(), QByteArray()); // --quiet: no access log
    }

    void stopsOnSignal_data()
    {
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGINT") << int(SIGINT);
    }

    void stopsOnSignal()
    {
        QFETCH(int, signal);
        QTemporaryDir content;
        writeFile(content.filePath(u"catalogue.json"_s), catalogueTemplate);
        QProcess backend;
        const QString baseUrl = startBackend(backend, { u"--content"_s, content.path() });
        QVERIFY(!baseUrl.isEmpty());
        // One answered request shows that the backend is fully up before the signal is sent.
        QCOMPARE(send(baseUrl, "POST", "/api/v2/home").status, 200);
        QCOMPARE(::kill(pid_t(backend.processId()), signal), 0);
        QVERIFY(backend.waitForFinished(20'000));
        // A process ended by an unhandled signal counts as crashed, so a normal exit shows that
        // the backend caught the signal and shut down by itself.
        QCOMPARE(backend.exitStatus(), QProcess::NormalExit);
        QCOMPARE(backend.exitCode(), 0);
    }

    void refusesToStart_data()
    {
        QTest::addColumn<QByteArray>("catalogue"); // null: no catalogue.json
        QTest::addColumn<QByteArray>("config"); // null: no config.json
        QTest::addColumn<QStringList>("arguments"); // after --content DIR
        QTest::addColumn<QString>("message"); // how stderr starts; "%1" stands for the content folder
        QByteArray noTypeId = catalogueTemplate;
        noTypeId.replace("\"type_id\": 1, ", "");
        QByteArray wideCategoryId = catalogueTemplate;
        // Matches the category alone, since the story's id is 7. The expected message must name
        // the exact place in the document.
        wideCategoryId.replace("\"id\": 3,", "\"id\": 40000,");
        const QByteArray none;
        QTest::newRow("no catalogue") << none << none << QStringList {}
                                      << u"velmo-backend: %1/catalogue.json: No such file or directory"_s;
        // Just the start of the message is fixed; what the parser says after it is left open.
        QTest::newRow("catalogue not JSON") << QByteArray("{\"status\": tru") << none << QStringList {}
                                            << u"velmo-backend: %1/catalogue.json: "_s;
        QTest::newRow("catalogue missing a key")
            << noTypeId << none << QStringList {} << u"velmo-backend: %1/catalogue.json: data[0].type_id: "_s;
        QTest::newRow("category id too wide")
            << wideCategoryId << none << QStringList {}
            << u"velmo-backend: %1/catalogue.json: data[0].categories[0].category.id: "_s;
        QTest::newRow("config not an object") << catalogueTemplate << QByteArray("[]") << QStringList {}
                                              << u"velmo-backend: %1/config.json: not a JSON object"_s;
        // From here on the catalogue is valid, so the option alone can be the reason for the
        // refusal.
        QTest::newRow("unknown option") << catalogueTemplate << none << QStringList { u"--bogus"_s }
                                        << u"velmo-backend: Unknown option 'bogus'."_s;
        QTest::newRow("port too large")
            << catalogueTemplate << none << QStringList { u"--port"_s, u"65536"_s }
            << u"velmo-backend: invalid port '65536'"_s;
        QTest::newRow("port not a number") << catalogueTemplate << none << QStringList { u"--port=http"_s }
                                           << u"velmo-backend: invalid port 'http'"_s;
        QTest::newRow("negative port") << catalogueTemplate << none << QStringList { u"--port"_s, u"-1"_s }
                                       << u"velmo-backend: invalid port '-1'"_s;
        QTest::newRow("missing value") << catalogueTemplate << none << QStringList { u"--host"_s }
                                       << u"velmo-backend: Missing value after '--host'."_s;
        QTest::newRow("stray argument") << catalogueTemplate << none << QStringList { u"serve"_s }
                                        << u"velmo-backend: unexpected argument 'serve'"_s;
    }

    void refusesToStart()
    {
        QFETCH(QByteArray, catalogue);
        QFETCH(QByteArray, config);
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        QTemporaryDir content;
        if (!catalogue.isNull())
            writeFile(content.filePath(u"catalogue.json"_s), catalogue);
        if (!config.isNull())
            writeFile(content.filePath(u"config.json"_s), config);

        QProcess backend;
        // Started directly, since startBackend would wait for a base URL that must not come. The
        // row's arguments go last, which lets "--host" stand there without a value.
        backend.start(
            QStringLiteral(VELMO_BACKEND_BINARY), QStringList { u"--content"_s, content.path() } + arguments);
        QVERIFY(backend.waitForFinished(20'000));
        QCOMPARE(backend.exitStatus(), QProcess::NormalExit);
        // 2 stands for bad input or options, while a port that can't be had ends with 1 (see
        // takenPortIsRefused).
        QCOMPARE(backend.exitCode(), 2);
        QCOMPARE(backend.readAllStandardOutput(), QByteArray());
        const QString printed = QString::fromUtf8(backend.readAllStandardError());
        // The reason has to fit on one line, with no usage text after it.
        QCOMPARE(printed.count(u'\n'), 1);
        QVERIFY2(printed.startsWith(QString(message).replace(u"%1"_s, content.path())), qPrintable(printed));
    }

    void takenPortIsRefused()
    {
        QTemporaryDir content;
        writeFile(content.filePath(u"catalogue.json"_s), catalogueTemplate);
        QProcess backend;
        // Asks for the port on which the shared backend is listening. The content is valid, so the
        // port is the only obstacle.
        backend.start(QStringLiteral(VELMO_BACKEND_BINARY),
            { u"--content"_s, content.path(), u"--port"_s, QString::number(QUrl(m_baseUrl).port()) });
        QVERIFY(backend.waitForFinished(20'000));
        QCOMPARE(backend.exitCode(), 1);
        QCOMPARE(backend.readAllStandardOutput(), QByteArray());
        QCOMPARE(backend.readAllStandardError().count('\n'), 1);
    }

    void helpNamesEveryOption()
    {
        QProcess backend;
        // Help works without a content folder, and goes to standard output with code 0.
        backend.start(QStringLiteral(VELMO_BACKEND_BINARY), { u"--help"_s });
        QVERIFY(backend.waitForFinished(20'000));
        QCOMPARE(backend.exitCode(), 0);
        const QByteArray help = backend.readAllStandardOutput();
        for (const char *option : { "--content", "--host", "--port", "--events", "--quiet", "--help" })
            QVERIFY2(help.contains(option), option);
    }

    void eventsOptionChoosesTheFile()
    {
        QTemporaryDir content;
        writeFile(content.filePath(u"catalogue.json"_s), catalogueTemplate);
        const QString events = content.filePath(u"elsewhere/log.jsonl"_s);
        // The folder is made beforehand, so this case says nothing about a missing one.
        QDir().mkpath(QFileInfo(events).absolutePath());
        QProcess backend;
        const QString baseUrl
            = startBackend(backend, { u"--content"_s, content.path(), u"--events"_s, events });
        QCOMPARE(send(baseUrl, "POST", "/api/v2/events", R"({"n": 1})").status, 200);
        backend.terminate();
        QVERIFY(backend.waitForFinished(20'000));
        QCOMPARE(readFile(events), QByteArray("{\"n\":1}\n"));
        // The option replaces the default place; the events must not be written to both.
        QVERIFY(!QFile::exists(content.filePath(u"events.jsonl"_s)));
    }
};

// Runs without a display but with an event loop, which the Qt network request and the waiting
// checks need.
QTEST_GUILESS_MAIN(TestBackendServer)
#include "tst_backendserver.moc"
