pragma ComponentBehavior: Bound

import QtQuick
import Velmo

// A category step: the stored categories of one content type, by rank, with
// their pictures. The list follows the store, so it fills in when the catalogue
// arrives. The choice is not kept; Continue only moves on.
QuizScreenLayout {
    id: root

    required property string typeName
    property alias selectedCategory: root.selected
    readonly property CategoryQuery categories: query

    signal continueAction

    items: query
    isShowImage: true
    isFromURL: true
    onContinueClicked: root.continueAction()

    CategoryQuery {
        id: query

        queries: App.catalogueQueries
        typeName: root.typeName
    }
}
