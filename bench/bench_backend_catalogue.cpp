// velmo-backend answering the catalogue request, compressed as the app asks for
// it and uncompressed, against floors measured in the same run: the same body
// sent uncompressed, and the decode and zlib compression done in-process. Prints
// figures and ratios; never fails on a number.

#include "BackendServer.h"
#include "BenchFailure.h"
#include "GeneratedCatalogue.h"
#include "Gzip.h"
#include "catalogue/CatalogueDecoder.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr double keptTargetMs = 100;

// Takes a copy because sorting reorders it. The list must not be empty; with an even count the
// upper of the two middle values is taken, so four runs give the third smallest.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The callback times itself and returns the milliseconds, so what it does before starting its
// clock stays out of the figure.
double medianOf(int runs, const std::function<double()> &run)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i)
        times.push_back(run());
    return median(times);
}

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
    // The first title key belongs to the first category, ahead of the items. sizeof counts the
    // closing null, so the offset is 10 - 1 = 9 and lands on the B of "Bedtime Tales", which the
    // next line turns into b.
    const qsizetype letter = edited.indexOf("\"title\":\"") + qsizetype(sizeof "\"title\":\"") - 1;
    edited[letter] = char(edited[letter] ^ 0x20);
    const QString catalogue = folder.filePath(u"catalogue.json"_s);
    writeFile(catalogue, file);

    // Declared after the folder, so it is destroyed first: the process is told to stop before its
    // content is removed.
    const BackendServer backend(folder.path());
    qsizetype identitySize = 0;
    qsizetype gzipSize = 0;
    // These two requests supply the sizes; their times are dropped, which keeps whatever only a
    // first request costs out of the medians.
    backend.fetch(nullptr, false, &identitySize);
    backend.fetch(appAcceptEncoding, true, &gzipSize);

    // In-process floors over the body as sent (the base URL filled in).
    QByteArray body = file;
    body.replace("{{BASE_URL}}", backend.baseUrl().toEncoded());
    const double decodeFloor = medianOf(runs, [&] {
        const SteadyClock::time_point start = SteadyClock::now();
        // The result outlives the clock reading below, so freeing the records is not timed.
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

    // Has to come before the edits: the file is still the one the first two requests saw.
    const double keptIdentity = medianOf(runs, [&] { return backend.fetch(nullptr, false); });
    const double keptGzip = medianOf(runs, [&] { return backend.fetch(appAcceptEncoding, true); });
    // Shared by both series below, so each write differs from what is on disk. With 9 runs the
    // first series ends on the edited file and the second starts with the original; a flag per
    // series would write the edited bytes twice in a row.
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
    // The floor adds two medians: 40 ms uncompressed and 60 ms of zlib would make 100 ms, and an
    // answer in 110 ms would print as 1.10x.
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
        // Text that is not a number becomes 0 here, which the check below turns away together with
        // real zeros and negatives.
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
    // A Failure ends the whole run, but the rows of sizes already measured have been printed.
    // Catching it here also unwinds the stack, which stops the backend and removes the folder.
    try {
        for (int items : sizes)
            measure(items, runs);
    } catch (const Failure &failure) {
        std::fprintf(stderr, "bench_backend_catalogue: %s\n", qPrintable(failure.reason));
        return 1;
    }
    return 0;
}
