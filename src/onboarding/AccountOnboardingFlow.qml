pragma ComponentBehavior: Bound

import QtQuick
import Velmo

// Shows the account flow's current step; the order, the end of the flow and the
// quiz answers belong to `steps`. Every step is a fresh screen, so each starts
// from its initial state.
Item {
    id: root

    objectName: "accountFlow"

    // Once, when the personalising step is done.
    signal finishFlowAction()

    readonly property AccountOnboardingSteps steps: AccountOnboardingSteps {
        onFinished: root.finishFlowAction()
    }
    readonly property int currentStep: root.steps.currentStep
    readonly property alias stepItem: stepLoader.item

    BoundLoader {
        id: stepLoader

        anchors.fill: parent
        focus: true
        sourceComponent: {
            switch (root.steps.currentStep) {
            case AccountOnboardingSteps.AccountDetail:
                return accountDetail;
            case AccountOnboardingSteps.FirstQuiz:
                return firstQuiz;
            case AccountOnboardingSteps.SecondQuiz:
                return secondQuiz;
            case AccountOnboardingSteps.SelectTypeQuiz:
                return selectTypeQuiz;
            case AccountOnboardingSteps.ThirdQuiz:
                return thirdQuiz;
            case AccountOnboardingSteps.FourthQuiz:
                return fourthQuiz;
            case AccountOnboardingSteps.ResultVIew:
                return result;
            case AccountOnboardingSteps.FifthQuiz:
                return fifthQuiz;
            case AccountOnboardingSteps.Testimonial:
                return testimonial;
            case AccountOnboardingSteps.Notification:
                return notification;
            case AccountOnboardingSteps.VoiceSelection:
                return voiceSelection;
            default:
                return personalizing;
            }
        }
    }

    Component {
        id: accountDetail
        AccountDetailView {
            onContinueAction: root.steps.stepDone()
        }
    }
    Component {
        id: firstQuiz
        FirstQuizView {
            quizResult: root.steps.quizResult
            onContinueAction: root.steps.stepDone()
        }
    }
    Component {
        id: secondQuiz
        SecondQuizView {
            onContinueAction: root.steps.stepDone()
        }
    }
    Component {
        id: selectTypeQuiz
        QuizSubTypeView {
            onContinueAction: root.steps.stepDone()
        }
    }
    Component {
        id: thirdQuiz
        ThirdQuizView {
            quizResult: root.steps.quizResult
            onContinueAction: root.steps.stepDone()
        }
    }
    Component {
        id: fourthQuiz
        FouthQuizView {
            onContinueAction: root.steps.stepDone()
        }
    }
    Component {
        id: result
        SleepResultView {
            withoutVelmoPercent: root.steps.quizResult.resultPercentage
            onContinueAction: root.steps.stepDone()
        }
    }
    Component {
        id: fifthQuiz
        FifthQuizView {
            onContinueAction: root.steps.stepDone()
        }
    }
    Component {
        id: testimonial
        TestimonialView {
            onContinueAction: root.steps.stepDone()
        }
    }
    Component {
        id: notification
        OnboardingReminderView {
            onContinueAction: root.steps.stepDone()
        }
    }
    Component {
        id: voiceSelection
        OnboardingVoiceSelectionView {
            onContinueAction: root.steps.stepDone()
        }
    }
    Component {
        id: personalizing
        OnboardingPersonalizingView {
            onContinueAction: root.steps.stepDone()
        }
    }
}
