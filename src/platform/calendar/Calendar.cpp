/*
 * Works out days, weeks and texts on one ICU calendar with its own locale and time zone. Day and
 * field queries go through at(), which moves the shared m_calendar to the instant in question, so
 * even const methods change it and the next call discards fields set before. format() and parse()
 * leave it alone and use a formatter holding a copy. Instants cross to ICU as milliseconds since
 * the epoch and come back as UTC QDateTime values.
 */
#include "platform/calendar/Calendar.h"

#include <QTimeZone>
#include <unicode/calendar.h>
#include <unicode/dtfmtsym.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

namespace {

icu::UnicodeString toIcu(const QString &text)
{
    return icu::UnicodeString(reinterpret_cast<const char16_t *>(text.utf16()), int32_t(text.size()));
}

QString fromIcu(const icu::UnicodeString &text)
{
    // The length is passed because ICU's buffer need not end in a null.
    return QString::fromUtf16(text.getBuffer(), text.length());
}

QDateTime fromUDate(UDate date)
{
    return QDateTime::fromMSecsSinceEpoch(qint64(date), QTimeZone::utc());
}

UDate toUDate(const QDateTime &instant)
{
    return UDate(instant.toMSecsSinceEpoch());
}

icu::Locale localeFor(const QString &localeId)
{
    // Canonicalizing keeps keywords such as "fw=mon", which ICU reads for the first weekday.
    return icu::Locale::createCanonical(localeId.toUtf8().constData());
}

// Takes ownership of `zone`, which ICU adopts even when creation fails; callers must not delete
// it.
std::unique_ptr<icu::Calendar> makeCalendar(icu::TimeZone *zone, const icu::Locale &locale)
{
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Calendar> calendar(icu::Calendar::createInstance(zone, locale, status));
    if (U_FAILURE(status) || !calendar) {
        // Only an ICU without its data files gets here; a Gregorian calendar in UTC
        // keeps the day logic working.
        status = U_ZERO_ERROR;
        calendar.reset(
            icu::Calendar::createInstance(icu::TimeZone::getGMT()->clone(), icu::Locale::getRoot(), status));
    }
    // Lenient, so a wall-clock time skipped by a DST change resolves to a nearby instant instead
    // of failing. startOfDay() and dateBySettingTime() rely on this.
    calendar->setLenient(true);
    return calendar;
}

} // namespace

Calendar Calendar::current()
{
    const icu::Locale &locale = icu::Locale::getDefault();
    return Calendar(makeCalendar(icu::TimeZone::createDefault(), locale), QByteArray(locale.getName()));
}

Calendar::Calendar(const QString &localeId, const QString &timeZoneId)
    : m_localeName(localeFor(localeId).getName())
{
    icu::TimeZone *zone = icu::TimeZone::createTimeZone(toIcu(timeZoneId));
    icu::UnicodeString resolved;
    // ICU answers an unknown id with a placeholder zone, not null. Swapping in GMT makes
    // timeZoneId() report a usable id.
    if (zone->getID(resolved) == icu::UnicodeString(UCAL_UNKNOWN_ZONE_ID)) {
        delete zone;
        zone = icu::TimeZone::getGMT()->clone();
    }
    // Assigned here and not in the initializer list: m_calendar is declared before m_localeName,
    // and locale() reads the name.
    m_calendar = makeCalendar(zone, locale());
}

Calendar::Calendar(std::unique_ptr<icu::Calendar> calendar, QByteArray localeName)
    : m_calendar(std::move(calendar))
    , m_localeName(std::move(localeName))
{
}

// The clone carries the week settings along, and each copy needs its own calendar because at()
// moves it. `other` must not have been moved from, as its calendar is then null.
Calendar::Calendar(const Calendar &other)
    : m_calendar(other.m_calendar->clone())
    , m_localeName(other.m_localeName)
{
}

Calendar &Calendar::operator=(const Calendar &other)
{
    if (this != &other) {
        m_calendar.reset(other.m_calendar->clone());
        m_localeName = other.m_localeName;
    }
    return *this;
}

icu::Locale Calendar::locale() const
{
    return icu::Locale(m_localeName.constData());
}

// Defaulted here, where icu::Calendar is a complete type; the header only declares it, and
// unique_ptr needs the full type to delete it.
Calendar::Calendar(Calendar &&) noexcept = default;
Calendar &Calendar::operator=(Calendar &&) noexcept = default;
Calendar::~Calendar() = default;

icu::Calendar &Calendar::at(const QDateTime &instant) const
{
    UErrorCode status = U_ZERO_ERROR;
    m_calendar->setTime(toUDate(instant), status);
    return *m_calendar;
}

