import QtQuick
import Velmo

HomeItemRow {
    title: "Stories to relax"
    limit: 5
    event: "homeStoryToRelaxTap"
}
