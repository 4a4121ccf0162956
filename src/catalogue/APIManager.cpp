#include "catalogue/APIManager.h"

#include "catalogue/CatalogueDecoder.h"
#include "platform/network/ReplyLimits.h"

#include <QFutureWatcher>
#include <QNetworkAccessManager>
#include <QNetworkCookie>
#include <QNetworkCookieJar>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QPromise>
#include <QThreadPool>
#include <QTimer>
#include <QUrl>
#include <memory>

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

APIManager::APIManager(QString catalogueUrlText, QObject *parent)
    : QObject(parent)
    , m_catalogueUrlText(std::move(catalogueUrlText))
    , m_network(new QNetworkAccessManager(this))
{
    m_network->setCookieJar(new NoCookieJar(m_network));
}

APIManager::~APIManager() = default;

void APIManager::fetchHomeData(const QString &urlText, QObject *context, HomeDataCompletion done)
{
    Q_ASSERT(context);
    QPointer<QObject> guard(context);
    auto finish = [guard, done = std::move(done)](HomeDataResult result) {
        if (guard)
            done(std::move(result));
    };

    const QUrl url(urlText, QUrl::StrictMode);
    if (!url.isValid() || url.isRelative() || url.host().isEmpty()) {
        QTimer::singleShot(0, this, [finish] { finish(NetworkError::badURL()); });
        return;
    }

    // A POST with a body device only leaves on a later turn of the event loop, and at
    // launch that turn comes after the window is built. Without one the request goes
    // now, and the answer is on its way while the main thread builds the screens.
    QNetworkReply *reply = m_network->sendCustomRequest(catalogueRequest(url), "POST");
    ReplyLimits::apply(reply, { maxCatalogueBytes, m_timeout });
    // Nobody is left to take the answer.
    connect(context, &QObject::destroyed, reply, &QNetworkReply::abort);
    connect(reply, &QNetworkReply::finished, this, [this, reply, finish] {
        reply->deleteLater();
        const QNetworkReply::NetworkError error = reply->error();
        const QVariant statusAttribute = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        const bool isHttp = statusAttribute.isValid();
        const int status = statusAttribute.toInt();

        if (const QString stopped = ReplyLimits::failure(reply); !stopped.isEmpty()) {
            finish(NetworkError::failedToDecodeResponse(stopped));
            return;
        }

        // An answer that arrived decides by its status; Qt's error for a 404 or 503 is
        // only that status restated.
        if (isTransportFailure(error) || (!isHttp && error != QNetworkReply::NoError)) {
            finish(NetworkError::failedToDecodeResponse(reply->errorString()));
            return;
        }
        if (!isHttp) {
            finish(NetworkError::badStatus(500));
            return;
        }
        if (status < 200 || status > 299) {
            finish(NetworkError::badStatus(status));
            return;
        }
        if (error != QNetworkReply::NoError) {
            finish(NetworkError::failedToDecodeResponse(reply->errorString()));
            return;
        }

        // A catalogue runs to megabytes: parse it off the main thread, answer on it.
        auto promise = std::make_shared<QPromise<DecodeResult>>();
        auto *watcher = new QFutureWatcher<DecodeResult>(this);
        connect(watcher, &QFutureWatcher<DecodeResult>::finished, this, [watcher, finish] {
            watcher->deleteLater();
            // Taken, not copied: a large catalogue's records would be held twice.
            DecodeResult decoded = watcher->future().takeResult();
            if (auto *home = std::get_if<HomeData>(&decoded))
                finish(std::move(*home));
            else
                finish(NetworkError::failedToDecodeResponse(std::get<DecodingError>(decoded).toString()));
        });
        watcher->setFuture(promise->future());
        promise->start();
        QThreadPool::globalInstance()->start([promise, body = reply->readAll()] {
            promise->addResult(CatalogueDecoder::decode(body));
            promise->finish();
        });
    });
}
