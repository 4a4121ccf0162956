/*
 * Fetches remote values on construction, activates them, and decides whether the installed version
 * must show the update alert. Activation starts in the fetch callback, and a failure of either
 * goes to finish(false), leaving the default values in place. On success applyRemoteValues only
 * queues its work, so loaded(true) is emitted before the values and the alert change.
 */
#include "remoteconfig/RemoteConfigManager.h"

#include "platform/clients/RemoteConfigClient.h"
#include "platform/console/Console.h"

#include <QTimer>
#include <optional>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

// Splits "1.10.2" into 1, 10 and 2. One bad part rejects the whole text: "1..2" has an empty part
// and "1.2b" a non-number.
std::optional<QList<int>> versionNumbers(const QString &text)
{
    if (text.trimmed().isEmpty())
        return std::nullopt;
    QList<int> numbers;
    for (const QString &part : text.trimmed().split(u'.')) {
        bool ok = false;
        const int number = part.toInt(&ok);
        if (!ok || number < 0)
            return std::nullopt;
        numbers.append(number);
    }
    return numbers;
}

} // namespace

RemoteConfigManager::RemoteConfigManager(
    RemoteConfigClient &client, QString installedVersion, QObject *parent)
    : QObject(parent)
    , m_client(client)
    , m_installedVersion(std::move(installedVersion))
{
    m_client.fetch(3600s, [this](bool succeeded, const QString &error) {
        if (!succeeded) {
            Console::line(
                u"Failed to fetch Remote Config: "_s + (error.isEmpty() ? u"Unknown Error"_s : error));
            finish(false);
            return;
        }
        Console::line(u"Remote Config fetch succeeded"_s);
        m_client.activate([this](const QString &activationError) {
            if (!activationError.isEmpty()) {
                Console::line(u"Failed to activate remote config: "_s + activationError);
                finish(false);
                return;
            }
            Console::line(u"Remote Config activated successfully"_s);
            applyRemoteValues();
            finish(true);
        });
    });
}

void RemoteConfigManager::finish(bool succeeded)
{
    Console::line(succeeded ? u"RemoteConfigManager initialized and data loaded successfully"_s
                            : u"RemoteConfigManager failed to load initial data"_s);
    emit loaded(succeeded);
}

bool RemoteConfigManager::isOlder(const QString &installed, const QString &minimum)
{
    const auto required = versionNumbers(minimum);
    const auto have = versionNumbers(installed);
    // An unreadable installed version also counts as not older.
    if (!required || !have)
        return false;
    const qsizetype length = std::max(required->size(), have->size());
    for (qsizetype i = 0; i < length; ++i) {
        // A missing part counts as 0: "2" against "2.0" compares 2 with 2, then 0 with 0, and is
        // not older. "1.9" against "1.10" is decided at the second part, 9 < 10.
        const int a = have->value(i, 0);
        const int b = required->value(i, 0);
        if (a != b)
            return a < b;
    }
    return false;
}

void RemoteConfigManager::applyRemoteValues()
{
    // An empty installed version is compared as 1.0, so a minimum of 1.1 would count it as older.
    const QString installed = m_installedVersion.isEmpty() ? u"1.0"_s : m_installedVersion;
    // After the finish line, like the platform's main-queue hop.
    QTimer::singleShot(0, this, [this, installed] {
        m_minimumAppVersion = m_client.stringValue(u"minimumAppVersion"_s);
        m_isForceUpdateRequired = m_client.boolValue(u"isForceUpdateRequired"_s);
        emit valuesChanged();
        if (!m_isForceUpdateRequired || !isOlder(installed, m_minimumAppVersion))
            return;
        // The alert is raised once and not lowered here, even if a later call brings a lower
        // minimum.
        if (!m_showForceUpdateAlert) {
            m_showForceUpdateAlert = true;
            emit showForceUpdateAlertChanged();
        }
    });
}
