#pragma once

#include "voice/Gender.h"

class AppSettings;

// The narrator-voice setting, "selectedGenderVoice": the raw value of the
// chosen voice, absent (read as "") until a voice is chosen. Absent and unknown
// values mean the male voice, but the two readers compare differently, and stored
// data depends on both: playback ignores letter case, the voice screens do not.
class SelectedGenderVoice {
public:
    explicit SelectedGenderVoice(AppSettings &settings);

    // The stored text; "" when absent.
    [[nodiscard]] QString value() const;
    void store(Gender gender);

    // The recording the player chooses: female when the value lower-cased is "female".
    [[nodiscard]] Gender narratorGender() const { return narratorGender(value()); }
    [[nodiscard]] static Gender narratorGender(const QString &value);
    // The voice the voice screens highlight: female only for exactly "Female".
    [[nodiscard]] Gender highlightedGender() const { return highlightedGender(value()); }
    [[nodiscard]] static Gender highlightedGender(const QString &value);

private:
    AppSettings &m_settings;
};
