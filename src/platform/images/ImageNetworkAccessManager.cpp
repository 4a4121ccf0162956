/*
 * Tests each request's URL before Qt's network code sees it and puts a size limit on the replies
 * it lets through. createRequest is the hook that get, head and the other calls end in, so one
 * test there covers them. A refused URL still yields a reply object that fails through the usual
 * signals, so callers need no separate path.
 */
#include "platform/images/ImageNetworkAccessManager.h"

#include "platform/images/RefusedReply.h"
#include "platform/network/ReplyLimits.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcRemoteImages, "velmo.images")

ImageNetworkAccessManager::ImageNetworkAccessManager(QObject *parent)
    : QNetworkAccessManager(parent)
{
}

bool ImageNetworkAccessManager::isRemoteImageUrl(const QUrl &url)
{
    if (!url.isValid() || url.isRelative() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

QNetworkReply *ImageNetworkAccessManager::createRequest(
    Operation operation, const QNetworkRequest &request, QIODevice *outgoingData)
{
    if (!isRemoteImageUrl(request.url())) {
        qCDebug(lcRemoteImages) << "refused to load" << request.url().toDisplayString();
        return new RefusedReply(operation, request, this);
    }
    QNetworkReply *reply = QNetworkAccessManager::createRequest(operation, request, outgoingData);
    ReplyLimits::apply(reply, { maxArtworkBytes, {} });
    // This only logs replies stopped by a limit; other failures get no line here.
    connect(reply, &QNetworkReply::finished, this, [reply] {
        if (const QString stopped = ReplyLimits::failure(reply); !stopped.isEmpty())
            qCWarning(lcRemoteImages).noquote()
                << "stopped loading" << reply->url().toDisplayString() << stopped;
    });
    return reply;
}
