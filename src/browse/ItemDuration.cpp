/*
 * Picks which of a story's recorded lengths applies to a voice, and words it for screen readers.
 * of() makes the choice, text() hands it to QML as it is, and cardName() passes it through
 * spoken() before joining it to the title and category.
 */
#include "browse/ItemDuration.h"

#include "catalogue/AudioStory.h"
#include "catalogue/SubCategory.h"
#include "catalogue/Type.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <cmath>

using namespace Qt::StringLiterals;

QString ItemDuration::of(const AudioStory &story, const QString &voice)
{
    const SubCategory *category = story.category();
    const Type *type = category ? category->type() : nullptr;
    const bool isMusic = type && type->name() == u"Music"_s;
    // Only "female", in any letter case, selects that length; an empty or unknown voice gets the
    // male one, as music does. The general length replaces a missing value, not one that is
    // present but empty.
    const std::optional<QString> &chosen
        = !isMusic && voice.toLower() == u"female"_s ? story.femaleDuration() : story.maleDuration();
    return chosen.value_or(story.audioDuration());
}

QString ItemDuration::text(AudioStory *story, const QString &voice) const
{
    return story ? of(*story, voice) : QString();
}

QString ItemDuration::spoken(const QString &length)
{
    // The hours are optional: in "01:30" the first group is empty and toInt() makes it 0. Text
    // that doesn't match is returned trimmed.
    static const QRegularExpression clock(u"^\\s*(?:(\\d+):)?(\\d{1,2}):(\\d{2})\\s*$"_s);
    const QRegularExpressionMatch match = clock.match(length);
    if (!match.hasMatch())
        return length.trimmed();
    const int seconds
        = match.captured(1).toInt() * 3600 + match.captured(2).toInt() * 60 + match.captured(3).toInt();
    if (seconds < 60)
        return QCoreApplication::translate("ItemDuration", "%1 seconds").arg(seconds);
    // Rounds to the nearest minute, halves upwards: "1:29:59" is 5399 seconds, or 89.98 minutes,
    // and gives 90. Lengths from 60 to 89 seconds give 1, which needs the singular text below.
    const int minutes = int(std::lround(seconds / 60.0));
    if (minutes == 1)
        return QCoreApplication::translate("ItemDuration", "1 minute");
    return QCoreApplication::translate("ItemDuration", "%1 minutes").arg(minutes);
}

QString ItemDuration::cardName(AudioStory *story, const QString &voice) const
{
    if (!story)
        return {};
    QStringList parts { story->title() };
    if (const SubCategory *category = story->category(); category && !category->title().isEmpty())
        parts << category->title();
    if (const QString length = spoken(of(*story, voice)); !length.isEmpty())
        parts << length;
    // Drops an empty title, which would otherwise leave a leading comma.
    parts.removeAll(QString());
    return parts.join(u", "_s);
}
