#include "browse/ItemDuration.h"

#include "catalogue/AudioStory.h"
#include "catalogue/Type.h"

using namespace Qt::StringLiterals;

QString ItemDuration::of(const AudioStory &story, const QString &voice)
{
    const SubCategory *category = story.category();
    const Type *type = category ? category->type() : nullptr;
    const bool isMusic = type && type->name() == u"Music"_s;
    const std::optional<QString> &chosen
        = !isMusic && voice.toLower() == u"female"_s ? story.femaleDuration() : story.maleDuration();
    return chosen.value_or(story.audioDuration());
}

QString ItemDuration::text(AudioStory *story, const QString &voice) const
{
    return story ? of(*story, voice) : QString();
}
