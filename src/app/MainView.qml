pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Velmo

// The main screen inside its navigation stack: the selected tab's screen with the
// tab bar over its bottom edge. Screens push the player on the stack, over the
// whole window. The search flag is shared by the three library tabs.
Item {
    id: root

    property int selectedTab: 0
    property bool isShowSearchView: false
    readonly property HomeViewModel homeViewModel: App.homeViewModel
    readonly property bool ratingShown: App.ratingController.isShowRatingPopup
    readonly property bool thanksShown: App.ratingController.isShowThanksForRatingView
    readonly property alias navigationStack: navigation
    // The tab's screen, for tools and tests.
    readonly property alias tabScreen: tabLoader.item

    signal deleteAccountAction

    // The one owner of showing the player, for the home screen and the library tabs.
    PlayerNavigator {
        id: playerNavigator
        navigationStack: navigation
    }

    StackView {
        id: navigation

        anchors.fill: parent
        initialItem: tabs
    }

    Item {
        id: tabs

        NightSky {
            anchors.fill: parent
        }

        BoundLoader {
            id: tabLoader

            anchors.fill: parent
            sourceComponent: [homeTab, storiesTab, musicTab, meditationTab, settingsTab][root.selectedTab]
        }

        Component {
            id: homeTab
            HomeView {
                players: playerNavigator
                overlayParent: overlayLayer
            }
        }

        Component {
            id: storiesTab
            StoryView {
                players: playerNavigator
                isShowSearchView: root.isShowSearchView
                onIsShowSearchViewChanged: root.isShowSearchView = isShowSearchView
            }
        }

        Component {
            id: musicTab
            MusicView {
                players: playerNavigator
                isShowSearchView: root.isShowSearchView
                onIsShowSearchViewChanged: root.isShowSearchView = isShowSearchView
            }
        }

        Component {
            id: meditationTab
            MeditationView {
                players: playerNavigator
                isShowSearchView: root.isShowSearchView
                onIsShowSearchViewChanged: root.isShowSearchView = isShowSearchView
            }
        }

        Component {
            id: settingsTab
            SettingView {
                navigationStack: navigation
                onDeleteAccountAction: root.deleteAccountAction()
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

        // The home screen's prompts and sheet, above the tab bar and the dimming.
        Item {
            id: overlayLayer
            anchors.fill: parent
        }
    }
}
