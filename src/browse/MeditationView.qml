import QtQuick
import Velmo

// The meditation tab: the shared library tab with the meditation row of the table.
LibraryTabView {
    headerTitle: "Sleep Meditation"
    typeName: "Meditation"
    searchName: "meditation"
    defaultGridList: homeViewModel ? homeViewModel.feelAnxious : null
    searchList: homeViewModel ? homeViewModel.sleepMeditation : null
    searchEvent: "sleepMeditationSearchTap"
    chipEvent: "sleepMeditationCategoryTap"
    homeItemEvent: "sleepMeditationHomeTap"
    categoryItemEvent: "sleepMeditationCategoryDetailTap"
}
