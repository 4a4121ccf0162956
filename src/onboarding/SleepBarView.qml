pragma ComponentBehavior: Bound

import QtQuick
import Velmo

// One bar of the sleep result: a faint track with a gradient fill rising from the
// bottom, its percentage above the fill and its label below.
Column {
    id: root

    property string label: ""
    property real progress: 0
    property color topColor: ColorResource.appPurple
    property bool showPercent: false
    property real timeScale: 1
    // The label's width, its lines wrapped and the bar centred above them; 0 for one
    // line of its natural width.
    property real labelWidth: 0
    property real animatedProgress: 0
    readonly property string percentText: Math.floor(root.animatedProgress * 100 + 1e-9) + "%"

    spacing: Scaling.scaledSize(8)

    onProgressChanged: root.animatedProgress = root.progress

    Behavior on animatedProgress {
        NumberAnimation {
            duration: 1200 * root.timeScale
            easing.type: Easing.OutQuad
        }
    }

    Item {
        id: track

        anchors.horizontalCenter: root.labelWidth > 0 ? parent.horizontalCenter : undefined
        width: Scaling.scaledSize(100)
        height: Scaling.screenHeight < 812 ? Scaling.scaledSize(300) : Scaling.scaledSize(326)

        Rectangle {
            anchors.fill: parent
            radius: 18
            color: Qt.rgba(1, 1, 1, 0.001)
        }

        Rectangle {
            id: fill

            objectName: "barFill"
            anchors.bottom: parent.bottom
            width: parent.width
            height: root.animatedProgress * track.height
            radius: 18
            gradient: Gradient {
                GradientStop {
                    position: 0
                    color: root.topColor
                }
                GradientStop {
                    position: 1
                    color: ColorResource.linearBackground
                }
            }
        }

        Text {
            objectName: "barPercent"
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: fill.top
            anchors.bottomMargin: (Scaling.isPadDevice ? Scaling.scaledSize(80) : Scaling.scaledSize(50))
                                  - height
            text: root.percentText
            font: TextStyles.title
            color: "white"
            opacity: root.showPercent ? 1 : 0
            Behavior on opacity {
                NumberAnimation {
                    duration: 400 * root.timeScale
                    easing.type: Easing.InQuad
                }
            }
        }
    }

    Text {
        objectName: "barLabel"
        anchors.horizontalCenter: track.horizontalCenter
        width: root.labelWidth > 0 ? root.labelWidth : implicitWidth
        text: root.label
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        font: TextStyles.bodyRegular
        color: "white"
    }
}
