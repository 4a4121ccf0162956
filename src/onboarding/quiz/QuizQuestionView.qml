pragma ComponentBehavior: Bound

import QtQuick
import Velmo

// A single-choice quiz question. Continue hands the chosen option's answer (its
// English title) to be stored (`answerChosen`), tells the owner which option it was
// (`answered`, before moving on) and then continues.
QuizScreenLayout {
    id: root

    // The chosen option (a map of rawValue, title, answer, image), null for none.
    property alias selectedQuiz: root.selected

    signal continueAction
    signal answerChosen(string title)
    signal answered(string rawValue)

    onContinueClicked: {
        if (root.selectedQuiz) {
            root.answerChosen(root.selectedQuiz.answer)
            root.answered(root.selectedQuiz.rawValue)
        }
        root.continueAction()
    }
}
