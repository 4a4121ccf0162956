#pragma once

#include "analytics/AnalyticsEvent.h"

#include <QObject>

class AnalyticsSink;

// Reports a user action: echoes it on the console and hands its name to the
// analytics sink, with no parameters.
class AnalyticsManager : public QObject {
    Q_OBJECT

public:
    explicit AnalyticsManager(AnalyticsSink &sink, QObject *parent = nullptr);

    void logEvent(const AnalyticsEvent &event);

private:
    AnalyticsSink &m_sink;
};
