pragma ComponentBehavior: Bound

import QtQuick
import Velmo

HomeItemRow {
    id: root

    title: qsTr("Music to unwind")
    limit: 5
    event: "homeMusicToUnwindTap"
}
