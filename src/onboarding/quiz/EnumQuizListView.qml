pragma ComponentBehavior: Bound

import QtQuick
import Velmo

// The options of a quiz screen, one card each, revealed row by row when the list
// appears: row i fades in and rises into place i × 0.25 s later, easing over a
// second after a further i × 0.1 s. When the options change in number (the
// catalogue arriving while a category step is open) the reveal starts over, so
// the new rows become visible.
Column {
    id: root

    // The chosen option (an element of `items`), null for none.
    property var selected: null
    // Quiz options (maps with rawValue, title, image) or a list model of stored
    // categories.
    property var items: []
    // One flag per row: whether it is revealed.
    property var showItems: []
    property bool isFromURL: false
    property bool isShowImage: false

    readonly property int count: options.count

    // Quiz options are plain values, equal by raw value; categories are records.
    function sameOption(a, b) {
        if (a === b)
            return true
        return a !== null && a !== undefined && b !== null && b !== undefined
               && typeof a.rawValue === "string" && a.rawValue === b.rawValue
    }

    function reveal() {
        root.showItems = new Array(root.count).fill(false)
        revealTimer.next = 0
        if (root.count > 0)
            revealTimer.restart()
        else
            revealTimer.stop()
    }

    spacing: Scaling.scaledSize(20)

    onCountChanged: root.reveal()
    Component.onCompleted: root.reveal()

    Timer {
        id: revealTimer

        property int next: 0

        interval: 250
        repeat: true
        triggeredOnStart: true
        onTriggered: {
            if (next >= root.count) {
                stop()
                return
            }
            const flags = root.showItems.slice()
            flags[next] = true
            root.showItems = flags
            next += 1
            if (next >= root.count)
                stop()
        }
    }

    Repeater {
        id: options

        model: root.items

        QuizContainerView {
            id: row

            required property var modelData
            required property int index
            readonly property bool shown: root.showItems[index] === true

            objectName: "quizRow" + index
            width: root.width
            title: modelData.title
            image: modelData.image
            isShowImage: root.isShowImage
            isFromURL: root.isFromURL
            isSelected: root.sameOption(modelData, root.selected)
            opacity: shown ? 1 : 0
            transform: Translate {
                y: row.shown ? 0 : 4

                Behavior on y {
                    SequentialAnimation {
                        PauseAnimation { duration: row.index * 100 }
                        NumberAnimation { duration: 1000; easing.type: Easing.InOutQuad }
                    }
                }
            }
            onTapAction: root.selected = modelData

            Behavior on opacity {
                SequentialAnimation {
                    PauseAnimation { duration: row.index * 100 }
                    NumberAnimation { duration: 1000; easing.type: Easing.InOutQuad }
                }
            }
        }
    }
}
