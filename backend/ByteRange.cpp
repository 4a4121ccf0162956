/*
 * Works out which bytes of a file a Range header asks for, given the file's size. fromHeader()
 * strips the unit, splits the rest at the first dash and lets number() read each side, ending in a
 * whole, partial or unsatisfiable range. Both ends of a range are inclusive.
 */
#include "ByteRange.h"

#include <charconv>
#include <limits>
#include <optional>

namespace {

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

// Digits only: from_chars alone would accept a leading minus sign. A number too
// large for 64 bits is as good as the largest: it lies past the end of any file.
std::optional<qint64> number(std::string_view text)
{
    if (text.empty() || text.front() < '0' || text.front() > '9')
        return std::nullopt;
    qint64 value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Refuses trailing characters, as in 12x. On overflow from_chars still moves past all the
    // digits but leaves value at 0, which is why the error is examined separately.
    if (end != text.data() + text.size())
        return std::nullopt;
    if (error == std::errc::result_out_of_range)
        return std::numeric_limits<qint64>::max();
    if (error != std::errc())
        return std::nullopt;
    return value;
}

bool startsWithBytesUnit(std::string_view text)
{
    constexpr std::string_view unit = "bytes=";
    if (text.size() < unit.size())
        return false;
    // The unit matches in any letter case, so Bytes=0-9 works too.
    for (size_t i = 0; i < unit.size(); ++i) {
        const char c = text[i];
        if ((c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c) != unit[i])
            return false;
    }
    return true;
}

} // namespace

ByteRange ByteRange::whole(qint64 size)
{
    return { Kind::Whole, 0, size - 1 };
}

ByteRange ByteRange::fromHeader(std::string_view header, qint64 size)
{
    const ByteRange unsatisfiable { Kind::Unsatisfiable, 0, -1 };
    header = trimmed(header);
    // A unit this server does not know is ignored, as HTTP asks.
    if (!startsWithBytesUnit(header))
        return whole(size);
    const std::string_view spec = trimmed(header.substr(6));
    if (spec.find(',') != std::string_view::npos)
        return whole(size);
    const size_t dash = spec.find('-');
    if (dash == std::string_view::npos)
        return unsatisfiable;
    const std::string_view firstText = trimmed(spec.substr(0, dash));
    const std::string_view lastText = trimmed(spec.substr(dash + 1));

    if (firstText.empty()) {
        // "-N": the last N bytes.
        const std::optional<qint64> suffix = number(lastText);
        if (!suffix || *suffix == 0 || size == 0)
            return unsatisfiable;
        // For a file of 1000 bytes, -200 gives 800 to 999, and -5000 is cut to 0 to 999.
        return { Kind::Partial, qMax<qint64>(0, size - *suffix), size - 1 };
    }

    const std::optional<qint64> first = number(firstText);
    // An empty file ends here for any first position, since even 0 is not below its size.
    if (!first || *first >= size)
        return unsatisfiable;
    qint64 last = size - 1;
    if (!lastText.empty()) {
        const std::optional<qint64> requested = number(lastText);
        // Compared before the cut to the file's end, so 500-400 is refused while 900-5000 of 1000
        // bytes becomes 900 to 999.
        if (!requested || *requested < *first)
            return unsatisfiable;
        last = qMin(*requested, last);
    }
    return { Kind::Partial, *first, last };
}
