#pragma once

#include "catalogue/NetworkError.h"
#include "catalogue/RetrySchedule.h"

#include <QObject>
#include <QQmlEngine>

// Whether the feed has anything to show, and when not, why: the home screen and
// the library tabs show "Can't reach Velmo right now" with the reason and a
// "Try again" button instead of an empty page. While it lasts, the catalogue is
// asked for again on a backoff schedule, and at once when the network comes back.
class CatalogueStatus : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The catalogue model owns its status")
    Q_PROPERTY(bool isUnavailable READ isUnavailable NOTIFY changed)
    Q_PROPERTY(QString message READ message CONSTANT)
    Q_PROPERTY(QString reason READ reason NOTIFY changed)
    Q_PROPERTY(bool isRetrying READ isRetrying NOTIFY isRetryingChanged)

public:
    explicit CatalogueStatus(
        RetrySchedule::Delays delays = RetrySchedule::defaultDelays(), QObject *parent = nullptr);

    [[nodiscard]] bool isUnavailable() const { return m_unavailable; }
    [[nodiscard]] static QString message();
    [[nodiscard]] QString reason() const { return m_reason; }
    [[nodiscard]] bool isRetrying() const { return m_retrying; }
    [[nodiscard]] RetrySchedule &schedule() { return m_schedule; }

    // One line a listener can read for a failed request.
    [[nodiscard]] static QString reasonFor(const NetworkError &error);

    // The feed has nothing to show, for `reason`; the next attempt is scheduled.
    void setUnavailable(const QString &reason);
    // The feed has a catalogue to show.
    void setAvailable();
    // A request for the catalogue went out or ended.
    void setRetrying(bool retrying);

    // The "Try again" button: at once, unless a request is already out.
    Q_INVOKABLE void tryAgain();
    // Retry when the system reports the network back, where it can report that.
    // The system's reachability is watched from the first time the catalogue is
    // unavailable: loading its backend costs every start milliseconds otherwise.
    void followReachability();
    // The network is reachable again.
    void networkCameBack();

signals:
    void changed();
    void isRetryingChanged();
    // Ask for the catalogue again now.
    void retryRequested();

private:
    void retryIfUnavailable();
    void watchReachability();

    RetrySchedule m_schedule;
    bool m_unavailable = false;
    bool m_retrying = false;
    bool m_followsReachability = false;
    bool m_watchesReachability = false;
    QString m_reason;
};
