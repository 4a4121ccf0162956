pragma ComponentBehavior: Bound

import QtQuick
import Velmo

// The meditation categories, for a listener who relaxes with sleep meditations.
QuizCategoryView {
    id: root

    headingFirstLine: qsTr("What kind of meditation")
    headingSecondLine: qsTr("interests you?")
    typeName: "Meditation"
}
