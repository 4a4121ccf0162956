#include "platform/images/RefusedReply.h"

#include <QTimer>

RefusedReply::RefusedReply(
    QNetworkAccessManager::Operation operation, const QNetworkRequest &request, QObject *parent)
    : QNetworkReply(parent)
{
    setRequest(request);
    setUrl(request.url());
    setOperation(operation);
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    setError(ProtocolUnknownError,
        QStringLiteral("Only http and https artwork is loaded: %1").arg(request.url().toDisplayString()));
    setFinished(true);
    // Like every reply, it reports its end after the caller has connected to it.
    QTimer::singleShot(0, this, [this] {
        emit errorOccurred(ProtocolUnknownError);
        emit finished();
    });
}
