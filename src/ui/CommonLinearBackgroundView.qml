pragma ComponentBehavior: Bound

import QtQuick
import Velmo

// The animated night sky behind every screen: a black-to-indigo gradient under a
// breathing night picture, drifting clouds, twinkling stars and a mountain strip
// along the bottom. Place it first (or as `background`) and fill the screen.
// The animations start with each new instance and run while it exists.
Item {
    id: root

    // Start x of the clouds on a short phone (they drift to +10 from there).
    property real isSmallDeviceCloudOffser: -10
    // Accepted for the screens that pass them; the tablet clouds stay centred and
    // the mountains show on every screen, which the screens' layouts expect.
    property real iPadCloudOffset: -5
    property bool isShowMountainImage: false

    readonly property alias nightOpacity: sky.nightOpacity
    readonly property alias starOpacity: sky.starOpacity
    readonly property alias cloudOffset: sky.cloudOffset
    readonly property alias cloudOpacity: sky.cloudOpacity
    readonly property alias smallDeviceCloudOffset: sky.smallDeviceCloudOffset
    readonly property alias padCloudOffset: sky.padCloudOffset
    // Where the cloud layer is drawn now.
    readonly property real cloudX: clouds.x
    readonly property real cloudY: clouds.y

    clip: false

    QtObject {
        id: sky

        // Ease-in-out, as the platform's standard curve.
        readonly property var easing: [0.42, 0, 0.58, 1, 1, 1]

        property real nightOpacity: 0.4
        property real starOpacity: 0.2
        property real cloudOffset: -30
        property real cloudOpacity: 0.3
        property real smallDeviceCloudOffset: root.isSmallDeviceCloudOffser
        property real padCloudOffset: root.iPadCloudOffset
    }

    // 1. Base layer.
    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop {
                position: 0
                color: "black"
            }
            GradientStop {
                position: 1
                color: ColorResource.linearBackground
            }
        }
    }

    AssetImage {
        anchors.fill: parent
        name: "nightBackground"
        fillMode: Image.PreserveAspectCrop
        opacity: sky.nightOpacity
    }

    // 2. Clouds, hanging from the top edge.
    AssetImage {
        id: clouds

        // The cloud picture's own proportions.
        readonly property real aspect: 683 / 542
        readonly property real padHeight: Scaling.scaledHeight(533)
        readonly property real padWidth: Math.max(root.width, padHeight * aspect)

        name: "cloudBackground"
        opacity: sky.cloudOpacity
        width: Scaling.isPadDevice ? padWidth : Scaling.scaledWidth(683)
        height: Scaling.isPadDevice ? padWidth / aspect : Scaling.scaledHeight(542)
        x: (root.width - width) / 2 + (Scaling.isPadDevice ? 0 : Scaling.isShortPhone ? sky.smallDeviceCloudOffset
                                                                                  : sky.cloudOffset)
        y: -100 + (Scaling.isPadDevice ? (padHeight - height) / 2 : 0)
        fillMode: Image.PreserveAspectFit
    }

    // 3. Stars.
    AssetImage {
        anchors.top: parent.top
        anchors.topMargin: Scaling.scaledSize(75)
        anchors.horizontalCenter: parent.horizontalCenter
        width: Scaling.scaledWidth(352)
        height: Scaling.scaledHeight(47)
        name: "starBackgroundTop"
        opacity: sky.starOpacity
    }

    // 4. Mountains along the bottom.
    AssetImage {
        anchors.bottom: parent.bottom
        width: root.width
        height: Scaling.scaledHeight(76)
        name: "mountains"
        fillMode: Image.Stretch
        opacity: 0.5
    }

    SequentialAnimation {
        running: true
        loops: Animation.Infinite

        NumberAnimation {
            target: sky
            property: "nightOpacity"
            from: 0.4
            to: 1.0
            duration: 3000
            easing.type: Easing.BezierSpline
            easing.bezierCurve: sky.easing
        }
        NumberAnimation {
            target: sky
            property: "nightOpacity"
            from: 1.0
            to: 0.4
            duration: 3000
            easing.type: Easing.BezierSpline
            easing.bezierCurve: sky.easing
        }
    }

    // The stars begin two seconds after the sky.
    Timer {
        interval: 2000
        running: true
        onTriggered: starTwinkle.start()
    }

    SequentialAnimation {
        id: starTwinkle

        loops: Animation.Infinite

        NumberAnimation {
            target: sky
            property: "starOpacity"
            from: 0.2
            to: 1.0
            duration: 3000
            easing.type: Easing.BezierSpline
            easing.bezierCurve: sky.easing
        }
        NumberAnimation {
            target: sky
            property: "starOpacity"
            from: 1.0
            to: 0.2
            duration: 3000
            easing.type: Easing.BezierSpline
            easing.bezierCurve: sky.easing
        }
    }

    SequentialAnimation {
        running: true
        loops: Animation.Infinite

        ParallelAnimation {
            NumberAnimation {
                target: sky
                property: "cloudOffset"
                from: -30
                to: 30
                duration: 5000
                easing.type: Easing.BezierSpline
                easing.bezierCurve: sky.easing
            }
            NumberAnimation {
                target: sky
                property: "smallDeviceCloudOffset"
                from: root.isSmallDeviceCloudOffser
                to: 10
                duration: 5000
                easing.type: Easing.BezierSpline
                easing.bezierCurve: sky.easing
            }
            NumberAnimation {
                target: sky
                property: "padCloudOffset"
                from: root.iPadCloudOffset
                to: 5
                duration: 5000
                easing.type: Easing.BezierSpline
                easing.bezierCurve: sky.easing
            }
        }
        ParallelAnimation {
            NumberAnimation {
                target: sky
                property: "cloudOffset"
                from: 30
                to: -30
                duration: 5000
                easing.type: Easing.BezierSpline
                easing.bezierCurve: sky.easing
            }
            NumberAnimation {
                target: sky
                property: "smallDeviceCloudOffset"
                from: 10
                to: root.isSmallDeviceCloudOffser
                duration: 5000
                easing.type: Easing.BezierSpline
                easing.bezierCurve: sky.easing
            }
            NumberAnimation {
                target: sky
                property: "padCloudOffset"
                from: 5
                to: root.iPadCloudOffset
                duration: 5000
                easing.type: Easing.BezierSpline
                easing.bezierCurve: sky.easing
            }
        }
    }

    SequentialAnimation {
        running: true
        loops: Animation.Infinite

        NumberAnimation {
            target: sky
            property: "cloudOpacity"
            from: 0.3
            to: 0.7
            duration: 6000
            easing.type: Easing.BezierSpline
            easing.bezierCurve: sky.easing
        }
        NumberAnimation {
            target: sky
            property: "cloudOpacity"
            from: 0.7
            to: 0.3
            duration: 6000
            easing.type: Easing.BezierSpline
            easing.bezierCurve: sky.easing
        }
    }
}
