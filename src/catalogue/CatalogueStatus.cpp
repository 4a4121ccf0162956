/*
 * Holds whether the catalogue can be shown and decides when to ask for it again. Failures reported
 * through setUnavailable feed the retry schedule; its due signal and a returning network both end
 * in retryIfUnavailable, while tryAgain takes its own path. Each path only emits retryRequested,
 * so whoever performs the request must report back through setRetrying and then setAvailable or
 * setUnavailable.
 */
#include "catalogue/CatalogueStatus.h"

#include <QLoggingCategory>
#include <QNetworkInformation>

using namespace Qt::StringLiterals;

Q_LOGGING_CATEGORY(lcCatalogueStatus, "velmo.catalogue")

CatalogueStatus::CatalogueStatus(RetrySchedule::Delays delays, QObject *parent)
    : QObject(parent)
    , m_schedule(std::move(delays))
{
    connect(&m_schedule, &RetrySchedule::due, this, &CatalogueStatus::retryIfUnavailable);
}

QString CatalogueStatus::message()
{
    return tr("Can't reach Velmo right now");
}

QString CatalogueStatus::reasonFor(const NetworkError &error)
{
    QString reason;
    switch (error.kind()) {
    case NetworkError::Kind::badStatus:
        reason = tr("The server answered with status %1.").arg(error.statusCode());
        break;
    case NetworkError::Kind::failedToDecodeResponse:
        reason = error.description();
        break;
    case NetworkError::Kind::badURL:
        reason = tr("The backend address is not a valid URL.");
        break;
    case NetworkError::Kind::invalidRequest:
    case NetworkError::Kind::badResponse:
        reason = error.toString();
        break;
    }
    // One line, however long the transport's or the decoder's text.
    reason = reason.simplified();
    // Text made only of whitespace is empty after simplified(), so the error's own string replaces
    // it.
    if (reason.isEmpty())
        reason = error.toString();
    reason[0] = reason.at(0).toUpper();
    return reason;
}

void CatalogueStatus::setUnavailable(const QString &reason)
{
    // Comes before the early return below, so a repeated failure with the same reason still counts
    // for the schedule, though nothing is signalled.
    m_schedule.failed();
    if (m_followsReachability)
        watchReachability();
    if (m_unavailable && m_reason == reason)
        return;
    m_unavailable = true;
    m_reason = reason;
    emit changed();
}

void CatalogueStatus::setAvailable()
{
    m_schedule.reset();
    if (!m_unavailable)
        return;
    m_unavailable = false;
    m_reason.clear();
    emit changed();
}

void CatalogueStatus::setRetrying(bool retrying)
{
    if (m_retrying == retrying)
        return;
    m_retrying = retrying;
    emit isRetryingChanged();
}

void CatalogueStatus::tryAgain()
{
    if (m_retrying)
        return;
    // Cancelled before the signal: a directly connected slot runs inside emit, and cancelling
    // afterwards could drop an attempt it had just scheduled.
    m_schedule.cancel();
    emit retryRequested();
}

void CatalogueStatus::followReachability()
{
    m_followsReachability = true;
    // Catches up when the catalogue was already unavailable; otherwise the next setUnavailable
    // starts the watch.
    if (m_unavailable)
        watchReachability();
}

void CatalogueStatus::watchReachability()
{
    if (m_watchesReachability)
        return;
    // Set before the backend is loaded, so a failed load is logged once and not attempted at every
    // later failure.
    m_watchesReachability = true;
    if (!QNetworkInformation::instance()
        && !QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability)) {
        qCInfo(lcCatalogueStatus) << "no network reachability backend; retrying on the schedule only";
        return;
    }
    connect(QNetworkInformation::instance(), &QNetworkInformation::reachabilityChanged, this,
        [this](QNetworkInformation::Reachability reachability) {
            if (reachability == QNetworkInformation::Reachability::Online
                || reachability == QNetworkInformation::Reachability::Site)
                networkCameBack();
        });
}

void CatalogueStatus::networkCameBack()
{
    retryIfUnavailable();
}

void CatalogueStatus::retryIfUnavailable()
{
    // A network change can arrive while the catalogue is shown or a request is out; neither needs
    // another request.
    if (!m_unavailable || m_retrying)
        return;
    m_schedule.cancel();
    emit retryRequested();
}
