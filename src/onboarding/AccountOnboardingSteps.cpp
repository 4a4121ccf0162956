/*
 * Walks through the flow by counting the step enum upwards until Personalizing, where the step
 * stays and finished() goes out once.
 */
#include "onboarding/AccountOnboardingSteps.h"

#include "onboarding/quiz/QuizResultData.h"

AccountOnboardingSteps::AccountOnboardingSteps(QObject *parent)
    : QObject(parent)
    , m_quizResult(new QuizResultData(this))
{
}

void AccountOnboardingSteps::stepDone()
{
    if (m_step == Step::Personalizing) {
        if (m_finished)
            return;
        // Set before the signal, so a slot that calls stepDone() again returns above.
        m_finished = true;
        emit finished();
        return;
    }
    m_step = Step(int(m_step) + 1);
    emit currentStepChanged();
}
