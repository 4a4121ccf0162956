#pragma once

#include <QString>
#include <array>
#include <optional>

// The narrator voices, in the order of the voice buttons.
enum class Gender { male, female };

inline constexpr std::array<Gender, 2> allGenders { Gender::male, Gender::female };

// The text stored for a voice: "Male" or "Female".
[[nodiscard]] QString rawValue(Gender gender);
// The voice of an exact raw value; none for anything else ("female", "").
[[nodiscard]] std::optional<Gender> genderFromRawValue(const QString &rawValue);
