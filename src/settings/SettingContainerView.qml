pragma ComponentBehavior: Bound

import QtQuick
import Velmo

// One settings row: a translucent card with the icon, the title and, for rows
// that open a screen, a forward chevron. A tap runs `action`.
Item {
    id: root

    property string image
    property string title
    property bool isShowNavImage: false
    // The card without the chevron's place ("Share App").
    property bool showsChevron: true
    // The row holds a switch, which is its one control: the row itself is then no
    // Tab stop and no button, only the switch's label.
    property bool holdsSwitch: false

    // The room a switch or a value at the right end of the row takes from the title.
    property real trailingWidth: 0

    signal action

    implicitWidth: parent ? parent.width : 0
    // Taller when a larger desktop text wraps the title.
    implicitHeight: Math.max(Scaling.scaledHeight(52), title.implicitHeight + 2 * Scaling.scaledSize(8))

    Accessible.role: root.holdsSwitch ? Accessible.Grouping : Accessible.Button
    Accessible.name: root.title
    Accessible.focusable: !root.holdsSwitch
    Accessible.onPressAction: {
        if (!root.holdsSwitch)
            root.action()
    }
    activeFocusOnTab: !root.holdsSwitch
    Keys.onPressed: event => {
        if (event.key !== Qt.Key_Return && event.key !== Qt.Key_Enter && event.key !== Qt.Key_Space)
            return
        event.accepted = true
        if (!event.isAutoRepeat)
            root.action()
    }

    FocusRing {}

    Rectangle {
        anchors.fill: parent
        radius: 10
        color: Qt.rgba(1, 1, 1, 0.1)
        opacity: tap.pressed ? 0.6 : 1
    }

    Row {
        anchors.fill: parent
        anchors.leftMargin: Scaling.scaledSize(14)
        anchors.rightMargin: Scaling.scaledSize(14)
        spacing: Scaling.scaledSize(10)

        AssetImage {
            anchors.verticalCenter: parent.verticalCenter
            width: Scaling.scaledWidth(22)
            height: Scaling.scaledHeight(22)
            name: root.image
            tint: "white"
            opacity: 0.5
        }

        Text {
            id: title

            objectName: "settingTitle"
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - Scaling.scaledWidth(22) - parent.spacing
                   - (chevron.visible ? chevron.width + parent.spacing : 0)
                   - (root.trailingWidth > 0 ? root.trailingWidth + parent.spacing : 0)
            text: root.title
            font: TextStyles.captionRegular
            color: "white"
            wrapMode: Text.Wrap
        }

        AssetImage {
            id: chevron

            anchors.verticalCenter: parent.verticalCenter
            visible: root.showsChevron
            width: Scaling.scaledWidth(18)
            height: Scaling.scaledHeight(18)
            name: "backButtonIcon"
            tint: "white"
            rotation: 180
            // Still takes its place when hidden, so the titles line up.
            opacity: root.isShowNavImage ? 0.5 : 0
        }
    }

    TapHandler {
        id: tap
        enabled: !root.holdsSwitch
        onTapped: root.action()
    }
}
