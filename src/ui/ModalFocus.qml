pragma ComponentBehavior: Bound

import QtQuick

// Moves the keyboard into a sheet or dialog when it opens and back to where it
// was when it closes, so a listener on the keyboard or a screen reader lands in
// what appeared and returns to the control that opened it.
//     ModalFocus { active: root.shown; initial: firstButton }
Item {
    id: root

    property bool active: false
    // Where the focus goes on opening; the parent when null.
    property Item initial: null
    property Item previous: null

    function enter() {
        const current = root.Window.activeFocusItem
        root.previous = current && !root.holds(current) ? current : null
        const target = root.initial ?? root.parent
        if (target)
            target.forceActiveFocus()
    }

    function leave() {
        const current = root.Window.activeFocusItem
        // Only when the focus is still inside: the listener may have moved it on.
        if (root.previous && (!current || root.holds(current)))
            root.previous.forceActiveFocus()
        root.previous = null
    }

    function holds(item: Item): bool {
        for (let at = item; at; at = at.parent) {
            if (at === root.parent)
                return true
        }
        return false
    }

    width: 0
    height: 0
    onActiveChanged: root.active ? root.enter() : root.leave()
    Component.onCompleted: {
        if (root.active)
            root.enter()
    }
}
