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
            model: root.tabs

            Item {
                id: button

                required property var modelData
                required property int index

                objectName: "tab:" + modelData.title
                width: row.width / root.tabs.length
                height: Scaling.scaledHeight(47)
                opacity: root.selectedTab === index ? 1 : 0.5

                Column {
                    anchors.centerIn: parent
                    spacing: Scaling.scaledSize(8)

                    AssetImage {
                        objectName: "tabIcon"
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: Scaling.scaledWidth(24)
                        height: Scaling.scaledHeight(24)
                        name: button.modelData.icon
                        tint: "white"
                    }
                    Text {
                        width: button.width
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