QString Calendar::localeId() const
{
    return QString::fromUtf8(m_localeName);
}

QString Calendar::timeZoneId() const
{
    icu::UnicodeString id;
    m_calendar->getTimeZone().getID(id);
    return fromIcu(id);
}

int Calendar::firstWeekday() const
{
    UErrorCode status = U_ZERO_ERROR;
    return int(m_calendar->getFirstDayOfWeek(status));
}

void Calendar::setFirstWeekday(int weekday)
{
    // Values outside 1 to 7 are ignored and the current setting stays.
    if (weekday >= Sunday && weekday <= Saturday)
        m_calendar->setFirstDayOfWeek(UCalendarDaysOfWeek(weekday));
}

int Calendar::minimumDaysInFirstWeek() const
{
    return m_calendar->getMinimalDaysInFirstWeek();
}

// Decides which week is week 1: with 4 and Monday first (the ISO rule) it is the first week with
// four days in January, with 1 it is the week holding January 1.
void Calendar::setMinimumDaysInFirstWeek(int days)
{
    if (days >= 1 && days <= 7)
        m_calendar->setMinimalDaysInFirstWeek(uint8_t(days));
}

QDateTime Calendar::startOfDay(const QDateTime &instant) const
{
    if (!instant.isValid())
        return {};
    icu::Calendar &calendar = at(instant);
    calendar.set(UCAL_HOUR_OF_DAY, 0);
    calendar.set(UCAL_MINUTE, 0);
    calendar.set(UCAL_SECOND, 0);
    calendar.set(UCAL_MILLISECOND, 0);
    UErrorCode status = U_ZERO_ERROR;
    // The fields set above take effect together here. In a zone that skips midnight, the lenient
    // calendar gives an instant after the gap.
    const UDate start = calendar.getTime(status);
    return U_SUCCESS(status) ? fromUDate(start) : QDateTime();
}

bool Calendar::isSameDay(const QDateTime &a, const QDateTime &b) const
{
    // Validity is checked first, or two invalid values would compare equal. The days are this
    // zone's: in Berlin in winter, 22:30 and 23:30 UTC fall on different days.
    return a.isValid() && b.isValid() && startOfDay(a) == startOfDay(b);
}

QDateTime Calendar::addingDays(const QDateTime &instant, int days) const
{
    if (!instant.isValid())
        return {};
    icu::Calendar &calendar = at(instant);
    UErrorCode status = U_ZERO_ERROR;
    calendar.add(UCAL_DATE, days, status);
    // ICU calls do nothing once `status` holds a failure, so the one check below covers add() too.
    const UDate result = calendar.getTime(status);
    return U_SUCCESS(status) ? fromUDate(result) : QDateTime();
}

int Calendar::hour(const QDateTime &instant) const
{
    UErrorCode status = U_ZERO_ERROR;
    return at(instant).get(UCAL_HOUR_OF_DAY, status);
}

int Calendar::minute(const QDateTime &instant) const
{
    UErrorCode status = U_ZERO_ERROR;
    return at(instant).get(UCAL_MINUTE, status);
}

int Calendar::weekday(const QDateTime &instant) const
{
    UErrorCode status = U_ZERO_ERROR;
    return at(instant).get(UCAL_DAY_OF_WEEK, status);
}

std::optional<QDateTime> Calendar::dateBySettingTime(int hour, int minute, const QDateTime &day) const
{
    // The ranges are checked by hand because the lenient calendar would roll 24:00 over into the
    // next day.
    if (!day.isValid() || hour < 0 || hour > 23 || minute < 0 || minute > 59)
        return std::nullopt;
    icu::Calendar &calendar = at(day);
    calendar.set(UCAL_HOUR_OF_DAY, hour);
    calendar.set(UCAL_MINUTE, minute);
    calendar.set(UCAL_SECOND, 0);
    calendar.set(UCAL_MILLISECOND, 0);
    UErrorCode status = U_ZERO_ERROR;
    // On the night Berlin's clocks go forward, 02:30 does not exist and comes out as 03:30.
    const UDate result = calendar.getTime(status);
    if (U_FAILURE(status))
        return std::nullopt;
    return fromUDate(result);
}

int Calendar::weekOfYear(const QDateTime &instant) const
{
    UErrorCode status = U_ZERO_ERROR;
    return at(instant).get(UCAL_WEEK_OF_YEAR, status);
}

int Calendar::yearForWeekOfYear(const QDateTime &instant) const
{
    UErrorCode status = U_ZERO_ERROR;
    // Belongs with weekOfYear(), not with the calendar year: under ISO week rules 2024-12-30 is in
    // week 1 of 2025, and pairing that week with 2024 would place it a year early.
    return at(instant).get(UCAL_YEAR_WOY, status);
}

