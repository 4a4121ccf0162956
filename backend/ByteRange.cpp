#include "ByteRange.h"

#include <charconv>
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

// Digits only: from_chars alone would accept a leading minus sign.
std::optional<qint64> number(std::string_view text)
{
    if (text.empty() || text.front() < '0' || text.front() > '9')
        return std::nullopt;
    qint64 value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

bool startsWithBytesUnit(std::string_view text)
{
    constexpr std::string_view unit = "bytes=";
    if (text.size() < unit.size())
        return false;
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
    if (!startsWithBytesUnit(header))
        return unsatisfiable;
    const std::string_view spec = trimmed(header.substr(6));
    const size_t dash = spec.find('-');
    if (dash == std::string_view::npos || spec.find(',') != std::string_view::npos)
        return unsatisfiable;
    const std::string_view firstText = trimmed(spec.substr(0, dash));
    const std::string_view lastText = trimmed(spec.substr(dash + 1));

    if (firstText.empty()) {
        // "-N": the last N bytes.
        const std::optional<qint64> suffix = number(lastText);
        if (!suffix || *suffix == 0 || size == 0)
            return unsatisfiable;
        return { Kind::Partial, qMax<qint64>(0, size - *suffix), size - 1 };
    }

    const std::optional<qint64> first = number(firstText);
    if (!first || *first >= size)
        return unsatisfiable;
    qint64 last = size - 1;
    if (!lastText.empty()) {
        const std::optional<qint64> requested = number(lastText);
        if (!requested || *requested < *first)
            return unsatisfiable;
        last = qMin(*requested, last);
    }
    return { Kind::Partial, *first, last };
}
