#pragma once

#include <QObject>
#include <QStringList>

// The install-attribution client stand-in: configured once with the app token (a
// setting, never in the source), started, and told when session parts start and
// end. It records its calls so the start order can be checked.
class AttributionClient : public QObject {
    Q_OBJECT

public:
    enum class LogLevel { Verbose = 1, Debug, Info, Warn, Error, Assert, Suppress };

    struct Configuration {
        QString appToken;
        QString environment;
        bool allowSuppressLogLevel = false;
        LogLevel logLevel = LogLevel::Info;
    };

    using QObject::QObject;

    // A token must be 12 lower-case letters or digits; anything else is refused and
    // the client starts without a configuration.
    [[nodiscard]] static std::optional<Configuration> makeConfiguration(
        const QString &appToken, const QString &environment, bool allowSuppressLogLevel);

    void start(const std::optional<Configuration> &configuration);
    void subsessionStart();
    void subsessionEnd();

    [[nodiscard]] const QStringList &calls() const { return m_calls; }
    [[nodiscard]] bool isConfigured() const { return m_configured; }

private:
    QStringList m_calls;
    bool m_configured = false;
};
