#include "catalogue/APIManager.h"

#include "catalogue/CatalogueDecoder.h"
#include "platform/network/ReplyLimits.h"

#include <QNetworkAccessManager>
#include <QNetworkCookie>
#include <QNetworkCookieJar>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <atomic>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The backend has no sessions: a cookie it sets must never come back with a later request.
class NoCookieJar : public QNetworkCookieJar {
public:
    using QNetworkCookieJar::QNetworkCookieJar;

    bool setCookiesFromUrl(const QList<QNetworkCookie> &, const QUrl &) override { return false; }
    QList<QNetworkCookie> cookiesForUrl(const QUrl &) const override { return {}; }
};

// Qt normalises the path before it goes on the wire, and that squashes a leading "//"
// into "/". A base URL with a trailing slash must still reach the backend as typed, so
// the path gets extra leading slashes until Qt's normalisation yields it unchanged.
QUrl keepingLeadingSlashes(const QUrl &url)
{
    const QString path = url.path(QUrl::FullyEncoded);
    if (!path.startsWith(u"//"))
        return url;
    QUrl padded = url;
    for (int extra = 0; extra < 4; ++extra) {
        if (padded.adjusted(QUrl::NormalizePathSegments).path(QUrl::FullyEncoded) == path)
            return padded;
        padded.setPath(u'/' + padded.path(QUrl::FullyEncoded), QUrl::StrictMode);
    }
    return url;
}

QNetworkRequest catalogueRequest(const QUrl &url)
{
    QNetworkRequest request(keepingLeadingSlashes(url));
    request.setRawHeader("Content-Type", "application/json");
    // The body is empty, and said so: sent without a body device (see fetchHomeData).
    request.setHeader(QNetworkRequest::ContentLengthHeader, 0);
    // Never answer a challenge with credentials remembered from another request.
    request.setAttribute(QNetworkRequest::AuthenticationReuseAttribute, QNetworkRequest::Manual);
    return request;
}

// Qt reports both transport failures and unwelcome HTTP statuses as reply errors;
// only the former (network and proxy layer codes) mean the exchange itself failed.
bool isTransportFailure(QNetworkReply::NetworkError error)
{
    return error != QNetworkReply::NoError && error < QNetworkReply::ContentAccessDenied;
}

} // namespace

// One request, shared by the main thread and the fetch thread.
struct APIManager::Request {
    std::chrono::milliseconds timeout;
    std::function<Delivery(HomeData)> stage;
    std::function<void(NetworkError)> failed;
    // Main thread only.
    QPointer<QObject> context;
    QMetaObject::Connection contextGone;
    // Fetch thread only.
    QPointer<QNetworkReply> reply;
    // Set on the main thread when the context goes; read on the fetch thread.
    std::atomic_bool abandoned = false;
};

APIManager::APIManager(QString catalogueUrlText, QObject *parent)
    : QObject(parent)
    , m_catalogueUrlText(std::move(catalogueUrlText))
    , m_fetchAnchor(new QObject)
{
    m_fetchThread.setObjectName(u"catalogue fetch"_s);
    m_fetchAnchor->moveToThread(&m_fetchThread);
}

APIManager::~APIManager()
{
    if (m_fetchThread.isRunning()) {
        // Replies still out end here; their outcomes are posted to this object and
        // go with it, unheard.
        QMetaObject::invokeMethod(
            m_fetchAnchor,
            [this] {
                if (!m_network)
                    return;
                for (QNetworkReply *reply : m_network->findChildren<QNetworkReply *>())
                    reply->abort();
                delete m_network;
                m_network = nullptr;
            },
            Qt::BlockingQueuedConnection);
        m_fetchThread.quit();
        m_fetchThread.wait();
    }
    delete m_fetchAnchor;
}

void APIManager::fetchHomeData(const QString &urlText, QObject *context, HomeDataCompletion done)
{
    fetchHomeData<HomeData>(
        urlText, context, [](HomeData home) -> HomeDataResult { return home; }, std::move(done));
}

