#pragma once

#include <cstdint>

// A rational time value as the media platform reports it: value / timescale
// seconds, with flags for lengths that are not known (yet). Seek targets built from
// seconds use timescale 1, so they fall on a whole second.
struct MediaTime {
    enum Flag : std::uint32_t {
        Valid = 1 << 0,
        HasBeenRounded = 1 << 1,
        PositiveInfinity = 1 << 2,
        NegativeInfinity = 1 << 3,
        Indefinite = 1 << 4,
    };

    std::int64_t value = 0;
    std::int32_t timescale = 1;
    std::uint32_t flags = Valid;
    std::int64_t epoch = 0;

    [[nodiscard]] static constexpr MediaTime zero() { return {}; }
    // A length the platform cannot tell yet.
    [[nodiscard]] static constexpr MediaTime indefinite() { return { 0, 0, Valid | Indefinite, 0 }; }
    // `seconds` in units of 1/timescale, truncated toward zero (12.7 s with
    // timescale 1 is 12 s); not-a-number gives an invalid time.
    [[nodiscard]] static MediaTime fromSeconds(double seconds, std::int32_t timescale);

    [[nodiscard]] bool isValid() const { return flags & Valid; }
    [[nodiscard]] bool isNumeric() const
    {
        return isValid() && !(flags & (Indefinite | PositiveInfinity | NegativeInfinity)) && timescale > 0;
    }
    // Not-a-number for an invalid or indefinite time, ±infinity for the infinities.
    [[nodiscard]] double seconds() const;

    friend bool operator==(const MediaTime &, const MediaTime &) = default;
};
