pragma ComponentBehavior: Bound

import QtQuick
import Velmo

// Question 2: the kind of content the listener relaxes with; the category step
// after it lists that kind's categories.
QuizQuestionView {
    id: root

    headingFirstLine: qsTr("How do you relax")
    headingSecondLine: qsTr("before sleep?")
    items: QuizOptions.second
    isShowImage: true
    onAnswerChosen: title => App.settings.selectedCategory = title
}
