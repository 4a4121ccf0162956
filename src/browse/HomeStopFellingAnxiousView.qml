pragma ComponentBehavior: Bound

import QtQuick
import Velmo

HomeItemRow {
    id: root

    title: qsTr("Stop feeling anxious")
    limit: 5
    wideCards: true
    event: "homeStopFeelingAnxiousTap"
}
