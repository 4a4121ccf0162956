pragma ComponentBehavior: Bound

import QtQuick
import Velmo

// The story categories, for a listener who relaxes with sleep stories.
QuizCategoryView {
    id: root

    headingFirstLine: qsTr("What kind of story")
    headingSecondLine: qsTr("interests you?")
    typeName: "Stories"
}
