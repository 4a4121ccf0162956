import QtQuick
import Velmo

// The account flow: twelve steps in a fixed order, each a screen of its own with a
// single "go on" action. The flow only knows which step is on screen and which one
// follows; nothing of it is stored, so an interrupted flow starts at the name again.
Item {
    id: root

    // Called once, when the personalising step is done.
    signal finishFlowAction()

    // The steps in their order (`AccountOnboardingStep`).
    enum Step {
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
    }

    property int currentStep: AccountOnboardingFlow.AccountDetail
    // The screen of each step, by step; screens of other folders load by address.
    property var stepUrls: [
        Qt.resolvedUrl("AccountDetailView.qml"),
        "qrc:/Velmo/onboarding/quiz/FirstQuizView.qml",
        "qrc:/Velmo/onboarding/quiz/SecondQuizView.qml",
        "qrc:/Velmo/onboarding/quiz/QuizSubTypeView.qml",
        "qrc:/Velmo/onboarding/quiz/ThirdQuizView.qml",
        "qrc:/Velmo/onboarding/quiz/FouthQuizView.qml",
        Qt.resolvedUrl("SleepResultView.qml"),
        "qrc:/Velmo/onboarding/quiz/FifthQuizView.qml",
        Qt.resolvedUrl("TestimonialView.qml"),
        "qrc:/Velmo/reminders/OnboardingReminderView.qml",
        "qrc:/Velmo/voice/OnboardingVoiceSelectionView.qml",
        Qt.resolvedUrl("OnboardingPersonalizingView.qml")
    ]
    // The answers of quiz 1 and quiz 3, read by the result step (a fresh one unless given).
    property QtObject quizResult: null
    readonly property alias stepItem: stepLoader.item

    property bool _finished: false

    // The next step, or the end of the flow after the last one.
    function advanceStep() {
        const next = root.currentStep + 1;
        if (next <= AccountOnboardingFlow.Personalizing)
            root.currentStep = next;
        else
            root.finish();
    }

    function finish() {
        if (root._finished)
            return;
        root._finished = true;
        root.finishFlowAction();
    }

    // Quiz 1 and 3 leave their answers here; without any, the result reads as 36 %.
    function resultPercentage() {
        const result = root.quizResult;
        if (!result)
            return 36;
        const value = typeof result.resultPercentage === "function" ? result.resultPercentage()
                                                                   : result.resultPercentage;
        return value === undefined ? 36 : value;
    }

    // A fresh screen for every step, so each starts from its initial state (also when
    // two steps share a screen file).
    function loadStep() {
        stepLoader.source = "";
        stepLoader.source = root.stepUrls[root.currentStep] ?? "";
    }

    onCurrentStepChanged: root.loadStep()

    Component.onCompleted: {
        try {
            if (!root.quizResult)
                root.quizResult = Qt.createQmlObject("import Velmo; QuizResultData {}", root, "quizResult");
        } catch (error) {
            console.warn("AccountOnboardingFlow: no quiz result type:", error.message ?? error);
        }
        root.loadStep();
    }

    Loader {
        id: stepLoader

        anchors.fill: parent
        focus: true

        onLoaded: {
            if (item.hasOwnProperty("quizResult"))
                item.quizResult = root.quizResult;
            if (root.currentStep === AccountOnboardingFlow.ResultVIew && item.hasOwnProperty("withoutVelmoPercent"))
                item.withoutVelmoPercent = root.resultPercentage();
        }
        onStatusChanged: {
            if (status === Loader.Error)
                console.warn("AccountOnboardingFlow: cannot show step", root.currentStep, source);
        }
    }

    Connections {
        target: stepLoader.item
        ignoreUnknownSignals: true

        function onContinueAction() {
            root.stepDone();
        }
        function onContinueButtonAction() {
            root.stepDone();
        }
    }

    // The personalising step ends the flow; every other step moves it on.
    function stepDone() {
        if (root.currentStep === AccountOnboardingFlow.Personalizing)
            root.finish();
        else
            root.advanceStep();
    }
}