void APIManager::fetch(const QString &urlText, QObject *context, std::function<Delivery(HomeData)> stage,
    std::function<void(NetworkError)> failed)
{
    Q_ASSERT(context && context->thread() == thread());
    auto request = std::make_shared<Request>();
    request->timeout = m_timeout;
    request->stage = std::move(stage);
    request->failed = std::move(failed);
    request->context = context;

    const QUrl url(urlText, QUrl::StrictMode);
    if (!url.isValid() || url.isRelative() || url.host().isEmpty()) {
        QTimer::singleShot(0, this, [request] {
            if (request->context)
                request->failed(NetworkError::badURL());
        });
        return;
    }

    // Nobody is left to take the answer: the fetch thread stops the request.
    request->contextGone = connect(context, &QObject::destroyed, this, [this, request] {
        request->abandoned = true;
        QMetaObject::invokeMethod(m_fetchAnchor, [request] {
            if (request->reply)
                request->reply->abort();
        });
    });
    if (!m_fetchThread.isRunning())
        m_fetchThread.start();
    // The thread's event loop sends it at once, whatever the main thread does next.
    QMetaObject::invokeMethod(m_fetchAnchor, [this, url, request] { send(url, request); });
}

QNetworkAccessManager *APIManager::network()
{
    if (!m_network) {
        m_network = new QNetworkAccessManager(m_fetchAnchor);
        m_network->setCookieJar(new NoCookieJar(m_network));
    }
    return m_network;
}

void APIManager::send(const QUrl &url, const std::shared_ptr<Request> &request)
{
    if (request->abandoned)
        return;
    // A POST with a body device only leaves on a later turn of the event loop;
    // without one the request goes now.
    QNetworkReply *reply = network()->sendCustomRequest(catalogueRequest(url), "POST");
    ReplyLimits::apply(reply, { maxCatalogueBytes, request->timeout });
    request->reply = reply;
    connect(reply, &QNetworkReply::finished, m_fetchAnchor, [this, reply, request] { take(reply, request); });
}

void APIManager::take(QNetworkReply *reply, const std::shared_ptr<Request> &request)
{
    reply->deleteLater();
    auto fail = [this, request](const NetworkError &error) { deliverFailure(request, error); };
    const QNetworkReply::NetworkError error = reply->error();
    const QVariant statusAttribute = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const bool isHttp = statusAttribute.isValid();
    const int status = statusAttribute.toInt();

    if (const QString stopped = ReplyLimits::failure(reply); !stopped.isEmpty()) {
        fail(NetworkError::failedToDecodeResponse(stopped));
        return;
    }

    // An answer that arrived decides by its status; Qt's error for a 404 or 503 is
    // only that status restated.
    if (isTransportFailure(error) || (!isHttp && error != QNetworkReply::NoError)) {
        fail(NetworkError::failedToDecodeResponse(reply->errorString()));
        return;
    }
    if (!isHttp) {
        fail(NetworkError::badStatus(500));
        return;
    }
    if (status < 200 || status > 299) {
        fail(NetworkError::badStatus(status));
        return;
    }
    if (error != QNetworkReply::NoError) {
        fail(NetworkError::failedToDecodeResponse(reply->errorString()));
        return;
    }

    // A catalogue runs to megabytes: it is parsed here, beside the main thread.
    DecodeResult decoded = CatalogueDecoder::decode(reply->readAll());
    if (auto *home = std::get_if<HomeData>(&decoded)) {
        if (request->abandoned)
            return;
        deliver(request, request->stage(std::move(*home)));
    } else {
        fail(NetworkError::failedToDecodeResponse(std::get<DecodingError>(decoded).toString()));
    }
}

void APIManager::deliverFailure(const std::shared_ptr<Request> &request, const NetworkError &error)
{
    deliver(request, [request, error] { request->failed(error); });
}

void APIManager::deliver(const std::shared_ptr<Request> &request, Delivery delivery)
{
    // This object outlives the fetch thread, so it is there to post to.
    QMetaObject::invokeMethod(this, [this, request, delivery = std::move(delivery)] {
        disconnect(request->contextGone);
        if (request->context)
            delivery();
    });
}
