/*
 * Keeps two optional quiz answers and works out a score and a percentage from them. The answers
 * can be set as cases or as raw text, and both ways end in the same setter, which signals only a
 * real change.
 */
#include "onboarding/quiz/QuizResultData.h"

#include <cmath>

void QuizResultData::setFallAsleep(std::optional<QuizFirst> answer)
{
    if (m_fallAsleep == answer)
        return;
    m_fallAsleep = answer;
    emit answersChanged();
}

void QuizResultData::setRelax(std::optional<QuizThird> answer)
{
    if (m_relax == answer)
        return;
    m_relax = answer;
    emit answersChanged();
}

QString QuizResultData::fallAsleepText() const
{
    return m_fallAsleep ? QuizItems::item(*m_fallAsleep).rawValue : QString();
}

void QuizResultData::setFallAsleepText(const QString &rawValue)
{
    // Text that matches no case clears the answer.
    setFallAsleep(QuizItems::quizFirst(rawValue));
}

QString QuizResultData::relaxText() const
{
    return m_relax ? QuizItems::item(*m_relax).rawValue : QString();
}

void QuizResultData::setRelaxText(const QString &rawValue)
{
    setRelax(QuizItems::quizThird(rawValue));
}

int QuizResultData::sleepScore(std::optional<QuizFirst> fallAsleep, std::optional<QuizThird> relax)
{
    if (!fallAsleep && !relax)
        return 0;
    // Both questions score 80 for their first case, 20 less for each case after it.
    int sum = 0;
    if (fallAsleep)
        sum += 80 - 20 * int(*fallAsleep);
    if (relax)
        sum += 80 - 20 * int(*relax);
    // A missing answer adds 0 and the sum is still halved. tenToTwnety (60) with veryTired (20)
    // gives 40, and lessTen alone gives 40 as well.
    return int(std::lround(sum / 2.0));
}

int QuizResultData::resultPercentage(int sleepScore)
{
    // Scores from sleepScore() are multiples of ten from 0 to 80: up to 30 gives 36, 40 gives 47,
    // 50 and 60 give 63, and 70 and 80 give 84.
    if (sleepScore <= 35)
        return 36;
    if (sleepScore <= 46)
        return 47;
    if (sleepScore <= 62)
        return 63;
    return 84;
}
