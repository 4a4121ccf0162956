/*
 * Converts between floating-point seconds and a value/timescale pair. Infinite and not-a-number
 * inputs are carried by the flags, with value and timescale set to 0.
 */
#include "platform/media/MediaTime.h"

#include <cmath>
#include <limits>

MediaTime MediaTime::fromSeconds(double seconds, std::int32_t timescale)
{
    if (std::isnan(seconds) || timescale <= 0)
        return { 0, 0, 0, 0 };
    if (std::isinf(seconds))
        return { 0, 0, Valid | (seconds > 0 ? PositiveInfinity : NegativeInfinity), 0 };
    // 1.5 s with timescale 1000 gives 1500 units exactly; 12.7 s with timescale 1 gives 12 and
    // sets HasBeenRounded below.
    const double units = std::trunc(seconds * timescale);
    // The largest int64 rounds up to 2^63 as a double, a value that no longer fits, so equality
    // must count as overflow before the cast.
    if (units >= double(std::numeric_limits<std::int64_t>::max()))
        return { 0, 0, Valid | PositiveInfinity, 0 };
    if (units <= double(std::numeric_limits<std::int64_t>::min()))
        return { 0, 0, Valid | NegativeInfinity, 0 };
    MediaTime time { std::int64_t(units), timescale, Valid, 0 };
    if (units != seconds * timescale)
        time.flags |= HasBeenRounded;
    return time;
}

double MediaTime::seconds() const
{
    // Infinities are handled before the isNumeric test, which would turn them into not-a-number.
    // Indefinite outranks an infinity flag.
    if (isValid() && !(flags & Indefinite) && (flags & (PositiveInfinity | NegativeInfinity)))
        return (flags & PositiveInfinity) ? std::numeric_limits<double>::infinity()
                                          : -std::numeric_limits<double>::infinity();
    if (!isNumeric())
        return std::numeric_limits<double>::quiet_NaN();
    return double(value) / double(timescale);
}
