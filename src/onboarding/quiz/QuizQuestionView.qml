pragma ComponentBehavior: Bound

import QtQuick
import Velmo

// A single-choice quiz question. Continue stores the chosen option's title under
// the question's key, tells the owner which option it was (`answered`, before
// moving on) and then continues.
QuizScreenLayout {
    id: root

    required property string storageKey
    // The chosen option (a map of rawValue, title, image), null for none.
    property alias selectedQuiz: root.selected

    signal continueAction
    signal answered(string rawValue)

    onContinueClicked: {
        if (root.selectedQuiz) {
            answer.value = root.selectedQuiz.title
            root.answered(root.selectedQuiz.rawValue)
        }
        root.continueAction()
    }

    AppStorage {
        id: answer

        key: root.storageKey
        defaultValue: ""
    }
}
