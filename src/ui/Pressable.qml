pragma ComponentBehavior: Bound

import QtQuick
import Velmo

// Where a click, a tap, Return or Space on the keyboard and a screen reader's
// press all do the same: `activated`. Tab reaches it; the ring shows where it is.
// Disabling it disables all of it (a MouseArea's own `enabled` only stops the
// mouse). Give it a name for screen readers:
//     Pressable { anchors.fill: parent; Accessible.name: qsTr("Back"); onActivated: root.goBack() }
Item {
    id: root

    readonly property alias pressed: area.pressed

    signal activated

    activeFocusOnTab: true

    Keys.onPressed: event => {
        if (event.key !== Qt.Key_Return && event.key !== Qt.Key_Enter && event.key !== Qt.Key_Space)
            return
        event.accepted = true
        if (!event.isAutoRepeat)
            root.activated()
    }

    Accessible.role: Accessible.Button
    Accessible.focusable: true
    Accessible.onPressAction: root.activated()

    MouseArea {
        id: area

        anchors.fill: parent
        onClicked: root.activated()
    }

    FocusRing {}
}
