pragma ComponentBehavior: Bound

import QtQuick
import Velmo

// Question 4: what disrupts the listener's sleep most.
QuizQuestionView {
    id: root

    headingFirstLine: qsTr("What usually disrupts")
    headingSecondLine: qsTr("your sleep the most?")
    items: QuizOptions.fourth
    onAnswerChosen: title => App.settings.disruptSleep = title
}
