#pragma once

#include "CatalogueCache.h"
#include "ContentFolder.h"
#include "EventLog.h"

#include <QString>
#include <memory>
#include <string_view>

class GatedServer;
namespace httplib {
struct Request;
struct Response;
}

// The HTTP face of a content folder: the catalogue, media files with byte
// ranges, the remote configuration and the events sink. Requests are served on
// worker threads; every handler is safe to run concurrently.
class BackendServer {
public:
    BackendServer(const ContentFolder &content, const QString &eventsFile, bool accessLog);
    ~BackendServer();
    BackendServer(const BackendServer &) = delete;
    BackendServer &operator=(const BackendServer &) = delete;

    // Opens the listening socket (port 0: a free one). Connections queue from here
    // on, so the base URL can be announced before serve() runs.
    [[nodiscard]] bool bind(const QString &host, quint16 port);
    [[nodiscard]] QString errorString() const { return m_error; }
    [[nodiscard]] QString baseUrl() const { return m_baseUrl; }

    // Blocks until stop(); false when the listening socket failed.
    bool serve();
    [[nodiscard]] bool isRunning() const;
    // Safe from any thread once isRunning() has been true.
    void stop();

    [[nodiscard]] static QString formatBaseUrl(const QString &host, quint16 port);

private:
    void handle(const httplib::Request &request, httplib::Response &response);
    void serveCatalogue(const httplib::Request &request, httplib::Response &response);
    void serveConfig(httplib::Response &response);
    void serveMedia(const httplib::Request &request, httplib::Response &response, std::string_view path);
    void answerRefusedRange(const httplib::Request &request, httplib::Response &response);
    void receiveEvents(const httplib::Request &request, httplib::Response &response);
    [[nodiscard]] QString catalogueBaseUrl(const httplib::Request &request) const;

    ContentFolder m_content;
    CatalogueCache m_catalogue;
    EventLog m_events;
    bool m_accessLog = true;
    bool m_wildcardHost = false;
    int m_listenSocket = -1;
    QString m_baseUrl;
    QString m_error;
    std::unique_ptr<GatedServer> m_server;
};
