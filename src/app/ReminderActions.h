#pragma once

#include "platform/notifications/NotificationRequest.h"

#include <QCoreApplication>
#include <QList>
#include <QString>

// What the bedtime reminder offers, whichever process shows it: a click opens
// Velmo, and one button opens the player on tonight's story pick. The same names
// travel to a running Velmo as org.freedesktop.Application actions.
class ReminderActions {
    Q_DECLARE_TR_FUNCTIONS(ReminderActions)

public:
    // The notification's own click (the freedesktop name for it).
    static inline const QString open = QStringLiteral("default");
    static inline const QString playDailyPick = QStringLiteral("play-daily-pick");

    [[nodiscard]] static QList<NotificationAction> actions();
};
