pragma ComponentBehavior: Bound

import QtQuick
import Velmo

// The music categories, for a listener who relaxes with sleep music (and anyone
// who has not answered).
QuizCategoryView {
    id: root

    headingFirstLine: qsTr("What kind of music")
    headingSecondLine: qsTr("interests you?")
    typeName: "Music"
}
