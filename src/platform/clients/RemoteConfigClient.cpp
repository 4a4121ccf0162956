/*
 * Gets a JSON object of values from the cache file or over HTTP and answers typed lookups on it.
 * Data moves in two steps: a successful fetch fills m_fetched, and activate copies that to
 * m_active, which is what the lookups read. A new fetch therefore changes no lookup until activate
 * has run, and a failed one leaves both objects as they were.
 */
#include "platform/clients/RemoteConfigClient.h"

#include "platform/calendar/Clock.h"
#include "platform/network/ReplyLimits.h"

#include <QFile>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSaveFile>
#include <QTimer>

using namespace Qt::StringLiterals;

RemoteConfigClient::RemoteConfigClient(Settings settings, const Clock &clock, QObject *parent)
    : QObject(parent)
    , m_settings(std::move(settings))
    , m_clock(clock)
{
}

void RemoteConfigClient::fetch(std::chrono::seconds expiration, Completion done)
{
    QFile cache(m_settings.cacheFile);
    if (cache.open(QIODevice::ReadOnly)) {
        const QJsonObject cached = QJsonDocument::fromJson(cache.readAll()).object();
        // A missing or non-integer fetchedAt reads as -1, so the age becomes the whole Unix time
        // and fails any ordinary expiration. A clock set back gives a negative age, which is
        // refused below. With an expiration of 3600, an entry 3599 seconds old is served and one
        // 3600 seconds old is not; an expiration of 0 bypasses the cache.
        const qint64 age = m_clock.now().toSecsSinceEpoch() - cached.value(u"fetchedAt"_s).toInteger(-1);
        if (cached.value(u"values"_s).isObject() && age >= 0 && age < expiration.count()) {
            // Answer later all the same, like a fetch that went out.
            QTimer::singleShot(
                0, this, [this, values = cached.value(u"values"_s).toObject(), done = std::move(done)] {
                    m_fetched = values;
                    done(true, {});
                });
            return;
        }
    }

    const QUrl url(m_settings.configUrl);
    if (m_settings.configUrl.isEmpty() || !url.isValid()) {
        QTimer::singleShot(
            0, this, [done = std::move(done)] { done(false, u"no configuration service is set"_s); });
        return;
    }
    // Made on first need, so a client served from its cache creates no manager; as a child object
    // it goes away with this client.
    if (!m_network)
        m_network = new QNetworkAccessManager(this);
    QNetworkRequest request(url);
    request.setTransferTimeout(30'000);
    QNetworkReply *reply = m_network->get(request);
    ReplyLimits::apply(reply, { maxConfigBytes, {} });
    connect(reply, &QNetworkReply::finished, this, [this, reply, done = std::move(done)] {
        reply->deleteLater();
        // Asked before the reply's own error, so that the caller gets the text about the limit
        // instead of a general network error.
        if (const QString stopped = ReplyLimits::failure(reply); !stopped.isEmpty()) {
            done(false, stopped);
            return;
        }
        // Reads as 0 when there was no HTTP response, which the range test refuses as well.
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (reply->error() != QNetworkReply::NoError || status < 200 || status > 299) {
            done(false,
                reply->error() != QNetworkReply::NoError ? reply->errorString()
                                                         : u"the service answered %1"_s.arg(status));
            return;
        }
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(reply->readAll(), &error);
        if (error.error != QJsonParseError::NoError || !document.isObject()) {
            done(false, u"the service sent no configuration: "_s + error.errorString());
            return;
        }
        finishFetch(document.object(), std::move(done));
    });
}

void RemoteConfigClient::finishFetch(const QJsonObject &values, Completion done)
{
    m_fetched = values;
    // The cache is optional: if it cannot be opened or written, the fetch still succeeds with the
    // new values. QSaveFile replaces the old file only at commit, so an interrupted write does not
    // leave half a document.
    QSaveFile cache(m_settings.cacheFile);
    if (cache.open(QIODevice::WriteOnly)) {
        cache.write(QJsonDocument(
            QJsonObject { { u"fetchedAt"_s, m_clock.now().toSecsSinceEpoch() }, { u"values"_s, values } })
                        .toJson(QJsonDocument::Compact));
        cache.commit();
    }
    done(true, {});
}

void RemoteConfigClient::activate(std::function<void(const QString &error)> done)
{
    // m_fetched is read when the timer fires, not at the call, so a fetch that ends in between is
    // activated too. Without any fetch the active set stays empty and success is still reported.
    QTimer::singleShot(0, this, [this, done = std::move(done)] {
        m_active = m_fetched;
        done({});
    });
}

// The texts "TRUE" and "1" and the number 2 read as true; "yes", null, objects and a missing key
// read as false.
bool RemoteConfigClient::boolValue(const QString &key) const
{
    const QJsonValue value = m_active.value(key);
    if (value.isBool())
        return value.toBool();
    // Services often send flags as text or numbers.
    if (value.isString())
        return value.toString().compare(u"true"_s, Qt::CaseInsensitive) == 0 || value.toString() == u"1"_s;
    return value.isDouble() && value.toDouble() != 0;
}

// Numbers use QString::number's default format, so 2.50 reads as "2.5". Null, arrays and objects
// give the same empty result as a missing key.
QString RemoteConfigClient::stringValue(const QString &key) const
{
    const QJsonValue value = m_active.value(key);
    if (value.isString())
        return value.toString();
    if (value.isDouble())
        return QString::number(value.toDouble());
    if (value.isBool())
        return value.toBool() ? u"true"_s : u"false"_s;
    return {};
}
