pragma ComponentBehavior: Bound

import QtQuick
import Velmo

// The music categories, for a listener who relaxes with sleep music (and anyone
// who has not answered).
QuizCategoryView {
    id: root

    headingFirstLine: "What kind of music"
    headingSecondLine: "interests you?"
    typeName: "Music"
}
