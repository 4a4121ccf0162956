pragma ComponentBehavior: Bound

import QtQuick
import Velmo

// Question 3: how refreshed the listener wakes. The answer also goes to the
// flow's quiz result.
QuizQuestionView {
    id: root

    property QuizResultData quizResult

    headingFirstLine: qsTr("How refreshed are ")
    headingSecondLine: qsTr("you in the morning?")
    items: QuizOptions.third
    onAnswerChosen: title => App.settings.refresshedMorning = title
    onAnswered: rawValue => {
        if (root.quizResult)
            root.quizResult.relax = rawValue
    }
}
