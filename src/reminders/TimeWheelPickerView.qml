pragma ComponentBehavior: Bound

import QtQuick
import Velmo

// The bedtime wheel: hours and minutes (and the day period on a 12-hour clock)
// as spinning columns on a dark card. Drag or flick a column, turn the mouse
// wheel over it, or use the arrow keys (left and right move between columns).
// Every change writes `selectedTime` at once.
Item {
    id: root

    property date selectedTime: new Date()
    // Design height; the card is scaledHeight(designHeight) high.
    property real designHeight: 343
    // A fixed locale and zone for the columns; empty: the device's.
    property alias localeId: wheel.localeId
    property alias timeZoneId: wheel.timeZoneId
    readonly property alias twelveHour: wheel.twelveHour
    readonly property alias hourColumn: hours
    readonly property alias minuteColumn: minutes
    readonly property alias periodColumn: period

    // Columns that are being filled or set from selectedTime write nothing back.
    property bool syncing: true

    implicitWidth: parent ? parent.width : Scaling.scaledWidth(343)
    implicitHeight: Scaling.scaledHeight(root.designHeight)

    Accessible.name: qsTr("select Time")

    TimeWheel {
        id: wheel
    }

    function showTime() {
        const wasSyncing = root.syncing
        root.syncing = true
        hours.currentIndex = wheel.hourIndex(root.selectedTime)
        minutes.currentIndex = wheel.minuteIndex(root.selectedTime)
        if (wheel.twelveHour)
            period.currentIndex = wheel.periodIndex(root.selectedTime)
        root.syncing = wasSyncing
    }

    function resync() {
        root.syncing = true
        root.showTime()
        root.syncing = false
    }

    // The listener turned a column. A host that binds selectedTime writes its own
    // value here, which keeps its binding; without one the picker keeps the time.
    signal picked(date time)

    function takeTime() {
        if (root.syncing)
            return
        const time = wheel.timeFor(root.selectedTime, hours.currentIndex, minutes.currentIndex,
                                   wheel.twelveHour ? period.currentIndex : 0)
        if (time.getTime() === root.selectedTime.getTime())
            return
        root.picked(time)
        if (time.getTime() !== root.selectedTime.getTime())
            root.selectedTime = time
    }

    onSelectedTimeChanged: showTime()
    Component.onCompleted: resync()

    // Other columns: they refill first, then show the time again.
    Connections {
        target: wheel
        function onCalendarChanged() {
            root.syncing = true
            resyncLater.start()
        }
    }

    Timer {
        id: resyncLater
        interval: 0
        onTriggered: root.resync()
    }

    Rectangle {
        anchors.fill: parent
        radius: 10
        color: ColorResource.notificationBackground
    }

    // The band of the chosen row.
    Rectangle {
        anchors.verticalCenter: parent.verticalCenter
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: Scaling.scaledSize(8)
        height: hours.height / hours.visibleItemCount
        radius: 8
        color: Qt.rgba(1, 1, 1, 0.08)
    }

    Row {
        id: columns

        anchors.centerIn: parent
        height: parent.height - Scaling.scaledSize(8)
        spacing: Scaling.scaledSize(4)

        TimeWheelColumn {
            id: hours
            Accessible.name: qsTr("Hour")
            height: columns.height
            visibleItemCount: root.designHeight >= 300 ? 5 : 3
            model: wheel.hourLabels
            onCurrentIndexChanged: root.takeTime()
        }

        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: ":"
            font: TextStyles.clock
            fontSizeMode: Text.VerticalFit
            height: hours.height / hours.visibleItemCount
            verticalAlignment: Text.AlignVCenter
            color: "white"
        }

        TimeWheelColumn {
            id: minutes
            Accessible.name: qsTr("Minute")
            height: columns.height
            visibleItemCount: hours.visibleItemCount
            model: wheel.minuteLabels
            onCurrentIndexChanged: root.takeTime()
        }

        TimeWheelColumn {
            id: period
            Accessible.name: qsTr("AM or PM")
            visible: wheel.twelveHour
            height: columns.height
            visibleItemCount: hours.visibleItemCount
            columnWidth: Scaling.scaledWidth(90)
            onCurrentIndexChanged: root.takeTime()
            wrap: false
            model: wheel.periodLabels
        }
    }

    Rectangle {
        anchors.fill: parent
        anchors.margins: 0.5
        radius: 12
        color: "transparent"
        border.width: 1
        border.color: Qt.rgba(1, 1, 1, 0.1)
    }
}
