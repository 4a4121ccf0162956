/*
 * Picks the recording and length text of an item from its type name, the narrator voice and the
 * catalogue fields. The overload for a stored item only gathers these and leaves the decision to
 * the other one.
 */
#include "playback/RecordingChoice.h"

#include "catalogue/AudioStory.h"
#include "catalogue/SubCategory.h"
#include "catalogue/Type.h"

using namespace Qt::StringLiterals;

RecordingChoice RecordingChoice::choose(const AudioStory &story, bool femaleNarrator)
{
    // Stays empty without a category or type, and the item then follows the narrator voice.
    QString typeName;
    if (const SubCategory *category = story.category()) {
        if (const Type *type = category->type())
            typeName = type->name();
    }
    return choose(typeName, femaleNarrator, story.audio(), story.audioDuration(), story.maleAudio(),
        story.maleDuration(), story.femaleAudio(), story.femaleDuration());
}

RecordingChoice RecordingChoice::choose(const QString &typeName, bool femaleNarrator, const QString &audio,
    const std::optional<QString> &audioDuration, const std::optional<QString> &maleAudio,
    const std::optional<QString> &maleDuration, const std::optional<QString> &femaleAudio,
    const std::optional<QString> &femaleDuration)
{
    const auto usable = [](const std::optional<QString> &url) { return url && !url->isEmpty(); };
    RecordingChoice choice;
    std::optional<QString> length;
    if (typeName == u"Music"_s) {
        choice.url = usable(maleAudio) ? *maleAudio : audio;
        length = maleDuration;
    } else {
        const std::optional<QString> &url = femaleNarrator ? femaleAudio : maleAudio;
        // The length falls back separately from the URL: with an empty female URL and no female
        // length, both come from the plain audio fields.
        length = femaleNarrator ? femaleDuration : maleDuration;
        choice.url = usable(url) ? *url : audio;
    }
    // An empty length stays empty; only an absent one falls back.
    choice.length = length ? *length : audioDuration.value_or(QString());
    return choice;
}
