pragma ComponentBehavior: Bound

import QtQuick
import Velmo

// The home screen's streak card: the day count with a soft purple halo and the
// flame picture; a tap opens the streak sheet.
Item {
    id: root

    required property int totalDayStreak

    signal tapped

    // A button for the keyboard and screen readers: it opens the streak sheet.
    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: qsTr("Streak: %1 days").arg(root.totalDayStreak)
    Accessible.focusable: true
    Accessible.onPressAction: root.tapped()
    Keys.onPressed: event => {
        if (event.key !== Qt.Key_Return && event.key !== Qt.Key_Enter && event.key !== Qt.Key_Space)
            return
        event.accepted = true
        if (!event.isAutoRepeat)
            root.tapped()
    }

    implicitWidth: parent ? parent.width : Scaling.scaledWidth(375)
    // Taller when a larger desktop text needs it.
    implicitHeight: Math.max(Scaling.scaledHeight(95), lines.implicitHeight + 2 * Scaling.scaledSize(12))

    Rectangle {
        anchors.fill: parent
        anchors.leftMargin: Scaling.scaledSize(16)
        anchors.rightMargin: Scaling.scaledSize(16)
        radius: 10
        color: Qt.rgba(1, 1, 1, 0.1)
        border.width: 1
        border.color: ColorResource.appPurple

        Row {
            anchors.fill: parent
            anchors.leftMargin: Scaling.scaledSize(16)
            anchors.rightMargin: Scaling.scaledSize(16)

            Column {
                id: lines
                width: parent.width - flame.width
                anchors.verticalCenter: parent.verticalCenter
                spacing: Scaling.scaledSize(4)

                OutlinedText {
                    text: qsTr("%n day streak", "", root.totalDayStreak)
                    font: TextStyles.title
                    // A count too wide for the card beside the flame shrinks to fit.
                    maximumWidth: lines.width
                    strokeColor: ColorResource.appPurple
                    strokeWidth: 1
                    fillColor: "white"
                }
                OutlinedText {
                    text: qsTr("Keep it up! ")
                    font: TextStyles.body
                    maximumWidth: lines.width
                    strokeColor: ColorResource.appPurple
                    strokeWidth: 1
                    fillColor: "white"
                }
            }

            AssetImage {
                id: flame
                anchors.verticalCenter: parent.verticalCenter
                width: Scaling.scaledWidth(100)
                height: Scaling.scaledHeight(100)
                name: "streackHomeIcon"
            }
        }
    }

    TapHandler {
        onTapped: root.tapped()
    }

    FocusRing {}
}