Calendar::Interval Calendar::weekInterval(const QDateTime &instant) const
{
    if (!instant.isValid())
        return {};
    // Adding 7 keeps the remainder from going negative. With Monday (2) first, a Wednesday (4) is
    // 2 days in and a Sunday (1) is (1 - 2 + 7) % 7 = 6 days in.
    const int daysIntoWeek = (weekday(instant) - firstWeekday() + 7) % 7;
    const QDateTime start = startOfDay(addingDays(instant, -daysIntoWeek));
    // Seven calendar days, not 168 hours, so a week with a DST change still ends at local
    // midnight.
    return { start, addingDays(start, 7) };
}

QStringList Calendar::shortWeekdaySymbols() const
{
    UErrorCode status = U_ZERO_ERROR;
    const icu::DateFormatSymbols symbols(locale(), status);
    int32_t count = 0;
    const icu::UnicodeString *names = symbols.getShortWeekdays(count);
    QStringList result;
    // ICU's array is indexed by UCAL_SUNDAY (1) ... UCAL_SATURDAY (7).
    for (int32_t day = UCAL_SUNDAY; day <= UCAL_SATURDAY && day < count; ++day)
        result.append(fromIcu(names[day]));
    return result;
}

namespace {
std::unique_ptr<icu::SimpleDateFormat> formatterFor(
    const icu::Calendar &calendar, const icu::Locale &locale, const icu::UnicodeString &pattern)
{
    UErrorCode status = U_ZERO_ERROR;
    auto formatter = std::make_unique<icu::SimpleDateFormat>(pattern, locale, status);
    if (U_FAILURE(status))
        return nullptr;
    // The formatter copies the calendar, taking over its zone and week rules. Strictness is set
    // afterwards, since the copy arrives lenient; m_calendar itself stays lenient. Strict parsing
    // refuses "2024-02-30" where a lenient one would give March 1.
    formatter->setCalendar(calendar);
    formatter->setLenient(false);
    return formatter;
}
} // namespace

QString Calendar::format(const QDateTime &instant, const QString &pattern) const
{
    if (!instant.isValid())
        return {};
    const auto formatter = formatterFor(*m_calendar, locale(), toIcu(pattern));
    if (!formatter)
        return {};
    icu::UnicodeString text;
    formatter->format(toUDate(instant), text);
    return fromIcu(text);
}

std::optional<QDateTime> Calendar::parse(const QString &text, const QString &pattern) const
{
    const auto formatter = formatterFor(*m_calendar, locale(), toIcu(pattern));
    if (!formatter)
        return std::nullopt;
    const icu::UnicodeString input = toIcu(text);
    icu::ParsePosition position(0);
    const UDate parsed = formatter->parse(input, position);
    // The error index stays at -1 on success. Comparing the end position refuses trailing text:
    // "2024-05-01x" stops at 10 of 11 characters.
    if (position.getErrorIndex() >= 0 || position.getIndex() != input.length())
        return std::nullopt;
    return fromUDate(parsed);
}

QString Calendar::dayText(const QDateTime &instant) const
{
    return format(instant, QStringLiteral("yyyy-MM-dd"));
}

QString Calendar::timeText(const QDateTime &instant) const
{
    return format(instant, QStringLiteral("HH:mm"));
}

namespace {
QString shortTimePattern(const icu::Locale &locale)
{
    std::unique_ptr<icu::DateFormat> style(
        icu::DateFormat::createTimeInstance(icu::DateFormat::kShort, locale));
    // A null style also casts to null, so both failures end in the 24-hour pattern.
    auto *simple = dynamic_cast<icu::SimpleDateFormat *>(style.get());
    if (!simple)
        return QStringLiteral("HH:mm");
    icu::UnicodeString pattern;
    simple->toPattern(pattern);
    return fromIcu(pattern);
}
} // namespace

QString Calendar::shortTimeText(const QDateTime &instant) const
{
    return format(instant, shortTimePattern(locale()));
}

// Looks for an hour letter of the 12-hour clock, h or K, in the locale's short pattern: "h:mm a"
// has one, "HH:mm" does not. Quoted text is skipped, so the literal in "HH 'h' mm" does not count.
bool Calendar::usesTwelveHourClock() const
{
    const QString pattern = shortTimePattern(locale());
    bool quoted = false;
    for (const QChar c : pattern) {
        if (c == u'\'')
            quoted = !quoted;
        else if (!quoted && (c == u'h' || c == u'K'))
            return true;
    }
    return false;
}
