#include "BackendServer.h"

#include "ByteRange.h"
#include "GatedServer.h"
#include "Gzip.h"
#include "MediaType.h"
#include "StandardError.h"

#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QRegularExpression>
#include <algorithm>
#include <array>
#include <httplib.h>
#include <sys/socket.h>

using namespace Qt::StringLiterals;

namespace {

constexpr std::string_view cataloguePath = "/api/v2/home";
constexpr std::string_view configPath = "/api/v2/config";
constexpr std::string_view eventsPath = "/api/v2/events";
constexpr std::string_view mediaPrefix = "/media/";

// Bytes handed to the socket per content-provider call: a large recording is
// streamed from disk in pieces of this size, never read whole.
constexpr qint64 streamChunkSize = 64 * 1024;

void answer(httplib::Response &response, int status, const QString &text)
{
    response.status = status;
    response.set_content((text + u'\n').toStdString(), "text/plain; charset=utf-8");
}

void notFound(httplib::Response &response)
{
    answer(response, 404, u"not found"_s);
}

void methodNotAllowed(httplib::Response &response, const char *allowed)
{
    answer(response, 405, u"method not allowed"_s);
    response.set_header("Allow", allowed);
}

// Routing looks at the path as sent: httplib's decoded path would turn %2f into
// a separator before anyone could refuse it.
std::string_view requestPath(const httplib::Request &request)
{
    const std::string_view target = request.target;
    return target.substr(0, target.find('?'));
}

QByteArrayView asView(std::string_view text)
{
    return QByteArrayView(text.data(), qsizetype(text.size()));
}

// The request target as it came, for the log: escapes stay escaped, and the few
// raw bytes httplib lets through cannot break the line.
QString printable(const std::string &target)
{
    QByteArray text = QByteArray::fromStdString(target);
    for (char &c : text) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            c = '?';
    }
    return QString::fromUtf8(text);
}

bool isWildcard(const QString &host)
{
    const QHostAddress address(host);
    return address == QHostAddress::AnyIPv4 || address == QHostAddress::AnyIPv6;
}

} // namespace

BackendServer::BackendServer(const ContentFolder &content, const QString &eventsFile, bool accessLog)
    : m_content(content)
    , m_catalogue(content)
    , m_events(eventsFile)
    , m_accessLog(accessLog)
    , m_server(std::make_unique<GatedServer>(GatedServer::workersForThisMachine()))
{
    // SO_REUSEADDR only: httplib's default adds SO_REUSEPORT, which lets a second
    // server share a port that is already taken instead of failing to start.
    // The socket seen last is the one that got bound: httplib closes each failed
    // attempt before trying the next address.
    m_server->set_socket_options([this](int socket) {
        const int yes = 1;
        ::setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        m_listenSocket = socket;
    });
    m_server->set_payload_max_length(size_t(EventLog::maximumBodySize));
    // A client gets a few seconds for each request head (counted whole), for each
    // wait while reading a body or sending an answer, and between two requests on
    // one connection; a connection serves at most so many requests.
    m_server->set_read_timeout(5);
    m_server->set_write_timeout(5);
    m_server->set_keep_alive_timeout(5);
    m_server->set_keep_alive_max_count(100);

    // Every request is answered by handle(). Those without a body get there from
    // here, before httplib's routing; those with one must go through a route,
    // because httplib reads (and size-checks) a body only for routes. A request
    // with neither Content-Length nor Transfer-Encoding has no body, but httplib
    // would wait for the connection to close to find that out.
    m_server->set_pre_routing_handler([this](const httplib::Request &request, httplib::Response &response) {
        const std::string &method = request.method;
        const bool mayCarryBody
            = method == "POST" || method == "PUT" || method == "PATCH" || method == "DELETE";
        if (mayCarryBody && (request.has_header("Content-Length") || request.has_header("Transfer-Encoding")))
            return httplib::Server::HandlerResponse::Unhandled;
        handle(request, response);
        return httplib::Server::HandlerResponse::Handled;
    });
    const auto route
        = [this](const httplib::Request &request, httplib::Response &response) { handle(request, response); };
    for (const std::string_view path : { cataloguePath, configPath, eventsPath }) {
        const std::string pattern(path);
        m_server->Post(pattern, route);
        m_server->Put(pattern, route);
        m_server->Patch(pattern, route);
        m_server->Delete(pattern, route);
    }

    // httplib refuses a Range header it cannot parse itself, before any handler runs,
    // even one that HTTP says to ignore or that asks past the end of the file.
    m_server->set_post_routing_handler([this](const httplib::Request &request, httplib::Response &response) {
        if (response.status == 416 && !response.has_header("Content-Range"))
            answerRefusedRange(request, response);
    });

    if (m_accessLog) {
        m_server->set_logger([](const httplib::Request &request, const httplib::Response &response) {
            StandardError::writeLine(u"%1 \"%2 %3\" %4"_s.arg(QString::fromStdString(request.remote_addr),
                QString::fromStdString(request.method), printable(request.target),
                QString::number(response.status)));
        });
    }
}

