#pragma once

#include "onboarding/quiz/QuizResultData.h"

#include <QObject>
#include <QQmlEngine>

// The account flow: twelve steps in a fixed order, each a screen of its own with a
// single "go on" action. This object owns the order, the end of the flow and the
// quiz answers the result step reads; the screen only shows the current step.
// Nothing of it is stored, so an interrupted flow starts at the name again.
class AccountOnboardingSteps : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Step currentStep READ currentStep NOTIFY currentStepChanged)
    Q_PROPERTY(bool isFinished READ isFinished NOTIFY finished)
    Q_PROPERTY(QuizResultData *quizResult READ quizResult CONSTANT)

public:
    // The steps in their order (`AccountOnboardingStep`).
    enum class Step {
        AccountDetail,
        FirstQuiz,
        SecondQuiz,
        SelectTypeQuiz,
        ThirdQuiz,
        FourthQuiz,
        ResultVIew,
        FifthQuiz,
        Testimonial,
        Notification,
        VoiceSelection,
        Personalizing
    };
    Q_ENUM(Step)

    explicit AccountOnboardingSteps(QObject *parent = nullptr);

    [[nodiscard]] Step currentStep() const { return m_step; }
    [[nodiscard]] bool isFinished() const { return m_finished; }
    // Quiz 1 and 3 leave their answers here; the result step shows its percentage.
    [[nodiscard]] QuizResultData *quizResult() const { return m_quizResult; }

    // The current step's "go on": the next step, or the end of the flow after the
    // personalising step (announced once, however often it is pressed).
    Q_INVOKABLE void stepDone();

signals:
    void currentStepChanged();
    void finished();

private:
    Step m_step = Step::AccountDetail;
    bool m_finished = false;
    QuizResultData *m_quizResult;
};
