#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

class Calendar;

// What a notification shows.
struct NotificationContent {
    enum class Sound { None, Default };

    QString title;
    QString body;
    Sound sound = Sound::Default;

    friend bool operator==(const NotificationContent &, const NotificationContent &) = default;
};

// Fires when the local wall-clock time reaches hour:minute. It holds no date and
// no time zone, so after a DST change or a journey it fires at the same wall-clock
// time wherever the device is.
struct NotificationTrigger {
    int hour = 0;
    int minute = 0;
    bool repeats = false;

    [[nodiscard]] bool isValid() const { return hour >= 0 && hour < 24 && minute >= 0 && minute < 60; }
    // The first instant strictly after `after` at which `calendar`'s wall clock reads
    // hour:minute; none for an invalid trigger.
    [[nodiscard]] std::optional<QDateTime> nextDate(const QDateTime &after, const Calendar &calendar) const;
    // The last such instant at or before `instant`.
    [[nodiscard]] std::optional<QDateTime> lastDate(const QDateTime &instant, const Calendar &calendar) const;

    friend bool operator==(const NotificationTrigger &, const NotificationTrigger &) = default;
};

// A button a notification offers; the key "default" is the notification's own
// click, which desktops show no button for.
struct NotificationAction {
    QString key;
    QString label;

    friend bool operator==(const NotificationAction &, const NotificationAction &) = default;
};

struct NotificationRequest {
    QString identifier;
    NotificationContent content;
    NotificationTrigger trigger;

    friend bool operator==(const NotificationRequest &, const NotificationRequest &) = default;
};