BackendServer::~BackendServer() = default;

QString BackendServer::formatBaseUrl(const QString &host, quint16 port)
{
    const QString bracketed = host.contains(u':') ? u'[' + host + u']' : host;
    return u"http://%1:%2"_s.arg(bracketed).arg(port);
}

bool BackendServer::bind(const QString &host, quint16 port)
{
    const std::string address = host.toStdString();
    int bound = port;
    if (port == 0)
        bound = m_server->bind_to_any_port(address);
    else if (!m_server->bind_to_port(address, port))
        bound = -1;
    if (bound <= 0) {
        m_error = u"cannot listen on %1 port %2"_s.arg(host).arg(port);
        return false;
    }
    // httplib listens with a backlog of 5; a player and a few parallel requests
    // overflow that, and the connections beyond it fail after a second. Listening
    // again on a listening socket only changes its backlog.
    if (m_listenSocket >= 0)
        ::listen(m_listenSocket, SOMAXCONN);
    m_baseUrl = formatBaseUrl(host, quint16(bound));
    m_wildcardHost = isWildcard(host);
    // The first catalogue request is usually the app's first launch, waiting.
    if (!m_wildcardHost)
        (void)m_catalogue.answer(m_baseUrl)->gzip();
    return true;
}

bool BackendServer::serve()
{
    return m_server->serveAfterBind();
}

bool BackendServer::isRunning() const
{
    return m_server->is_running();
}

void BackendServer::stop()
{
    m_server->stop();
}

void BackendServer::handle(const httplib::Request &request, httplib::Response &response)
{
    // httplib applies any Range header to whatever a handler answers; only media
    // honours ranges, and it cuts them itself.
    const_cast<httplib::Request &>(request).ranges.clear();

    const std::string_view path = requestPath(request);
    const std::string &method = request.method;
    const bool reading = method == "GET" || method == "HEAD";

    if (path == cataloguePath) {
        if (method == "POST")
            serveCatalogue(request, response);
        else
            methodNotAllowed(response, "POST");
    } else if (path == configPath) {
        if (reading)
            serveConfig(response);
        else
            methodNotAllowed(response, "GET, HEAD");
    } else if (path == eventsPath) {
        if (method == "POST")
            receiveEvents(request, response);
        else
            methodNotAllowed(response, "POST");
    } else if (reading && path.starts_with(mediaPrefix)) {
        serveMedia(request, response, path);
    } else {
        notFound(response);
    }
}

QString BackendServer::catalogueBaseUrl(const httplib::Request &request) const
{
    // Listening on every interface, the address a client used is the one that
    // reaches this machine from where it is; a Host that is not a plain
    // host[:port] is not trusted into the document.
    if (m_wildcardHost && request.has_header("Host")) {
        static const QRegularExpression plainHost(
            uR"(^(?:[A-Za-z0-9.-]+|\[[0-9A-Fa-f:.]+\])(?::[0-9]{1,5})?$)"_s);
        const QString host = QString::fromStdString(request.get_header_value("Host"));
        if (plainHost.match(host).hasMatch())
            return u"http://"_s + host;
    }
    return m_baseUrl;
}

