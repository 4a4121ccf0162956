#include "analytics/AnalyticsManager.h"

#include "platform/clients/AnalyticsClient.h"
#include "platform/console/Console.h"

using namespace Qt::StringLiterals;

AnalyticsManager::AnalyticsManager(AnalyticsClient &client, QObject *parent)
    : QObject(parent)
    , m_client(client)
{
}

void AnalyticsManager::logEvent(const AnalyticsEvent &event)
{
    const QString name = event.eventName();
    Console::line(u"\nEvent Logged\n"_s);
    Console::line(QString(50, u'-') + u'\n');
    Console::line(u"Event: "_s + name);
    m_client.logEvent(name);
}
