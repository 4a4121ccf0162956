/*
 * Holds the option lists of the quiz and finds the enum case that belongs to a raw value. Each
 * list is built on the first call of its function and then handed out by reference. Lists and
 * enums are tied by position alone: item() uses the case as an index, and caseOf() turns an index
 * back into a case. An option added, removed or moved in a list therefore needs the same change in
 * its enum.
 */
#include "onboarding/quiz/QuizItem.h"

using namespace Qt::StringLiterals;

namespace {

const QString noImage = u"ambientIcon"_s;

// A title as stored (English); the quiz shows it translated in the "QuizItem" context.
QString marked(const char *title)
{
    // QT_TRANSLATE_NOOP marks the literal for lupdate and yields it unchanged, so the English text
    // arrives here and later serves as the key for the translation.
    return QString::fromUtf8(title);
}

// Compares the whole text, case included, and returns the position of the first match as a case:
// "littleTired" stands at index 2 of third() and gives QuizThird::littleTired. `Case` must be the
// enum of the list passed in, as the compiler cannot check that they match.
template <typename Case> std::optional<Case> caseOf(const QList<QuizItem> &items, const QString &rawValue)
{
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (items.at(i).rawValue == rawValue)
            return Case(i);
    }
    return std::nullopt;
}

} // namespace

namespace QuizItems {

const QList<QuizItem> &first()
{
    // The raw values are keys, odd spellings included; quizFirst() matches them exactly, so
    // respelling one makes the old text resolve to no case. The order counts too, since
    // QuizResultData::sleepScore() takes 20 points off for each place down the list.
    static const QList<QuizItem> items {
        { u"lessTen"_s, marked(QT_TRANSLATE_NOOP("QuizItem", "Less than 10 minutes")), noImage },
        { u"tenToTwnety"_s, marked(QT_TRANSLATE_NOOP("QuizItem", "10-20 minutes")), noImage },
        { u"twentyToFourty"_s, marked(QT_TRANSLATE_NOOP("QuizItem", "20-40 minutes")), noImage },
        { u"morethanFourty"_s, marked(QT_TRANSLATE_NOOP("QuizItem", "More than 40 minutes")), noImage },
    };
    return items;
}

const QList<QuizItem> &second()
{
    static const QList<QuizItem> items {
        { u"sleepStory"_s, marked(QT_TRANSLATE_NOOP("QuizItem", "Sleep Stories")), u"onboardingStoryIcon"_s },
        { u"sleepMeditation"_s, marked(QT_TRANSLATE_NOOP("QuizItem", "Sleep Meditations")),
            u"onboardingMeditationIcon"_s },
        { u"sleepMusic"_s, marked(QT_TRANSLATE_NOOP("QuizItem", "Sleep Music")), u"onboardingMusicIcon"_s },
    };
    return items;
}

const QList<QuizItem> &third()
{
    // The order runs from the best score to the lowest: sleepScore() gives the first entry 80 and
    // the last one 20.
    static const QList<QuizItem> items {
        { u"veryRefress"_s, marked(QT_TRANSLATE_NOOP("QuizItem", "Very refreshed")), noImage },
        { u"someWhatRefress"_s, marked(QT_TRANSLATE_NOOP("QuizItem", "Somewhat refreshed")), noImage },
        { u"littleTired"_s, marked(QT_TRANSLATE_NOOP("QuizItem", "A little tired")), noImage },
        { u"veryTired"_s, marked(QT_TRANSLATE_NOOP("QuizItem", "Very tired and low energy")), noImage },
    };
    return items;
}

const QList<QuizItem> &fourth()
{
    static const QList<QuizItem> items {
        { u"stress"_s, marked(QT_TRANSLATE_NOOP("QuizItem", "Stress")), noImage },
        { u"screenTime"_s, marked(QT_TRANSLATE_NOOP("QuizItem", "Screen time")), noImage },
        { u"noise"_s, marked(QT_TRANSLATE_NOOP("QuizItem", "Noise")), noImage },
        { u"lateMeals"_s, marked(QT_TRANSLATE_NOOP("QuizItem", "Late meals")), noImage },
        { u"inreggularSchedule"_s, marked(QT_TRANSLATE_NOOP("QuizItem", "Irregular schedule")), noImage },
    };
    return items;
}

const QList<QuizItem> &fifth()
{
    // Each option here names a picture of its own, as in second(), so `noImage` is not used.
    static const QList<QuizItem> items {
        { u"calimMind"_s, marked(QT_TRANSLATE_NOOP("QuizItem", "Calming my mind")), u"mindIcon"_s },
        { u"reduceStress"_s, marked(QT_TRANSLATE_NOOP("QuizItem", "Reducing stress and anxiety")),
            u"stressIcon"_s },
        { u"troubleFalling"_s, marked(QT_TRANSLATE_NOOP("QuizItem", "Trouble falling asleep")),
            u"fallSleepIcon"_s },
        { u"increaseHappiness"_s, marked(QT_TRANSLATE_NOOP("QuizItem", "Increase happiness")),
            u"happinessIcon"_s },
        { u"improvePerformance"_s, marked(QT_TRANSLATE_NOOP("QuizItem", "Improve performance")),
            u"performanceIcon"_s },
    };
    return items;
}

std::optional<QuizFirst> quizFirst(const QString &rawValue)
{
    return caseOf<QuizFirst>(first(), rawValue);
}

std::optional<QuizThird> quizThird(const QString &rawValue)
{
    return caseOf<QuizThird>(third(), rawValue);
}

} // namespace QuizItems
