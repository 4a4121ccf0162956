pragma ComponentBehavior: Bound

import QtQuick
import Velmo

// The music tab: the shared library tab with the music row of the table.
LibraryTabView {
    id: root

    headerTitle: qsTr("Sleep Music")
    typeName: "Music"
    searchName: "music"
    defaultGridList: homeViewModel.unWindMusic
    searchList: homeViewModel.sleepMusic
    searchEvent: "sleepMusicSearchTap"
    chipEvent: "sleepMusicCategoryTap"
    homeItemEvent: "sleepMusicHomeTap"
    categoryItemEvent: "sleepMusicCategoryDetailTap"
}