void BackendServer::serveCatalogue(const httplib::Request &request, httplib::Response &response)
{
    const std::shared_ptr<const CatalogueCache::Answer> catalogue
        = m_catalogue.answer(catalogueBaseUrl(request));
    if (!catalogue->isValid()) {
        StandardError::writeLine(catalogue->error);
        answer(response, 500, u"catalogue unavailable: "_s + catalogue->error);
        return;
    }
    // The kept body goes out as it is. Left to httplib, every answer would be
    // compressed anew, and with brotli at its slowest setting whenever the client
    // lists "br" (Qt does): seconds for a large catalogue. A body given by a
    // provider of known length is sent untouched.
    const bool gzip
        = Gzip::isAccepted(request.get_header_value("Accept-Encoding")) && !catalogue->gzip().isEmpty();
    // The provider holds the answer, and so the bytes, until the last one is sent.
    const QByteArray *body = gzip ? &catalogue->gzip() : &catalogue->identity;
    response.status = 200;
    response.set_header("Vary", "Accept-Encoding");
    if (gzip)
        response.set_header("Content-Encoding", "gzip");
    response.set_content_provider(size_t(body->size()), "application/json",
        [catalogue, body](size_t offset, size_t length, httplib::DataSink &sink) {
            return sink.write(body->constData() + offset, std::min<size_t>(length, size_t(streamChunkSize)));
        });
}

void BackendServer::serveConfig(httplib::Response &response)
{
    const ContentFolder::Document config = m_content.config();
    if (!config.isValid()) {
        StandardError::writeLine(config.error);
        answer(response, 500, u"configuration unavailable: "_s + config.error);
        return;
    }
    response.status = 200;
    response.set_content(config.body.toStdString(), "application/json");
}

void BackendServer::serveMedia(
    const httplib::Request &request, httplib::Response &response, std::string_view path)
{
    const QString fileName = m_content.mediaFile(asView(path));
    if (fileName.isEmpty()) {
        notFound(response);
        return;
    }
    auto file = std::make_shared<QFile>(fileName);
    if (!file->open(QIODevice::ReadOnly)) {
        notFound(response);
        return;
    }
    const qint64 size = file->size();
    const ByteRange range = request.has_header("Range")
        ? ByteRange::fromHeader(request.get_header_value("Range"), size)
        : ByteRange::whole(size);

    response.set_header("Accept-Ranges", "bytes");
    const std::string type = MediaType::forFileName(fileName);
    switch (range.kind) {
    case ByteRange::Kind::Unsatisfiable:
        response.status = 416;
        response.set_header("Content-Range", "bytes */" + std::to_string(size));
        return;
    case ByteRange::Kind::Partial:
        response.status = 206;
        response.set_header("Content-Range",
            "bytes " + std::to_string(range.first) + '-' + std::to_string(range.last) + '/'
                + std::to_string(size));
        break;
    case ByteRange::Kind::Whole:
        response.status = 200;
        break;
    }

    if (range.length() == 0) {
        // httplib takes a provider of length 0 for one of unknown length.
        response.set_header("Content-Type", type);
        return;
    }
    const qint64 start = range.first;
    response.set_content_provider(
        size_t(range.length()), type,
        [file, start](size_t offset, size_t length, httplib::DataSink &sink) {
            std::array<char, streamChunkSize> buffer;
            if (!file->seek(start + qint64(offset)))
                return false;
            const qint64 read = file->read(buffer.data(), qMin(qint64(length), streamChunkSize));
            if (read <= 0)
                return false; // the file shrank under us: end the connection
            return sink.write(buffer.data(), size_t(read));
        },
        [file](bool) { file->close(); });
}

void BackendServer::answerRefusedRange(const httplib::Request &request, httplib::Response &response)
{
    const std::string_view path = requestPath(request);
    const bool reading = request.method == "GET" || request.method == "HEAD";
    if (!reading || !path.starts_with(mediaPrefix) || m_content.mediaFile(asView(path)).isEmpty())
        return;
    // Answer as the media handler would have. httplib's own ranges (perhaps half
    // parsed) must not cut the body, and it left the length to whoever answers.
    const_cast<httplib::Request &>(request).ranges.clear();
    for (const char *name : { "Content-Length", "Content-Type", "Accept-Ranges" })
        response.headers.erase(name);
    serveMedia(request, response, path);
    response.set_header("Content-Length", std::to_string(response.content_length_));
}

void BackendServer::receiveEvents(const httplib::Request &request, httplib::Response &response)
{
    const EventLog::Result result = m_events.append(asView(request.body));
    switch (result.outcome) {
    case EventLog::Outcome::Accepted:
        response.status = 200;
        response.set_content("{\"accepted\":" + std::to_string(result.accepted) + '}', "application/json");
        return;
    case EventLog::Outcome::BadRequest:
        answer(response, 400, result.error);
        return;
    case EventLog::Outcome::TooLarge:
        answer(response, 413, result.error);
        return;
    case EventLog::Outcome::WriteFailed:
        StandardError::writeLine(result.error);
        answer(response, 500, u"events not stored"_s);
        return;
    }
}
