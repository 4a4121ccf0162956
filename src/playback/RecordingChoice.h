#pragma once

#include <QString>
#include <optional>

class AudioStory;

// Which recording of an item the player plays, and the length it shows beside the
// slider. Music has one recording whatever the narrator voice; stories and
// meditations follow the listener's voice, falling back to the item's plain audio.
struct RecordingChoice {
    // Absent: nothing to load. Present but possibly empty: the catalogue's text.
    std::optional<QString> url;
    // The catalogue's length text; "" when it gives none.
    QString length;

    // `femaleNarrator`: the listener's narrator voice is the female one.
    [[nodiscard]] static RecordingChoice choose(const AudioStory &story, bool femaleNarrator);
    // The same from the plain fields, for callers without a stored item.
    [[nodiscard]] static RecordingChoice choose(const QString &typeName, bool femaleNarrator,
        const QString &audio, const std::optional<QString> &audioDuration,
        const std::optional<QString> &maleAudio, const std::optional<QString> &maleDuration,
        const std::optional<QString> &femaleAudio, const std::optional<QString> &femaleDuration);

    friend bool operator==(const RecordingChoice &, const RecordingChoice &) = default;
};
