pragma ComponentBehavior: Bound

import QtQuick
import Velmo

// The meditation tab: the shared library tab with the meditation row of the table.
LibraryTabView {
    id: root

    headerTitle: qsTr("Sleep Meditation")
    typeName: "Meditation"
    searchName: "meditation"
    defaultGridList: homeViewModel.feelAnxious
    searchList: homeViewModel.sleepMeditation
    searchEvent: "sleepMeditationSearchTap"
    chipEvent: "sleepMeditationCategoryTap"
    homeItemEvent: "sleepMeditationHomeTap"
    categoryItemEvent: "sleepMeditationCategoryDetailTap"
}
