pragma ComponentBehavior: Bound

import QtQuick
import Velmo

// The keyboard's place on the screen: a pale outline around its parent while the
// parent has the active focus and the listener steers with keys (never after a
// mouse press or a touch). Put it inside the control:
//     Pressable { … FocusRing {} }
Rectangle {
    id: root

    // Space between the control's edge and the ring.
    property real gap: 3

    objectName: "focusRing"
    anchors.fill: parent
    anchors.margins: -root.gap
    radius: Math.min(width, height) / 2 > Scaling.scaledSize(12) ? Scaling.scaledSize(12) : Math.min(width, height) / 2
    color: "transparent"
    border.width: 2
    border.color: ColorResource.appE6E7F2
    visible: root.parent !== null && root.parent.activeFocus && KeyboardFocus.ringVisible
    z: 100
    Accessible.ignored: true

    // Tabbing onto a control scrolled out of sight brings it into view.
    onVisibleChanged: {
        if (root.visible)
            root.reveal()
    }

    function reveal() {
        const target = root.parent
        for (let at = target.parent; at; at = at.parent) {
            if (!(at instanceof Flickable))
                continue
            const view = at as Flickable
            const box = target.mapToItem(view.contentItem, 0, 0, target.width, target.height)
            // A view's content can reach past its origin into its margins (a grid's head).
            const left = view.originX - view.leftMargin
            const right = view.originX + view.contentWidth + view.rightMargin - view.width
            const top = view.originY - view.topMargin
            const bottom = view.originY + view.contentHeight + view.bottomMargin - view.height
            if (box.x < view.contentX)
                view.contentX = Math.max(left, box.x - root.gap)
            else if (box.x + box.width > view.contentX + view.width)
                view.contentX = Math.min(right, box.x + box.width - view.width + root.gap)
            if (box.y < view.contentY)
                view.contentY = Math.max(top, box.y - root.gap)
            else if (box.y + box.height > view.contentY + view.height)
                view.contentY = Math.min(bottom, box.y + box.height - view.height + root.gap)
        }
    }
}
