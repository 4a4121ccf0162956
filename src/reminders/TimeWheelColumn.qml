pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Velmo

// One column of the bedtime wheel. Besides dragging and flicking it turns one row
// per notch of the mouse wheel, and takes the arrow keys once focused (up and
// down turn it, left and right move to the neighbouring column).
Tumbler {
    id: root

    property real columnWidth: Scaling.scaledWidth(80)

    width: columnWidth
    activeFocusOnTab: true
    focusPolicy: Qt.StrongFocus
    // Up and Down turn it; the owner names the column.
    // The value shown in the middle, said when the listener turns it.
    Accessible.description: root.model && root.currentIndex >= 0 ? String(root.model[root.currentIndex] ?? "") : ""

    delegate: Text {
        required property var modelData
        required property int index

        text: modelData
        font: TextStyles.clock
        fontSizeMode: Text.VerticalFit
        minimumPixelSize: 8
        color: "white"
        opacity: 1.0 - Math.abs(Tumbler.displacement) / (root.visibleItemCount / 2 + 0.5)
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }

    WheelHandler {
        property real rest: 0

        onWheel: event => {
            rest += event.angleDelta.y
            const steps = Math.trunc(rest / 120)
            if (steps === 0)
                return
            rest -= steps * 120
            const count = root.count
            const next = root.currentIndex - steps
            root.currentIndex = root.wrap ? ((next % count) + count) % count
                                              : Math.max(0, Math.min(count - 1, next))
            root.forceActiveFocus()
        }
    }

    TapHandler {
        onTapped: root.forceActiveFocus()
    }

    function focusNeighbour(forward) {
        const next = root.nextItemInFocusChain(forward)
        if (next)
            next.forceActiveFocus()
    }

    Keys.onLeftPressed: focusNeighbour(false)
    Keys.onRightPressed: focusNeighbour(true)

    FocusRing {}
}
