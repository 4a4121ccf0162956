pragma ComponentBehavior: Bound

import QtQuick
import Velmo

// A row of full-width pages, one on screen at a time. It follows a swipe or a mouse
// drag, the wheel (either direction, one page per notch) and the arrow keys, and
// slides to `selectedIndex` whenever that changes.
//     PagingTabView { tabCount: 4; content: Component { MyPage { required property int index } } }
FocusScope {
    id: root

    property int selectedIndex: 0
    property int tabCount: 0
    property real spacing: 0
    // Builds page `index` (given as a required property).
    property Component content
    signal nextButtonAction()

    // How much of the bottom the page dots and the next button cover, so that the
    // pages keep what they say above them.
    readonly property real controlsHeight: controls.height + controls.anchors.bottomMargin

    // How far a drag must go, as a share of the width, to turn the page.
    readonly property real turnShare: 0.2
    property real _dragOffset: 0
    property real _wheelDelta: 0

    function show(index) {
        root.selectedIndex = Math.max(0, Math.min(root.tabCount - 1, index));
    }

    clip: true
    focus: true
    activeFocusOnTab: true

    Keys.onLeftPressed: root.show(root.selectedIndex - 1)
    Keys.onRightPressed: root.show(root.selectedIndex + 1)
    // The arrows turn the pages; a reader says which one shows.
    Accessible.role: Accessible.PageTabList
    Accessible.name: qsTr("Page %1 of %2").arg(root.selectedIndex + 1).arg(root.tabCount)

    Row {
        id: strip

        objectName: "pageStrip"
        height: root.height
        spacing: root.spacing
        x: -root.selectedIndex * (root.width + root.spacing) + root._dragOffset

        Behavior on x {
            enabled: !drag.active
            NumberAnimation {
                duration: 300
                easing.type: Easing.InOutQuad
            }
        }

        Repeater {
            model: root.tabCount
            delegate: root.content
        }
    }

    DragHandler {
        id: drag

        target: null
        xAxis.enabled: true
        yAxis.enabled: false
        onActiveChanged: {
            if (active)
                return;
            const moved = root._dragOffset;
            const fast = Math.abs(centroid.velocity.x) > 800;
            let index = root.selectedIndex;
            if (moved < -root.width * root.turnShare || (fast && centroid.velocity.x < 0 && moved < 0))
                index += 1;
            else if (moved > root.width * root.turnShare || (fast && centroid.velocity.x > 0 && moved > 0))
                index -= 1;
            root._dragOffset = 0;
            root.show(index);
        }
        onTranslationChanged: {
            if (!active)
                return;
            // Past the first and the last page the row resists.
            const atEdge = (translation.x > 0 && root.selectedIndex === 0)
                || (translation.x < 0 && root.selectedIndex === root.tabCount - 1);
            root._dragOffset = atEdge ? translation.x / 3 : translation.x;
        }
    }

    // A notch (or a touchpad's equivalent) turns one page; the pause after a turn
    // keeps one long touchpad swipe from running through all pages.
    WheelHandler {
        target: null
        onWheel: event => {
            if (wheelPause.running)
                return;
            const delta = Math.abs(event.angleDelta.x) > Math.abs(event.angleDelta.y) ? event.angleDelta.x
                                                                                       : event.angleDelta.y;
            root._wheelDelta += delta;
            if (Math.abs(root._wheelDelta) >= 120) {
                root.show(root.selectedIndex + (root._wheelDelta < 0 ? 1 : -1));
                root._wheelDelta = 0;
                wheelPause.restart();
            }
        }
    }

    // The page dots and the next button, over the bottom of the pages.
    Column {
        id: controls

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.leftMargin: Scaling.scaledSize(16)
        anchors.rightMargin: Scaling.scaledSize(16)
        anchors.bottomMargin: Scaling.scaledSize(6)
        spacing: Scaling.scaledSize(22)

        Row {
            objectName: "pageDots"
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: Scaling.scaledSize(8)

            Repeater {
                model: root.tabCount
                delegate: Rectangle {
                    required property int index
                    width: index === root.selectedIndex ? Scaling.scaledSize(24) : Scaling.scaledSize(9)
                    height: Scaling.scaledSize(9)
                    radius: height / 2
                    color: "white"
                    Behavior on width {
                        NumberAnimation {
                            duration: 300
                            easing.type: Easing.InOutQuad
                        }
                    }
                }
            }
        }

        CustomButtonStyle {
            objectName: "nextButton"
            width: parent.width
            height: Scaling.scaledHeight(60)
            text: root.selectedIndex === 0 ? qsTr("Get Started") : qsTr("Continue")
            onClicked: {
                Haptics.impactOccurred("medium");
                root.nextButtonAction();
            }
        }
    }

    Timer {
        id: wheelPause
        interval: 350
        onTriggered: root._wheelDelta = 0
    }
}
