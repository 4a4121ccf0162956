pragma ComponentBehavior: Bound

import QtQuick
import Velmo

// The square item card: 150 points, or 163 in a library grid.
ItemCard {
    id: root

    readonly property real side: isFromCategory ? 163 : 150

    implicitWidth: Scaling.scaledWidth(side)
    implicitHeight: Scaling.scaledHeight(side)
    width: implicitWidth
    height: implicitHeight
}
