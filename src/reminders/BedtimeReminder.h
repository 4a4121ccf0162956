#pragma once

#include <QCoreApplication>
#include <QDateTime>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>

class Calendar;
class Clock;
class NotificationManager;

// The preferences that describe the reminder.
// Shown and scheduled while reminderTime is empty.
inline const QString defaultReminderTime = QStringLiteral("22:30");

inline const QString reminderTitle = QStringLiteral("Velmo");

// In this order; every scheduling draws one, shown in the listener's language.
inline const QStringList reminderBodies = {
    QString::fromUtf8(
        QT_TRANSLATE_NOOP("BedtimeReminder", "It’s time to sleep stories, unwind, and refresh.")),
    QString::fromUtf8(QT_TRANSLATE_NOOP("BedtimeReminder", "Relax and listen to a soothing sleep music.")),
    QString::fromUtf8(
        QT_TRANSLATE_NOOP("BedtimeReminder", "Drift into a peaceful sleep with tonight's meditation.")),
    QString::fromUtf8(QT_TRANSLATE_NOOP("BedtimeReminder", "Your bedtime story is waiting.")),
    QString::fromUtf8(QT_TRANSLATE_NOOP("BedtimeReminder", "Wind down and relax with a calming music.")),
};

// Stores the time of `date` under reminderTime and schedules the daily reminder at
// its hour and minute with a body drawn from `random` (unbiased). An invalid date
// has neither and stands for 08:00.
void scheduleBedtimeReminder(const QDateTime &date, NotificationManager &manager,
    QRandomGenerator *random = QRandomGenerator::system());

// Today at the "HH:mm" time of `text`, in `calendar`; now when the text is not a
// time of day.
[[nodiscard]] QDateTime reminderDate(const QString &text, const Calendar &calendar, const Clock &clock);
