/*
 * Builds the event's name once, so the console and the sink get the same text, and writes the
 * console lines before calling the sink.
 */
#include "analytics/AnalyticsManager.h"

#include "platform/clients/AnalyticsSink.h"
#include "platform/console/Console.h"

using namespace Qt::StringLiterals;

AnalyticsManager::AnalyticsManager(AnalyticsSink &sink, QObject *parent)
    : QObject(parent)
    , m_sink(sink)
{
}

void AnalyticsManager::logEvent(const AnalyticsEvent &event)
{
    const QString name = event.eventName();
    Console::line(u"\nEvent Logged\n"_s);
    Console::line(QString(50, u'-') + u'\n');
    Console::line(u"Event: "_s + name);
    m_sink.logEvent(name, {});
}
