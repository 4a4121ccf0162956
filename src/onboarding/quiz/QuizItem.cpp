#include "onboarding/quiz/QuizItem.h"

using namespace Qt::StringLiterals;

namespace {

const QString noImage = u"ambientIcon"_s;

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
    static const QList<QuizItem> items {
        { u"lessTen"_s, u"Less than 10 minutes"_s, noImage },
        { u"tenToTwnety"_s, u"10-20 minutes"_s, noImage },
        { u"twentyToFourty"_s, u"20-40 minutes"_s, noImage },
        { u"morethanFourty"_s, u"More than 40 minutes"_s, noImage },
    };
    return items;
}

const QList<QuizItem> &second()
{
    static const QList<QuizItem> items {
        { u"sleepStory"_s, u"Sleep Stories"_s, u"onboardingStoryIcon"_s },
        { u"sleepMeditation"_s, u"Sleep Meditations"_s, u"onboardingMeditationIcon"_s },
        { u"sleepMusic"_s, u"Sleep Music"_s, u"onboardingMusicIcon"_s },
    };
    return items;
}

const QList<QuizItem> &third()
{
    static const QList<QuizItem> items {
        { u"veryRefress"_s, u"Very refreshed"_s, noImage },
        { u"someWhatRefress"_s, u"Somewhat refreshed"_s, noImage },
        { u"littleTired"_s, u"A little tired"_s, noImage },
        { u"veryTired"_s, u"Very tired and low energy"_s, noImage },
    };
    return items;
}

const QList<QuizItem> &fourth()
{
    static const QList<QuizItem> items {
        { u"stress"_s, u"Stress"_s, noImage },
        { u"screenTime"_s, u"Screen time"_s, noImage },
        { u"noise"_s, u"Noise"_s, noImage },
        { u"lateMeals"_s, u"Late meals"_s, noImage },
        { u"inreggularSchedule"_s, u"Irregular schedule"_s, noImage },
    };
    return items;
}

const QList<QuizItem> &fifth()
{
    static const QList<QuizItem> items {
        { u"calimMind"_s, u"Calming my mind"_s, u"mindIcon"_s },
        { u"reduceStress"_s, u"Reducing stress and anxiety"_s, u"stressIcon"_s },
        { u"troubleFalling"_s, u"Trouble falling asleep"_s, u"fallSleepIcon"_s },
        { u"increaseHappiness"_s, u"Increase happiness"_s, u"happinessIcon"_s },
        { u"improvePerformance"_s, u"Improve performance"_s, u"performanceIcon"_s },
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
