import QtQuick
import Velmo

HomeItemRow {
    title: "Daily picks for you"
    wideCards: true
    event: "homeDailyPicksTap"
}
