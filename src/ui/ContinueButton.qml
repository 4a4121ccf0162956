pragma ComponentBehavior: Bound

import QtQuick
import Velmo

// "Continue" along the bottom edge of a full-screen step, dimmed while it cannot
// be used.
CustomButtonStyle {
    id: root

    objectName: "continueButton"
    anchors.left: parent.left
    anchors.right: parent.right
    anchors.bottom: parent.bottom
    anchors.leftMargin: Scaling.scaledSize(16)
    anchors.rightMargin: Scaling.scaledSize(16)
    anchors.bottomMargin: Scaling.scaledSize(6)
    text: qsTr("Continue")
    opacity: enabled ? 1 : 0.5
}
