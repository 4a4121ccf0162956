pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Velmo

// The primary button: a label in Lexend Medium on an accent capsule across the
// full width. While pressed the label dims to half opacity; the capsule stays.
//     CustomButtonStyle { text: "Continue"; onClicked: root.continueAction() }
T.Button {
    id: root

    implicitWidth: root.parent ? root.parent.width : root.implicitContentWidth
    implicitHeight: Scaling.scaledSize(60)
    // Named by its label even before a reader asks (controls publish theirs late).
    Accessible.role: Accessible.Button
    Accessible.name: root.text
    Layout.fillWidth: true
    padding: 0
    horizontalPadding: Scaling.scaledSize(16)

    contentItem: Text {
        text: root.text
        font: TextStyles.button
        color: "white"
        opacity: root.down ? 0.5 : 1
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }

    background: Rectangle {
        radius: height / 2
        color: ColorResource.appPurple
    }

    FocusRing {}
}
