#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <unicode/uversion.h>

U_NAMESPACE_BEGIN
class Calendar;
class Locale;
U_NAMESPACE_END

// The device's calendar, locale and time zone, on ICU: its week rules (first
// weekday, minimal days in the first week) and symbols are the ones the phone
// platform's calendar follows, which QDate (ISO weeks only) cannot give.
// Instants are QDateTime values; every answer is in this calendar's time zone.
// Not thread-safe: used from the main thread like every model.
class Calendar {
public:
    // Weekdays are numbered like the phone platform's: 1 = Sunday ... 7 = Saturday.
    enum Weekday { Sunday = 1, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

    struct Interval {
        QDateTime start; // inclusive
        QDateTime end; // exclusive
    };

    // The device's: ICU's default locale (from the environment) and time zone.
    [[nodiscard]] static Calendar current();

    // A fixed locale ("de_DE", "en_US", "en_GB@fw=mon") and IANA time zone
    // ("Europe/Berlin"); an unknown zone falls back to UTC.
    Calendar(const QString &localeId, const QString &timeZoneId);

    Calendar(const Calendar &other);
    Calendar &operator=(const Calendar &other);
    Calendar(Calendar &&) noexcept;
    Calendar &operator=(Calendar &&) noexcept;
    ~Calendar();

    [[nodiscard]] QString localeId() const;
    [[nodiscard]] QString timeZoneId() const;

    [[nodiscard]] int firstWeekday() const;
    void setFirstWeekday(int weekday);
    [[nodiscard]] int minimumDaysInFirstWeek() const;
    void setMinimumDaysInFirstWeek(int days);

    [[nodiscard]] QDateTime startOfDay(const QDateTime &instant) const;
    [[nodiscard]] bool isSameDay(const QDateTime &a, const QDateTime &b) const;
    // Calendar days, so the wall-clock time is kept across a DST change.
    [[nodiscard]] QDateTime addingDays(const QDateTime &instant, int days) const;
    [[nodiscard]] int hour(const QDateTime &instant) const;
    [[nodiscard]] int minute(const QDateTime &instant) const;
    [[nodiscard]] int weekday(const QDateTime &instant) const;
    // The instant at hour:minute:00 on the day of `day`; none for values out of range.
    [[nodiscard]] std::optional<QDateTime> dateBySettingTime(
        int hour, int minute, const QDateTime &day) const;

    [[nodiscard]] int weekOfYear(const QDateTime &instant) const;
    [[nodiscard]] int yearForWeekOfYear(const QDateTime &instant) const;
    [[nodiscard]] Interval weekInterval(const QDateTime &instant) const;

    // Sunday first, whatever the first weekday ("Sun", "Mon", ... in English).
    [[nodiscard]] QStringList shortWeekdaySymbols() const;

    // Fixed-pattern texts in this calendar and zone ("yyyy-MM-dd", "HH:mm").
    [[nodiscard]] QString format(const QDateTime &instant, const QString &pattern) const;
    // Fields the pattern lacks default to 1970-01-01 00:00 in this zone; the whole
    // text must match.
    [[nodiscard]] std::optional<QDateTime> parse(const QString &text, const QString &pattern) const;
    [[nodiscard]] QString dayText(const QDateTime &instant) const;
    [[nodiscard]] QString timeText(const QDateTime &instant) const;
    // The locale's short time style ("10:30 PM" in en_US, "22:30" in de_DE).
    [[nodiscard]] QString shortTimeText(const QDateTime &instant) const;
    [[nodiscard]] bool usesTwelveHourClock() const;

private:
    Calendar(std::unique_ptr<icu::Calendar> calendar, QByteArray localeName);
    icu::Calendar &at(const QDateTime &instant) const;
    [[nodiscard]] icu::Locale locale() const;

    std::unique_ptr<icu::Calendar> m_calendar;
    QByteArray m_localeName;
};
