#pragma once

#include <QString>
#include <QVariantMap>

// Where reported events go. The application hands its events to one sink: the
// outbox client in the running app, a recorder in tests.
class AnalyticsSink {
public:
    virtual ~AnalyticsSink() = default;

    virtual void logEvent(const QString &name, const QVariantMap &parameters) = 0;

protected:
    AnalyticsSink() = default;
    AnalyticsSink(const AnalyticsSink &) = default;
    AnalyticsSink &operator=(const AnalyticsSink &) = default;
};
