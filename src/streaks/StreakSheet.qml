import QtQuick
import Velmo

// The streak sheet as the home screen presents it: a panel of fixed height that
// slides up from the bottom over the night-sky gradient and a faint cloud layer.
// The close button, a swipe down or a tap above the panel hide it.
//     StreakSheet { anchors.fill: parent; imageManager: imageManager; shown: root.isShowSreakDetailView }
Item {
    id: root

    property ImageManager imageManager
    property StreakTracker streakTracker: App.streakTracker
    property ShareSheet shareSheet: App.shareSheet
    property bool shown: false
    // How far the panel follows a finger pulling it down.
    property real dragOffset: 0

    readonly property alias sheetView: sheetView

    // Set while the panel slides away, so that it stays visible until it is gone.
    property bool closing: false

    function open() { root.shown = true }
    function close() {
        root.closing = root.shown
        root.shown = false
    }

    implicitWidth: Scaling.screenWidth
    implicitHeight: Scaling.screenHeight
    // A hidden sheet that moves because its parent was resized stays hidden.
    visible: root.shown || (root.closing && slide.running)

    // A tap above the panel dismisses it, as a platform sheet does.
    MouseArea {
        anchors.fill: parent
        enabled: root.shown
        onClicked: mouse => {
            if (mouse.y < panel.y)
                root.close()
        }
    }

    Item {
        id: panel

        objectName: "sheetPanel"
        width: parent.width
        height: Scaling.scaledHeight(402)
        y: root.shown ? root.height - panel.height + root.dragOffset : root.height
        clip: true

        Behavior on y {
            enabled: !drag.active
            NumberAnimation {
                id: slide
                duration: 250
                easing.type: Easing.OutCubic
                onRunningChanged: {
                    if (!running)
                        root.closing = false
                }
            }
        }

        Rectangle {
            anchors.fill: parent
            gradient: Gradient {
                GradientStop { position: 0; color: "black" }
                GradientStop { position: 1; color: ColorResource.linearBackground }
            }
        }

        AssetImage {
            width: parent.width
            height: Scaling.scaledHeight(317)
            y: -Scaling.scaledSize(180)
            name: "cloudBackground"
            fillMode: Image.Stretch
            opacity: 0.5
        }

        StreakBottomSheetView {
            id: sheetView

            anchors.fill: parent
            imageManager: root.imageManager
            streakTracker: root.streakTracker
            shareSheet: root.shareSheet
            onBackButtonAction: root.close()
        }

        DragHandler {
            id: drag

            target: null
            xAxis.enabled: false
            onTranslationChanged: root.dragOffset = Math.max(0, drag.translation.y)
            onActiveChanged: {
                if (drag.active)
                    return
                if (root.dragOffset > panel.height / 4)
                    root.close()
                root.dragOffset = 0
            }
        }
    }
}
