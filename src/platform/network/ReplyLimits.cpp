#include "platform/network/ReplyLimits.h"

#include <QNetworkReply>
#include <QPointer>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

const char *const failureProperty = "velmoReplyLimitFailure";

QString sizeText(qint64 bytes)
{
    if (bytes >= ReplyLimits::mebibyte && bytes % ReplyLimits::mebibyte == 0)
        return u"%1 MiB"_s.arg(bytes / ReplyLimits::mebibyte);
    return u"%1 bytes"_s.arg(bytes);
}

QString durationText(std::chrono::milliseconds duration)
{
    if (duration.count() % 1000 == 0)
        return u"%1 s"_s.arg(duration.count() / 1000);
    return u"%1 s"_s.arg(double(duration.count()) / 1000.0);
}

void stop(QNetworkReply *reply, const QString &why)
{
    if (reply->isFinished() || !reply->property(failureProperty).toString().isEmpty())
        return;
    reply->setProperty(failureProperty, why);
    // Not from inside the reply's own signal: Qt's reply is not ready to be aborted
    // in the middle of reporting its headers or progress.
    QMetaObject::invokeMethod(
        reply,
        [reply] {
            if (!reply->isFinished())
                reply->abort();
        },
        Qt::QueuedConnection);
}

} // namespace

void ReplyLimits::apply(QNetworkReply *reply, Limits limits)
{
    if (!reply)
        return;
    if (limits.maxBodyBytes >= 0) {
        const qint64 max = limits.maxBodyBytes;
        const QString tooLarge = u"the answer is larger than %1"_s.arg(sizeText(max));
        // The announced length refuses a body before any of it is read.
        QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, max, tooLarge] {
            const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
            if (length.isValid() && length.toLongLong() > max)
                stop(reply, tooLarge);
        });
        // Without one, or when it lies, the bytes are counted as they come.
        QObject::connect(
            reply, &QNetworkReply::downloadProgress, reply, [reply, max, tooLarge](qint64 received, qint64) {
                if (received > max)
                    stop(reply, tooLarge);
            });
    }
    if (limits.deadline.count() > 0) {
        const QString late = u"no complete answer within %1"_s.arg(durationText(limits.deadline));
        auto *timer = new QTimer(reply);
        timer->setSingleShot(true);
        QObject::connect(timer, &QTimer::timeout, reply, [reply, late] { stop(reply, late); });
        QObject::connect(reply, &QNetworkReply::finished, timer, &QTimer::stop);
        timer->start(limits.deadline);
    }
}

QString ReplyLimits::failure(const QNetworkReply *reply)
{
    return reply ? reply->property(failureProperty).toString() : QString();
}
