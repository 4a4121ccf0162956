pragma ComponentBehavior: Bound

import QtQuick
import Velmo

// Question 4: what disrupts the listener's sleep most.
QuizQuestionView {
    id: root

    headingFirstLine: "What usually disrupts"
    headingSecondLine: "your sleep the most?"
    items: QuizOptions.fourth
    onAnswerChosen: title => App.settings.disruptSleep = title
}
