pragma ComponentBehavior: Bound

import QtQuick
import Velmo

// The tab bar: five labelled icons on the night-blue bar with mountains, the
// selected one at full opacity.
Item {
    id: root

    // The tab shown, by index into `tabs` (home, stories, music, meditation, settings).
    property int selectedTab: 0
    readonly property var tabs: [
        { title: QT_TR_NOOP("Home"), icon: "homeIcon" },
        { title: QT_TR_NOOP("Stories"), icon: "storiesIcon" },
        { title: QT_TR_NOOP("Music"), icon: "musicIcon" },
        { title: QT_TR_NOOP("Meditation"), icon: "meditationIcon" },
        { title: QT_TR_NOOP("Settings"), icon: "settingIcon" }
    ]

    signal tabAction(int tab)

    implicitHeight: row.implicitHeight + Scaling.scaledSize(10) + (Scaling.isShortPhone ? 10 : Scaling.scaledSize(20))

    FontMetrics {
        id: labelMetrics
        font: TextStyles.captionRegular
    }

    // Rounded top corners, square bottom ones.
    Rectangle {
        id: bar
        anchors.fill: parent
        anchors.bottomMargin: -radius
        radius: 10
        color: ColorResource.linearBackground
        clip: true

        AssetImage {
            anchors.fill: parent
            anchors.bottomMargin: bar.radius
            Accessible.ignored: true
            name: "mountains"
            opacity: 0.5
            fillMode: Image.PreserveAspectCrop
        }
    }

    // Five equal cells across the bar: a 39-point label frame cannot hold
    // "Meditation" at this size, so the cells share the width instead and a long
    // title shrinks a little rather than running into its neighbour. On a wide
    // window the cells keep to a column's width in the middle of the bar.
    Row {
        id: row
        anchors.horizontalCenter: parent.horizontalCenter
        width: Scaling.columnWidth(root.width) - 2 * Scaling.scaledSize(16)
        anchors.top: parent.top
        anchors.topMargin: Scaling.scaledSize(10)

        Repeater {
            id: cells

            model: root.tabs

            Item {
                id: button

                required property var modelData
                required property int index

                objectName: "tab:" + modelData.title
                width: row.width / root.tabs.length
                // Taller by what a larger desktop text adds to the label.
                height: Scaling.scaledHeight(47) + labelMetrics.height * (1 - 1 / TextStyles.textScale)
                // 60 % for the others: at 50 % the labels fall below 4.5:1 over the
                // lightest of the mountains.
                opacity: root.selectedTab === index ? 1 : 0.6
                activeFocusOnTab: true
                Accessible.role: Accessible.PageTab
                Accessible.name: button.modelData.title
                Accessible.selectable: true
                Accessible.selected: root.selectedTab === button.index
                Accessible.focusable: true
                Accessible.onPressAction: root.tabAction(button.index)
                // Tab reaches the bar; the arrows move along it, Return or Space opens.
                Keys.onPressed: event => {
                    if (event.key === Qt.Key_Left || event.key === Qt.Key_Right) {
                        const next = cells.itemAt((button.index + (event.key === Qt.Key_Left ? -1 : 1)
                                                   + root.tabs.length) % root.tabs.length)
                        next.forceActiveFocus(Qt.TabFocusReason)
                        event.accepted = true
                    } else if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter
                               || event.key === Qt.Key_Space) {
                        event.accepted = true
                        if (!event.isAutoRepeat)
                            root.tabAction(button.index)
                    }
                }

                FocusRing {}

                Column {
                    anchors.centerIn: parent
                    spacing: Scaling.scaledSize(8)

                    AssetImage {
                        objectName: "tabIcon"
                        Accessible.ignored: true
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: Scaling.scaledWidth(24)
                        height: Scaling.scaledHeight(24)
                        name: button.modelData.icon
                        tint: "white"
                    }
                    Text {
                        // Larger text shrinks to fit its cell; a gap keeps the
                        // shrunk labels from running together.
                        width: button.width - Scaling.scaledSize(8) * (TextStyles.textScale - 1)
                        anchors.horizontalCenter: parent.horizontalCenter
                        horizontalAlignment: Text.AlignHCenter
                        fontSizeMode: Text.HorizontalFit
                        minimumPixelSize: 9
                        text: qsTr(button.modelData.title)
                        font: TextStyles.captionRegular
                        color: "white"
                    }
                }

                TapHandler {
                    onTapped: {
                        Haptics.impactOccurred("medium")
                        root.tabAction(button.index)
                    }
                }
            }
        }
    }
}
