pragma ComponentBehavior: Bound

import QtQuick
import Velmo

// One step of the personalising run: its title over a track that is empty while
// pending, sweeps while active and is full once done.
Column {
    id: root

    // The states of a step (`StepState`).
    enum StepState {
        Pending,
        Active,
        Done
    }

    property string title: ""
    property int stepState: StepRowView.Pending
    property real timeScale: 1

    // A larger desktop text wraps the title and the row grows with it.
    height: TextStyles.textScale > 1 ? Math.max(Scaling.scaledSize(35), implicitHeight) : Scaling.scaledSize(35)
    spacing: Scaling.scaledSize(8)

    Text {
        width: root.width
        text: root.title
        wrapMode: Text.WordWrap
        font: TextStyles.body
        color: "white"
    }

    Item {
        width: root.width
        height: Scaling.scaledSize(8)

        Rectangle {
            anchors.fill: parent
            radius: height / 2
            color: Qt.rgba(1, 1, 1, 0.15)
        }
        IndeterminateLinearBar {
            anchors.fill: parent
            visible: root.stepState === StepRowView.Active
            isActive: root.stepState === StepRowView.Active
            timeScale: root.timeScale
        }
        Rectangle {
            anchors.fill: parent
            radius: height / 2
            visible: root.stepState === StepRowView.Done
            color: ColorResource.appPurple
        }
    }
}
