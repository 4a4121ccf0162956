pragma ComponentBehavior: Bound

import QtQuick
import Velmo

// The animated night sky behind every screen: a base colour under a breathing
// night picture, clouds, twinkling stars and a mountain strip along the bottom.
// The defaults are the screens' sky: a black-to-indigo gradient, a star band near
// the top and clouds that sway under the stars. The player sets a calmer sky of its
// own: the indigo alone, a field of stars, clouds drifting across in front of the
// mountains, and its artwork in `artworkLayer`.
// Place it first (or as `background`) and fill the screen. The motion starts with
// each new instance and runs while the sky is shown (see `moving`).
Item {
    id: root

    enum CloudMotion {
        // Hanging from the top edge, swaying a little and breathing.
        Sway,
        // Crossing the whole sky right to left in front of the mountains, then again.
        Drift
    }

    // Start x of the swaying clouds on a short phone (they drift to +10 from there).
    property real isSmallDeviceCloudOffser: -10
    // Accepted for the screens that pass them; the tablet clouds stay centred and
    // the mountains show on every screen, which the screens' layouts expect.
    property real iPadCloudOffset: -5
    property bool isShowMountainImage: false

    // Black at the top fading into the indigo, or the indigo alone.
    property bool baseGradient: true
    // One way of the night picture's breath and of the stars' twinkle.
    property int breathDuration: 3000
    property string starSource: "starBackgroundTop"
    property real starTopMargin: Scaling.scaledSize(75)
    property real starWidth: Scaling.scaledWidth(352)
    property real starHeight: Scaling.scaledHeight(47)
    property int starFillMode: Image.PreserveAspectFit
    property string cloudSource: "cloudBackground"
    property int cloudMotion: NightSky.CloudMotion.Sway
    property real mountainWidth: root.width
    property real mountainHeight: Scaling.scaledHeight(76)
    property real mountainOpacity: 0.5
    // Drawn over the stars and under the mountains (and drifting clouds).
    property alias artworkLayer: artworkLayer.data

    readonly property alias nightOpacity: sky.nightOpacity
    readonly property alias starOpacity: sky.starOpacity
    readonly property alias cloudOffset: sky.cloudOffset
    readonly property alias cloudOpacity: sky.cloudOpacity
    readonly property alias smallDeviceCloudOffset: sky.smallDeviceCloudOffset
    readonly property alias padCloudOffset: sky.padCloudOffset
    readonly property alias cloudPhase: sky.cloudPhase
    readonly property alias xOffset: sky.xOffset
    // Where the cloud layer is drawn now.
    readonly property real cloudX: clouds.x
    readonly property real cloudY: clouds.y

    clip: false

    QtObject {
        id: sky

        // Ease-in-out, as the platform's standard curve.
        readonly property var easing: [0.42, 0, 0.58, 1, 1, 1]
        readonly property bool drifts: root.cloudMotion === NightSky.CloudMotion.Drift

        property real nightOpacity: 0.4
        property real starOpacity: 0.2
        property real cloudOffset: -30
        property real cloudOpacity: 0.3
        property real smallDeviceCloudOffset: root.isSmallDeviceCloudOffser
        property real padCloudOffset: root.iPadCloudOffset
        // The drifting clouds' journey, 0 to 1: xOffset follows it at any screen width.
        property real cloudPhase: 0
        readonly property real xOffset: 425 * Scaling.screenWidth / 375 * (1 - 2 * sky.cloudPhase)
    }

    // 1. Base layer.
    Rectangle {
        anchors.fill: parent
        color: ColorResource.linearBackground
        gradient: root.baseGradient ? fade : null

        Gradient {
            id: fade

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

    // 2. Clouds.
    AssetImage {
        id: clouds

        // The swaying cloud picture's own proportions.
        readonly property real aspect: 683 / 542
        readonly property real padHeight: Scaling.scaledHeight(533)
        readonly property real padWidth: Math.max(root.width, padHeight * aspect)

        objectName: "clouds"
        // Drifting clouds pass in front of the mountains.
        z: sky.drifts ? 1 : 0
        name: root.cloudSource
        opacity: sky.drifts ? 0.8 : sky.cloudOpacity
        // Never narrower than the window: a wide one has clouds from edge to edge.
        readonly property real phoneWidth: Math.max(root.width, Scaling.scaledWidth(683))

        width: sky.drifts ? root.width : Scaling.isPadDevice ? padWidth : phoneWidth
        height: sky.drifts ? Scaling.scaledHeight(533)
                           : Scaling.isPadDevice ? padWidth / aspect : phoneWidth / aspect
        x: sky.drifts ? sky.xOffset
                      : (root.width - width) / 2 + (Scaling.isPadDevice ? 0
                                                    : Scaling.isShortPhone ? sky.smallDeviceCloudOffset
                                                                           : sky.cloudOffset)
        y: sky.drifts ? (root.height - height) / 2 - 100
                      : -100 + (Scaling.isPadDevice ? (padHeight - height) / 2 : 0)
        fillMode: sky.drifts ? Image.Stretch : Image.PreserveAspectFit
    }

    // 3. Stars.
    AssetImage {
        anchors.top: parent.top
        anchors.topMargin: root.starTopMargin
        anchors.horizontalCenter: parent.horizontalCenter
        width: root.starWidth
        height: root.starHeight
        name: root.starSource
        fillMode: root.starFillMode
        // A cropped picture stays inside its frame.
        clip: root.starFillMode === Image.PreserveAspectCrop
        opacity: sky.starOpacity
    }

    Item {
        id: artworkLayer

        anchors.fill: parent
    }

    // 4. Mountains along the bottom.
    AssetImage {
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        width: root.mountainWidth
        height: root.mountainHeight
        name: "mountains"
        fillMode: Image.Stretch
        opacity: root.mountainOpacity
    }

    // The motion: a few steps a second from the shared ambient clock, only while
    // this sky shows in a shown window and the listener did not ask for less
    // motion. Stopped, the sky stands where it was.
    readonly property bool moving: root.visible && !Motion.reduced && root.Window.window !== null
                                   && root.Window.visibility !== Window.Hidden
                                   && root.Window.visibility !== Window.Minimized
    property bool countedMoving: false

    function countMoving() {
        if (root.moving === root.countedMoving)
            return
        Motion.movingSkies += root.moving ? 1 : -1
        root.countedMoving = root.moving
    }

    onMovingChanged: root.countMoving()
    Component.onCompleted: root.countMoving()
    Component.onDestruction: {
        if (root.countedMoving)
            Motion.movingSkies -= 1
    }

    Connections {
        target: Motion
        enabled: root.moving

        function onTimeChanged() {
            motion.elapsed += Motion.stepInterval
            motion.apply()
        }
    }

    QtObject {
        id: motion

        // Milliseconds this sky has moved.
        property real elapsed: 0

        // The platform's ease-in-out curve (cubic Bezier 0.42, 0, 0.58, 1) at x in [0, 1].
        function ease(x: real): real {
            let low = 0
            let high = 1
            let u = x
            for (let i = 0; i < 16; ++i) {
                const bx = 3 * (1 - u) * (1 - u) * u * 0.42 + 3 * (1 - u) * u * u * 0.58 + u * u * u
                if (bx < x)
                    low = u
                else
                    high = u
                u = (low + high) / 2
            }
            return 3 * (1 - u) * u * u + u * u * u
        }

        // From `from` to `to` in `half` ms, eased, then back, again and again.
        function pingPong(t: real, half: real, from: real, to: real): real {
            const p = (t % (2 * half)) / half
            return p < 1 ? from + (to - from) * motion.ease(p) : to + (from - to) * motion.ease(p - 1)
        }

        function apply() {
            const t = motion.elapsed
            sky.nightOpacity = motion.pingPong(t, root.breathDuration, 0.4, 1.0)
            // The stars begin two seconds after the sky.
            if (t >= 2000)
                sky.starOpacity = motion.pingPong(t - 2000, root.breathDuration, 0.2, 1.0)
            if (sky.drifts) {
                // Enter at the right edge and leave at the left, then start over.
                sky.cloudPhase = (t % 40000) / 40000
            } else {
                sky.cloudOffset = motion.pingPong(t, 5000, -30, 30)
                sky.smallDeviceCloudOffset = motion.pingPong(t, 5000, root.isSmallDeviceCloudOffser, 10)
                sky.padCloudOffset = motion.pingPong(t, 5000, root.iPadCloudOffset, 5)
                sky.cloudOpacity = motion.pingPong(t, 6000, 0.3, 0.7)
            }
        }
    }
}
