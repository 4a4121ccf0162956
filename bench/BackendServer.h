#pragma once

// velmo-backend over a content folder, started for a benchmark, and a plain client
// for its catalogue request: the transfer as any HTTP client would make it.

#include "BenchFailure.h"

#include <QFile>
#include <QProcess>
#include <QUrl>
#include <httplib.h>

// What Qt's network access sends when the app sets no Accept-Encoding of its own.
inline const char *const appAcceptEncoding = "deflate, gzip, br, zstd";

inline void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        fail(QStringLiteral("cannot write ") + path + QStringLiteral(": ") + file.errorString());
}

class BackendServer {
public:
    explicit BackendServer(const QString &content)
    {
        m_process.start(QStringLiteral(VELMO_BACKEND_BINARY),
            { QStringLiteral("--quiet"), QStringLiteral("--content"), content });
        if (!m_process.waitForStarted(10'000))
            fail(QStringLiteral("velmo-backend did not start"));
        while (!m_process.canReadLine()) {
            if (!m_process.waitForReadyRead(60'000))
                fail(QStringLiteral("velmo-backend announced no address: ")
                    + QString::fromLocal8Bit(m_process.readAllStandardError()));
        }
        m_url = QUrl(QString::fromUtf8(m_process.readLine()).trimmed());
    }

    ~BackendServer()
    {
        m_process.terminate();
        m_process.waitForFinished(20'000);
    }

    BackendServer(const BackendServer &) = delete;
    BackendServer &operator=(const BackendServer &) = delete;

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
            fail(QStringLiteral("the catalogue request failed"));
        if ((result->get_header_value("Content-Encoding") == "gzip") != expectGzip)
            fail(QStringLiteral("the answer's Content-Encoding is \"%1\"")
                     .arg(QString::fromStdString(result->get_header_value("Content-Encoding"))));
        if (bodySize)
            *bodySize = qsizetype(result->body.size());
        return elapsed;
    }

    [[nodiscard]] const QUrl &baseUrl() const { return m_url; }

private:
    QProcess m_process;
    QUrl m_url;
};
