import QtQuick

// Stands in for any step of the account flow: the flow's contract and nothing else.
Item {
    signal continueAction()

    property QtObject quizResult: null
    property int withoutVelmoPercent: -1
}
