import QtQuick
import Velmo

HomeItemRow {
    title: "Stop feeling anxious"
    limit: 5
    wideCards: true
    event: "homeStopFeelingAnxiousTap"
}
