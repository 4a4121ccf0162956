pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Velmo

// A labelled switch across the full width: the label, a spacer and the switch.
// Only the switch takes taps; a tap flips `checked` and emits toggled(), so the
// owner writes its state back:
//     CustomToggleStyle { text: "Daily reminder"; checked: model.on; onToggled: model.on = checked }
Item {
    id: root

    property string text
    property alias checked: toggle.checked
    // What a screen reader calls the switch: its label, or the row's title when
    // the row around it carries the label.
    property string accessibleName: root.text

    signal toggled

    // Without a label (a row around it carries one) only as wide as the switch.
    implicitWidth: root.text !== "" && root.parent ? root.parent.width : row.implicitWidth
    implicitHeight: row.implicitHeight
    Layout.fillWidth: true

    RowLayout {
        id: row

        anchors.fill: parent

        Text {
            Layout.fillWidth: true
            text: root.text
            font: TextStyles.body
            color: "white"
            // Onto more lines with a larger desktop text.
            wrapMode: Text.Wrap
        }

        T.AbstractButton {
            id: toggle

            readonly property var easing: [0.42, 0, 0.58, 1, 1, 1]

            checkable: true
            // A switch, named by its label.
            Accessible.role: Accessible.CheckBox
            Accessible.name: root.accessibleName
            implicitWidth: Scaling.scaledSize(44)
            implicitHeight: Scaling.scaledSize(24)
            onToggled: root.toggled()

            FocusRing {}

            background: Rectangle {
                radius: height / 2
                color: toggle.checked ? ColorResource.appPurple
                                      : Qt.rgba(ColorResource.appF1F5F9.r, ColorResource.appF1F5F9.g,
                                                ColorResource.appF1F5F9.b, 0.5)

                Behavior on color {
                    ColorAnimation {
                        duration: 300
                        easing.type: Easing.BezierSpline
                        easing.bezierCurve: toggle.easing
                    }
                }

                Rectangle {
                    anchors.centerIn: parent
                    anchors.horizontalCenterOffset: toggle.checked ? 9 : -10
                    width: Scaling.scaledSize(18)
                    height: width
                    radius: width / 2
                    color: "white"

                    Behavior on anchors.horizontalCenterOffset {
                        NumberAnimation {
                            duration: 300
                            easing.type: Easing.BezierSpline
                            easing.bezierCurve: toggle.easing
                        }
                    }
                }
            }
        }
    }
}
