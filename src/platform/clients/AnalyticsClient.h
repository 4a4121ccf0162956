#pragma once

#include "platform/clients/AnalyticsSink.h"

#include <QByteArrayList>
#include <QObject>
#include <QString>
#include <QTimer>
#include <chrono>

class Clock;
class QNetworkAccessManager;

// The analytics client: events wait in an outbox file (one JSON object per line)
// and go to the backend's events endpoint in batches. Offline events wait for the
// next upload; the outbox is bounded, dropping the oldest first. Nothing here ever
// blocks the screen: writes are small appends and uploads are asynchronous.
class AnalyticsClient : public QObject, public AnalyticsSink {
    Q_OBJECT

public:
    struct Settings {
        QString outboxFile;
        // Empty: nothing is uploaded, events only wait.
        QString uploadUrl;
        qsizetype maximumEvents = 1000;
        qsizetype batchSize = 100;
        std::chrono::milliseconds uploadDelay { 2000 };
        std::chrono::milliseconds retryDelay { 60000 };
    };

    AnalyticsClient(Settings settings, const Clock &clock, QObject *parent = nullptr);

    // Parameters, when any, travel with the name as a JSON object.
    void logEvent(const QString &name, const QVariantMap &parameters = {}) override;
    [[nodiscard]] qsizetype pendingCount() const { return m_pending.size(); }
    // Uploads the next batch now (when an upload URL is set and none is in flight).
    void flush();
    // The listener's "Share usage statistics". Off, events are neither kept nor
    // uploaded, and those still waiting are dropped with the outbox file.
    void setSharing(bool sharing);
    [[nodiscard]] bool isSharing() const { return m_sharing; }

signals:
    // After the backend accepted a batch.
    void batchUploaded(qsizetype events);

private:
    void scheduleUpload(std::chrono::milliseconds delay);
    void rewriteOutbox();
    void dropOldest(qsizetype count);

    Settings m_settings;
    const Clock &m_clock;
    QByteArrayList m_pending;
    QNetworkAccessManager *m_network = nullptr;
    QTimer m_uploadTimer;
    bool m_uploading = false;
    bool m_sharing = true;
};
