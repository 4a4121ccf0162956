import QtQuick
import Velmo

// The main screen: the selected tab's screen with the tab bar over its bottom
// edge. The tab screens themselves come later; each is marked as a placeholder.
Item {
    id: root

    property int selectedTab: 0
    property bool isShowSearchView: false
    readonly property HomeViewModel homeViewModel: App.homeViewModel
    readonly property bool ratingShown: homeViewModel ? homeViewModel.isShowRatingPopup : false
    readonly property bool thanksShown: homeViewModel ? homeViewModel.isShowThanksForRatingView : false

    signal deleteAccountAction

    CommonLinearBackgroundView {
        anchors.fill: parent
    }

    Loader {
        anchors.fill: parent
        anchors.bottomMargin: tabBar.height
        sourceComponent: root.selectedTab === 4 ? settingsTab : libraryTab
    }

    Component {
        id: libraryTab
        PlaceholderScreen {
            color: "transparent"
            title: tabBar.tabs[root.selectedTab].title
        }
    }

    Component {
        id: settingsTab
        PlaceholderScreen {
            color: "transparent"
            title: qsTr("Settings")
            actionText: qsTr("Delete account")
            onAction: root.deleteAccountAction()
        }
    }

    CustomTabBottomView {
        id: tabBar
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        selectedTab: root.selectedTab
        opacity: root.isShowSearchView || root.thanksShown ? 0 : 1
        enabled: !root.ratingShown
        onTabAction: tab => root.selectedTab = tab
    }

    // Dims everything while the rating prompt is up.
    Rectangle {
        anchors.fill: parent
        visible: root.ratingShown
        color: ColorResource.appA0A0A0
        opacity: 0.4
    }
}
