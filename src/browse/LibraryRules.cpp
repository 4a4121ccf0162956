/*
 * Fixed rules for the library screens, worked out from the arguments alone: how a category chip is
 * laid out, which items belong to a category and which analytics event a search reports. Types and
 * chip titles are recognised by their exact text, so renaming one in the catalogue silently moves
 * it to the fallback branch.
 */
#include "browse/LibraryRules.h"

#include "catalogue/SubCategory.h"
#include "catalogue/Type.h"

#include <QMetaEnum>

using namespace Qt::StringLiterals;

LibraryRules::LibraryRules(QObject *parent)
    : QObject(parent)
{
}

// Starts from a default ChipRule and overrides only what a type or title needs. Horizontal offsets
// grow with sizeFactor, while image sizes and content widths are fixed. isTablet matters for
// Stories alone.
ChipRule LibraryRules::chipRule(
    const QString &typeName, const QString &title, bool isTablet, qreal sizeFactor)
{
    const int trailing = Qt::AlignRight | Qt::AlignVCenter;
    ChipRule rule;
    rule.alignment = trailing;
    if (typeName == u"Stories"_s) {
        if (isTablet) {
            const bool travel = title == u"Travel"_s;
            rule.imageWidth = travel ? 36 : 44;
            rule.imageHeight = travel ? 36 : 40;
            rule.xOffset = 15 * sizeFactor;
        } else {
            rule.xOffset = 5 * sizeFactor;
        }
        return rule;
    }
    // A music title not listed here keeps the defaults with the trailing alignment.
    if (typeName == u"Music"_s) {
        if (title == u"Instrumental"_s) {
            rule.imageWidth = rule.imageHeight = 48;
            rule.xOffset = 6 * sizeFactor;
            rule.contentWidth = 150;
        } else if (title == u"Cosmic"_s) {
            rule.imageWidth = rule.imageHeight = 48;
            rule.yOffset = -2;
            rule.alignment = Qt::AlignRight | Qt::AlignTop;
        } else if (title == u"Nature"_s) {
            rule.xOffset = 6 * sizeFactor;
        } else if (title == u"Binaural Beats"_s) {
            rule.xOffset = 18 * sizeFactor;
            rule.contentWidth = 160;
        } else if (title == u"Ambient"_s) {
            rule.yOffset = 6;
            rule.alignment = Qt::AlignRight | Qt::AlignBottom;
        }
        return rule;
    }
    // Meditation, and the shape any other type would get.
    rule.yOffset = 12 * sizeFactor;
    // At a sizeFactor of 1.5, "Breath" gets a yOffset of 18 and an xOffset of -3, but the content
    // width stays 150.
    rule.contentWidth = 150;
    if (title == u"Affirmation"_s)
        rule.xOffset = 0;
    else if (title == u"Body - based"_s)
        rule.xOffset = 12 * sizeFactor;
    else if (title == u"Breath"_s)
        rule.xOffset = -2 * sizeFactor;
    else
        rule.xOffset = 5 * sizeFactor;
    return rule;
}

SubCategory *LibraryRules::toggledCategory(SubCategory *selected, SubCategory *tapped)
{
    // Tapping the selected category again clears the selection.
    return selected == tapped ? nullptr : tapped;
}

QList<AudioStory *> LibraryRules::itemsInCategory(const QList<AudioStory *> &items, SubCategory *category)
{
    QList<AudioStory *> inCategory;
    // Without this return, a null category would match the items that have no category.
    if (!category)
        return inCategory;
    for (AudioStory *item : items) {
        if (item && item->category() == category)
            inCategory.append(item);
    }
    return inCategory;
}

// The first match in list order wins. Null items, and those lacking a category or type, are passed
// over; null means that no pick has this type.
AudioStory *LibraryRules::dailyPickOfType(const QList<AudioStory *> &dailyPicks, const QString &typeName)
{
    for (AudioStory *item : dailyPicks) {
        const SubCategory *category = item ? item->category() : nullptr;
        const Type *type = category ? category->type() : nullptr;
        if (type && type->name() == typeName)
            return item;
    }
    return nullptr;
}

// Search names are lower case, unlike the type names above: "Stories" would fall through to the
// meditation event, as any unknown name does.
AnalyticsEvent::Kind LibraryRules::searchDetailEvent(const QString &searchName)
{
    if (searchName == u"stories"_s)
        return AnalyticsEvent::Kind::sleepStorySearchDetailTap;
    if (searchName == u"music"_s)
        return AnalyticsEvent::Kind::sleepMusicSearchDetailTap;
    return AnalyticsEvent::Kind::sleepMeditaionSearhDetailTap;
}

AudioStory *LibraryRules::dailyPickOfType(AudioStoryListModel *dailyPicks, const QString &typeName)
{
    return dailyPicks ? dailyPickOfType(dailyPicks->items(), typeName) : nullptr;
}

// Returns the enumerator's own spelling, so "music" gives "sleepMusicSearchDetailTap"; renaming an
// enumerator changes this text as well.
QString LibraryRules::searchDetailEventCase(const QString &searchName)
{
    return QString::fromLatin1(
        QMetaEnum::fromType<AnalyticsEvent::Kind>().valueToKey(int(searchDetailEvent(searchName))));
}
