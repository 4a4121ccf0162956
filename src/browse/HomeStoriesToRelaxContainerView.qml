pragma ComponentBehavior: Bound

import QtQuick
import Velmo

HomeItemRow {
    id: root

    title: qsTr("Stories to relax")
    limit: 5
    event: "homeStoryToRelaxTap"
}
