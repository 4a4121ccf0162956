pragma ComponentBehavior: Bound

import QtQuick
import Velmo

HomeItemRow {
    id: root

    title: "Stories to relax"
    limit: 5
    event: "homeStoryToRelaxTap"
}
