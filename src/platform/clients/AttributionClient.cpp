/*
 * Checks an app token and keeps a text record of the calls it receives. The optional that
 * makeConfiguration returns goes into start, where an empty one is still recorded as a start but
 * leaves the client unconfigured. The entries stand in call order.
 */
#include "platform/clients/AttributionClient.h"

#include <QLoggingCategory>
#include <QRegularExpression>

Q_LOGGING_CATEGORY(lcAttribution, "velmo.attribution")

using namespace Qt::StringLiterals;

std::optional<AttributionClient::Configuration> AttributionClient::makeConfiguration(
    const QString &appToken, const QString &environment, bool allowSuppressLogLevel)
{
    static const QRegularExpression tokenShape(u"^[a-z0-9]{12}$"_s);
    if (!tokenShape.match(appToken).hasMatch())
        return std::nullopt;
    return Configuration { appToken, environment, allowSuppressLogLevel };
}

void AttributionClient::start(const std::optional<Configuration> &configuration)
{
    m_configured = configuration.has_value();
    // The app token stays out of the entry. A configuration from makeConfiguration keeps the
    // default level Info, so its entry ends in "level 3".
    m_calls.append(m_configured
            ? u"start(%1, level %2)"_s.arg(configuration->environment).arg(int(configuration->logLevel))
            : u"start(unconfigured)"_s);
    qCDebug(lcAttribution) << m_calls.constLast();
}

void AttributionClient::subsessionStart()
{
    m_calls.append(u"subsessionStart"_s);
    qCDebug(lcAttribution) << "subsession start";
}

void AttributionClient::subsessionEnd()
{
    m_calls.append(u"subsessionEnd"_s);
    qCDebug(lcAttribution) << "subsession end";
}
