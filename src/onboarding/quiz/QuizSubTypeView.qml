pragma ComponentBehavior: Bound

import QtQuick
import Velmo

// The category step: the categories of the kind of content chosen in question 2
// ("selectedCategory"); music for any other answer, also none.
Item {
    id: root

    readonly property alias categoryScreen: screen.item

    signal continueAction

    BoundLoader {
        id: screen

        anchors.fill: parent
        sourceComponent: App.settings.selectedCategory === "Sleep Stories" ? stories
                       : App.settings.selectedCategory === "Sleep Meditations" ? meditations : music
    }

    Connections {
        target: screen.item
        ignoreUnknownSignals: true

        function onContinueAction() {
            root.continueAction()
        }
    }

    Component {
        id: stories

        AppStoryQuizView {}
    }

    Component {
        id: meditations

        AppMeditationQuizView {}
    }

    Component {
        id: music

        AppMusicQuizView {}
    }
}
