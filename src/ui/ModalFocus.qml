pragma ComponentBehavior: Bound

import QtQuick
import Velmo

// Moves the keyboard into a sheet or dialog when it opens and back to where it
// was when it closes (or goes away), so a listener on the keyboard or a screen
// reader lands in what appeared and returns to the control that opened it. While
// it is open, Tab and Shift+Tab go round its own controls only. Put it inside the
// sheet or dialog:
//     ModalFocus { active: root.shown; initial: firstButton }
Item {
    id: root

    property alias active: trap.active
    // Where the focus goes on opening; the parent when null.
    property alias initial: trap.initial

    function holds(item: Item): bool {
        return trap.holds(item)
    }

    width: 0
    height: 0

    FocusTrap {
        id: trap

        region: root.parent
    }
}
