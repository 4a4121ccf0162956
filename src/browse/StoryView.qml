pragma ComponentBehavior: Bound

import QtQuick
import Velmo

// The stories tab: the shared library tab with the stories row of the table.
LibraryTabView {
    id: root

    headerTitle: qsTr("Sleep Stories")
    typeName: "Stories"
    searchName: "stories"
    defaultGridList: homeViewModel.relaxStories
    searchList: homeViewModel.sleepStories
    searchEvent: "sleepStorySearchTap"
    chipEvent: "sleepStoryCategoryTap"
    homeItemEvent: "sleepStoryHomeTap"
    categoryItemEvent: "sleepStoryCategoryDetailTap"
}
