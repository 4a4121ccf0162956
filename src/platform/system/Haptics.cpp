/*
 * Writes each impact request to a debug log category, nothing more.
 */
#include "platform/system/Haptics.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcHaptics, "velmo.haptics")

void Haptics::impactOccurred(const QString &style)
{
    qCDebug(lcHaptics) << "impact" << style;
}
