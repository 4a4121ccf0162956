pragma ComponentBehavior: Bound

import QtQuick
import Velmo

HomeItemRow {
    id: root

    title: qsTr("Daily picks for you")
    wideCards: true
    event: "homeDailyPicksTap"
}
