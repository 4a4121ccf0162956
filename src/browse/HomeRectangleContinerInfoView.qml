pragma ComponentBehavior: Bound

import QtQuick
import Velmo

// The wide item card of the daily picks and the stop-feeling-anxious row.
ItemCard {
    id: root

    isFromSubCategory: false
    implicitWidth: Scaling.scaledWidth(180)
    implicitHeight: Scaling.scaledHeight(Scaling.isPadDevice ? 130 : 120)
    width: implicitWidth
    height: implicitHeight
}
