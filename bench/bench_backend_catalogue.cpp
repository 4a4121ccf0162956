// velmo-backend answering the catalogue request, compressed as the app asks for
// it and uncompressed, against floors measured in the same run: the same body
// sent uncompressed, and the decode and zlib compression done in-process. Prints
// figures and ratios; never fails on a number.

#include "BenchFailure.h"
#include "GeneratedCatalogue.h"
#include "Gzip.h"
#include "catalogue/CatalogueDecoder.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <httplib.h>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// What Qt's network access sends when the app sets no Accept-Encoding of its own.
const char *const appAcceptEncoding = "deflate, gzip, br, zstd";
constexpr double keptTargetMs = 100;

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double medianOf(int runs, const std::function<double()> &run)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i)
        times.push_back(run());
    return median(times);
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        fail(u"cannot write "_s + path + u": "_s + file.errorString());
}

class Backend {
public:
    explicit Backend(const QString &content)
    {
        m_process.start(QStringLiteral(VELMO_BACKEND_BINARY), { u"--quiet"_s, u"--content"_s, content });
        if (!m_process.waitForStarted(10'000))
            fail(u"velmo-backend did not start"_s);
        while (!m_process.canReadLine()) {
            if (!m_process.waitForReadyRead(60'000))
                fail(u"velmo-backend announced no address: "_s
                    + QString::fromLocal8Bit(m_process.readAllStandardError()));
        }
        m_url = QUrl(QString::fromUtf8(m_process.readLine()).trimmed());
    }

    ~Backend()
    {
        m_process.terminate();
        m_process.waitForFinished(20'000);
    }

    Backend(const Backend &) = delete;
    Backend &operator=(const Backend &) = delete;

    // One catalogue request on a fresh connection, as a launch makes it; the
    // milliseconds until the whole body has arrived.
    double fetch(const char *acceptEncoding, bool expectGzip, qsizetype *bodySize = nullptr) const
    {
        httplib::Client client(m_url.host().toStdString(), m_url.port());
        client.set_decompress(false);
        client.set_read_timeout(120, 0);
        httplib::Headers headers;
        if (acceptEncoding)
            headers.emplace("Accept-Encoding", acceptEncoding);
        const SteadyClock::time_point start = SteadyClock::now();
        const httplib::Result result
            = client.Post("/api/v2/home", headers, std::string(), "application/json");
        const double elapsed = millisecondsSince(start);
        if (!result || result->status != 200)
            fail(u"the catalogue request failed"_s);
        if ((result->get_header_value("Content-Encoding") == "gzip") != expectGzip)
            fail(u"the answer's Content-Encoding is \"%1\""_s.arg(
                QString::fromStdString(result->get_header_value("Content-Encoding"))));
        if (bodySize)
            *bodySize = qsizetype(result->body.size());
        return elapsed;
    }

    [[nodiscard]] const QUrl &baseUrl() const { return m_url; }

private:
    QProcess m_process;
    QUrl m_url;
};

void printRow(const char *what, double ms, double floorMs, const char *floorName, const char *target = "")
{
    std::printf("  %-34s %9.2f ms   %-38s %9.2f ms  %6.2fx  %s\n", what, ms, floorName, floorMs, ms / floorMs,
        target);
}

void measure(int items, int runs)
{
    QTemporaryDir folder;
    if (!folder.isValid())
        fail(u"no temporary folder"_s);
    std::array<qsizetype, GeneratedCatalogue::typeCount> perType {};
    const QByteArray file = GeneratedCatalogue::document(items, perType, "{{BASE_URL}}/media");
    // The same size, one letter of the first category title changed: a new file.
    QByteArray edited = file;
    const qsizetype letter = edited.indexOf("\"title\":\"") + qsizetype(sizeof "\"title\":\"") - 1;
    edited[letter] = char(edited[letter] ^ 0x20);
    const QString catalogue = folder.filePath(u"catalogue.json"_s);
    writeFile(catalogue, file);

    const Backend backend(folder.path());
    qsizetype identitySize = 0;
    qsizetype gzipSize = 0;
    backend.fetch(nullptr, false, &identitySize);
    backend.fetch(appAcceptEncoding, true, &gzipSize);

    // In-process floors over the body as sent (the base URL filled in).
    QByteArray body = file;
    body.replace("{{BASE_URL}}", backend.baseUrl().toEncoded());
    const double decodeFloor = medianOf(runs, [&] {
        const SteadyClock::time_point start = SteadyClock::now();
        const DecodeResult decoded = CatalogueDecoder::decode(body);
        if (std::holds_alternative<DecodingError>(decoded))
            fail(u"the generated catalogue does not decode"_s);
        return millisecondsSince(start);
    });
    const double compressFloor = medianOf(runs, [&] {
        const SteadyClock::time_point start = SteadyClock::now();
        if (Gzip::compress(body).isEmpty())
            fail(u"zlib failed"_s);
        return millisecondsSince(start);
    });

    const double keptIdentity = medianOf(runs, [&] { return backend.fetch(nullptr, false); });
    const double keptGzip = medianOf(runs, [&] { return backend.fetch(appAcceptEncoding, true); });
    bool flip = false;
    const auto afterEdit = [&](const char *acceptEncoding, bool gzip) {
        flip = !flip;
        writeFile(catalogue, flip ? edited : file);
        return backend.fetch(acceptEncoding, gzip);
    };
    const double newIdentity = medianOf(runs, [&] { return afterEdit(nullptr, false); });
    const double newGzip = medianOf(runs, [&] { return afterEdit(appAcceptEncoding, true); });

    std::printf("%d items: document %.1f MB, gzip %.1f kB; median of %d requests each\n", items,
        double(identitySize) / 1048576.0, double(gzipSize) / 1024.0, runs);
    printRow("gzip, kept", keptGzip, keptIdentity, "the same request uncompressed, kept",
        keptGzip < keptTargetMs ? "(target < 100 ms: met)" : "(target < 100 ms: missed)");
    printRow("gzip, file just changed", newGzip, newIdentity + compressFloor,
        "uncompressed just changed + zlib once");
    printRow("uncompressed, file just changed", newIdentity, keptIdentity + decodeFloor,
        "uncompressed kept + decode in-process");
    std::printf("  in-process: decode %.2f ms, zlib (default level) %.2f ms\n\n", decodeFloor, compressFloor);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(u"Times velmo-backend's catalogue answer against in-run floors."_s);
    parser.addHelpOption();
    const QCommandLineOption itemsOption(
        u"items"_s, u"Catalogue size (repeatable); default 10000 and 100000."_s, u"count"_s);
    const QCommandLineOption runsOption(u"runs"_s, u"Requests per figure (median); default 9."_s, u"count"_s);
    parser.addOptions({ itemsOption, runsOption });
    parser.process(app);

    QList<int> sizes { 10000, 100000 };
    if (parser.isSet(itemsOption)) {
        sizes.clear();
        for (const QString &value : parser.values(itemsOption))
            sizes.append(value.toInt());
    }
    const int runs = parser.isSet(runsOption) ? parser.value(runsOption).toInt() : 9;
    if (runs < 1 || std::any_of(sizes.begin(), sizes.end(), [](int items) { return items < 1; })) {
        std::fprintf(stderr, "bench_backend_catalogue: bad --items or --runs\n");
        return 2;
    }

    std::printf("velmo-backend's POST /api/v2/home on a fresh loopback connection, Accept-Encoding "
                "\"%s\" (as Qt sends it) or none.\n\n",
        appAcceptEncoding);
    try {
        for (int items : sizes)
            measure(items, runs);
    } catch (const Failure &failure) {
        std::fprintf(stderr, "bench_backend_catalogue: %s\n", qPrintable(failure.reason));
        return 1;
    }
    return 0;
}
