import QtQuick
import Velmo

HomeItemRow {
    title: "Music to unwind"
    limit: 5
    event: "homeMusicToUnwindTap"
}
