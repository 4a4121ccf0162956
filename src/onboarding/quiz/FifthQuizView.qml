pragma ComponentBehavior: Bound

import QtQuick
import Velmo

// Question 5: what the listener wants help with.
QuizQuestionView {
    id: root

    headingFirstLine: qsTr("What can Velmo")
    headingSecondLine: qsTr("help you with?")
    items: QuizOptions.fifth
    isShowImage: true
    onAnswerChosen: title => App.settings.helpVelmo = title
}
