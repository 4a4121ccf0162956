/*
 * Collects usage events in memory and in a file, and posts them as JSON arrays. m_pending is the
 * working list and the file mirrors it so that events outlast the process: logEvent() appends to
 * both, while drops and answered uploads shorten the list and rewrite the file. One single-shot
 * timer leads to flush(), and m_uploading allows one request at a time. Each answer schedules the
 * next attempt, at once or after retryDelay.
 */
#include "platform/clients/AnalyticsClient.h"

#include "platform/calendar/Clock.h"
#include "platform/console/Console.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSaveFile>

Q_LOGGING_CATEGORY(lcAnalytics, "velmo.analytics")

using namespace Qt::StringLiterals;

namespace {

// A line survives only as a whole JSON object: a process killed mid-append leaves a
// torn last line, which is skipped.
bool isEventLine(const QByteArray &line)
{
    // Empty input fails to parse too, which skips the blank piece after the file's last newline.
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(line, &error);
    return error.error == QJsonParseError::NoError && document.isObject();
}

} // namespace

AnalyticsClient::AnalyticsClient(Settings settings, const Clock &clock, QObject *parent)
    : QObject(parent)
    , m_settings(std::move(settings))
    , m_clock(clock)
{
    QFile outbox(m_settings.outboxFile);
    if (outbox.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : outbox.readAll().split('\n')) {
            if (isEventLine(line))
                m_pending.append(line);
        }
    }
    // The file may hold more than the present limit, for instance after maximumEvents was lowered.
    if (m_pending.size() > m_settings.maximumEvents)
        dropOldest(m_pending.size() - m_settings.maximumEvents);

    m_uploadTimer.setSingleShot(true);
    connect(&m_uploadTimer, &QTimer::timeout, this, &AnalyticsClient::flush);
    if (!m_pending.isEmpty())
        scheduleUpload(m_settings.uploadDelay);
}

void AnalyticsClient::logEvent(const QString &name, const QVariantMap &parameters)
{
    if (!m_sharing)
        return;
    QJsonObject event {
        { u"name"_s, name },
        { u"time"_s, m_clock.now().toString(Qt::ISODateWithMs) },
    };
    if (!parameters.isEmpty())
        event.insert(u"parameters"_s, QJsonObject::fromVariantMap(parameters));
    // Compact output has no line breaks, and those inside values are escaped, so an event stays on
    // one line.
    const QByteArray line = QJsonDocument(event).toJson(QJsonDocument::Compact);
    m_pending.append(line);
    // Past the limit, dropOldest() rewrites the whole file with the new event in it; appending as
    // well would store it twice.
    if (m_pending.size() > m_settings.maximumEvents) {
        dropOldest(m_pending.size() - m_settings.maximumEvents);
    } else {
        QFile outbox(m_settings.outboxFile);
        // When the write fails the event still waits in memory and can be uploaded by this
        // process.
        if (!outbox.open(QIODevice::Append) || outbox.write(line + '\n') < 0)
            qCWarning(lcAnalytics) << "cannot append to" << m_settings.outboxFile << outbox.errorString();
    }
    scheduleUpload(m_settings.uploadDelay);
}

void AnalyticsClient::setSharing(bool sharing)
{
    if (sharing == m_sharing)
        return;
    m_sharing = sharing;
    // Turning sharing on needs nothing more: the next logEvent() starts the timer.
    if (sharing)
        return;
    m_uploadTimer.stop();
    m_pending.clear();
    // remove() also fails when there was no file, hence the second test. A file that cannot be
    // deleted is emptied instead.
    if (!QFile::remove(m_settings.outboxFile) && QFile::exists(m_settings.outboxFile))
        rewriteOutbox();
}

// `count` must not exceed the number of pending events. The list is cut first because
// rewriteOutbox() writes what it holds.
void AnalyticsClient::dropOldest(qsizetype count)
{
    m_pending.remove(0, count);
    Console::line(u"⚠️ Analytics outbox full: dropped the %1 oldest event(s)"_s.arg(count));
    rewriteOutbox();
}

void AnalyticsClient::rewriteOutbox()
{
    // QSaveFile writes to a temporary file and replaces the old one on commit, so a process killed
    // midway leaves the previous outbox whole. The final newline lets the next append start its
    // own line.
    QSaveFile outbox(m_settings.outboxFile);
    if (!outbox.open(QIODevice::WriteOnly)
        || outbox.write(m_pending.join('\n') + (m_pending.isEmpty() ? "" : "\n")) < 0 || !outbox.commit())
        qCWarning(lcAnalytics) << "cannot rewrite" << m_settings.outboxFile << outbox.errorString();
}

void AnalyticsClient::scheduleUpload(std::chrono::milliseconds delay)
{
    if (m_settings.uploadUrl.isEmpty() || m_uploading || !m_sharing)
        return;
    // A running wait is only ever shortened. With 60 s left before a retry, a new event brings the
    // upload forward to 2 s; with 500 ms left it changes nothing, so a steady stream of events
    // cannot keep postponing it.
    if (!m_uploadTimer.isActive() || m_uploadTimer.remainingTimeAsDuration() > delay)
        m_uploadTimer.start(delay);
}

void AnalyticsClient::flush()
{
    if (m_settings.uploadUrl.isEmpty() || m_uploading || m_pending.isEmpty() || !m_sharing)
        return;
    if (!m_network)
        m_network = new QNetworkAccessManager(this);

    // With 250 events waiting and a batch size of 100, this takes the oldest 100. The stored lines
    // are already JSON, so joining them with commas inside brackets makes a valid array.
    const qsizetype count = std::min(m_settings.batchSize, m_pending.size());
    const QByteArray body = '[' + m_pending.first(count).join(',') + ']';
    QNetworkRequest request { QUrl(m_settings.uploadUrl) };
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    m_uploading = true;
    QNetworkReply *reply = m_network->post(request, body);
    connect(reply, &QNetworkReply::finished, this, [this, reply, count] {
        reply->deleteLater();
        // Cleared before the branches below, because scheduleUpload() returns early while it is
        // set.
        m_uploading = false;
        // Turned off meanwhile: the outbox is already gone.
        if (!m_sharing)
            return;
        // Without an HTTP answer, as when offline, the attribute is missing and reads as 0, which
        // lands in the retry branch together with 5xx.
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (status >= 200 && status < 300) {
            m_pending.remove(0, count);
            rewriteOutbox();
            emit batchUploaded(count);
            if (!m_pending.isEmpty())
                scheduleUpload(std::chrono::milliseconds(0));
        } else if (status >= 400 && status < 500) {
            // The backend will never take this batch; keeping it would block the rest.
            qCWarning(lcAnalytics) << "the backend refused" << count << "events with status" << status;
            m_pending.remove(0, count);
            rewriteOutbox();
            // Even a zero delay goes through the timer, so the next request starts from the event
            // loop and not inside this handler.
            scheduleUpload(std::chrono::milliseconds(0));
        } else {
            qCDebug(lcAnalytics) << "upload failed, retrying later:" << reply->errorString();
            scheduleUpload(m_settings.retryDelay);
        }
    });
}
