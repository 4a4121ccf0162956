#pragma once

#include "analytics/AnalyticsEvent.h"

#include <QObject>

class AnalyticsClient;

// Reports a user action: echoes it on the console and hands its name to the
// analytics client, with no parameters.
class AnalyticsManager : public QObject {
    Q_OBJECT

public:
    explicit AnalyticsManager(AnalyticsClient &client, QObject *parent = nullptr);

    void logEvent(const AnalyticsEvent &event);

private:
    AnalyticsClient &m_client;
};
