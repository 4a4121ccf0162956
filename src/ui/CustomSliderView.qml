pragma ComponentBehavior: Bound

import QtQuick
import Velmo

// The seek slider: a track, the progress up to the value, and a ringed thumb.
// Its value is bound by the owner and written back through that binding on
// interaction (the owner's binding stays in force), followed by drag(); end()
// marks the end of a gesture:
//     CustomSliderView { value: player.progress; rangeUpper: Math.max(player.duration, 1)
//                        thumbSize: 10; onDrag: player.progress = value; onEnd: player.seek(value) }
// Dragging the thumb (after 10 points) writes the value on every move; a tap or
// a drag anywhere else writes the value where it ends. A span below 1 counts as 1.
Item {
    id: root

    property real value: 0
    property real rangeLower: 0
    property real rangeUpper: 1
    property real thumbSize: 10

    signal drag
    signal end

    readonly property real progressWidth: SliderGeometry.progressWidth(root.value, root.rangeLower,
                                                                       root.rangeUpper, root.width)
    readonly property real thumbX: SliderGeometry.thumbOffset(root.value, root.rangeLower, root.rangeUpper,
                                                              root.width, root.thumbSize)
    readonly property bool thumbDragging: input.thumbDragging

    // The keyboard moves the value through the owner's keys (Left and Right); the
    // slider only shows that it has the focus.
    activeFocusOnTab: root.enabled
    Accessible.role: Accessible.Slider
    Accessible.focusable: true

    implicitWidth: root.parent ? root.parent.width : 0
    implicitHeight: SliderGeometry.height(root.thumbSize)

    function valueAt(x: real): real {
        return SliderGeometry.valueAt(x, root.width, root.rangeLower, root.rangeUpper)
    }

    Rectangle {
        id: track

        anchors.verticalCenter: parent.verticalCenter
        width: root.width
        height: Scaling.scaledSize(4)
        radius: Math.min(21, height / 2)
        color: ColorResource.app47557E
    }

    Rectangle {
        anchors.verticalCenter: parent.verticalCenter
        width: root.progressWidth
        height: 4
        radius: Math.min(10, height / 2)
        color: ColorResource.appE6E7F2
    }

    Rectangle {
        id: thumb

        anchors.verticalCenter: parent.verticalCenter
        x: root.thumbX
        width: root.thumbSize
        height: root.thumbSize
        radius: width / 2
        color: ColorResource.appPurple

        // The ring straddles the circle's edge, as a stroke does.
        Rectangle {
            anchors.centerIn: parent
            width: parent.width + 4
            height: width
            radius: width / 2
            color: "transparent"
            border.width: 4
            border.color: Qt.rgba(ColorResource.appPurple.r, ColorResource.appPurple.g,
                                  ColorResource.appPurple.b, 0.35)
        }
    }

    FocusRing {}

    MouseArea {
        id: input

        // The minimum travel before the thumb follows the finger.
        readonly property real thumbDragDistance: 10
        // A finger-sized grip around a small thumb.
        readonly property real thumbGrip: Math.max(root.thumbSize, 30)

        property bool pressedOnThumb: false
        property bool thumbDragging: false
        property point pressPoint

        // The slider is thin; the strip that takes touches is finger-high.
        anchors.fill: parent
        anchors.topMargin: -Math.max(0, (44 - root.height) / 2)
        anchors.bottomMargin: anchors.topMargin
        preventStealing: true

        onPressed: mouse => {
            input.pressPoint = Qt.point(mouse.x, mouse.y)
            const thumbCentre = root.thumbX + root.thumbSize / 2
            input.pressedOnThumb = Math.abs(mouse.x - thumbCentre) <= input.thumbGrip / 2
            input.thumbDragging = false
        }
        onPositionChanged: mouse => {
            if (input.pressedOnThumb && !input.thumbDragging) {
                const travel = Math.hypot(mouse.x - input.pressPoint.x, mouse.y - input.pressPoint.y)
                input.thumbDragging = travel >= input.thumbDragDistance
            }
            if (input.thumbDragging) {
                SliderGeometry.writeValue(root, root.valueAt(mouse.x))
                root.drag()
            }
        }
        onReleased: mouse => {
            if (input.thumbDragging) {
                input.thumbDragging = false
                root.end()
                return
            }
            SliderGeometry.writeValue(root, root.valueAt(mouse.x))
            root.drag()
            root.end()
        }
        onCanceled: {
            if (input.thumbDragging) {
                input.thumbDragging = false
                root.end()
            }
        }
    }
}
