pragma ComponentBehavior: Bound

import QtQuick
import Velmo

// Question 1: how long falling asleep takes. The answer also goes to the flow's
// quiz result, which the sleep result is computed from.
QuizQuestionView {
    id: root

    property QuizResultData quizResult

    headingFirstLine: qsTr("How long does it take")
    headingSecondLine: qsTr("you to fall asleep?")
    items: QuizOptions.first
    onAnswerChosen: title => App.settings.fallSleep = title
    onAnswered: rawValue => {
        if (root.quizResult)
            root.quizResult.fallAsleep = rawValue
    }
}
