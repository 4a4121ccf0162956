pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Velmo

// The main screen inside its navigation stack: the selected tab's screen with the
// tab bar over its bottom edge. Screens push the player on the stack, over the
// whole window. The search flag is shared by the three library tabs.
Item {
    id: root

    objectName: "mainView"
    property int selectedTab: 0
    property bool isShowSearchView: false
    readonly property HomeViewModel homeViewModel: App.homeViewModel
    readonly property bool ratingShown: App.ratingController.isShowRatingPopup
    readonly property bool thanksShown: App.ratingController.isShowThanksForRatingView
    // The search replaces only a library tab's content; the flag means nothing elsewhere.
    // A sheet or prompt of a screen is up (whatever a screen puts on the overlay
    // layer is hidden while it is not asking). Pointer handlers beneath an item
    // that took a press still see it, so what lies under a sheet is switched off,
    // not only covered.
    readonly property bool overlayShown: overlayLayer.visibleChildren.length > 0
    readonly property bool searching: root.isShowSearchView && root.selectedTab >= 1 && root.selectedTab <= 3
    readonly property alias navigationStack: navigation
    // The tab's screen, for tools and tests.
    readonly property alias tabScreen: tabLoader.item

    signal deleteAccountAction

    // Tonight's story pick, as the home screen and the stories tab choose it.
    readonly property AudioStory tonightsPick: LibraryRules.dailyPickOfType(root.homeViewModel.dailyPicks, "Stories")

    // The reminder's "Play tonight's pick": Home with the player on that item, as
    // soon as the feed has one. A player already open is left the usual way first.
    function openTonightsPick() {
        if (!App.dailyPickRequested || !root.tonightsPick)
            return
        const shown = navigation.currentItem as SleepPlayerDetailView
        if (shown) {
            shown.goBack()
            // Locked controls keep their item: the request is dropped.
            if (navigation.currentItem === shown) {
                App.dailyPickOpened()
                return
            }
        }
        App.dailyPickOpened()
        root.selectedTab = 0
        playerNavigator.open(root.tonightsPick, false)
    }

    onTonightsPickChanged: root.openTonightsPick()
    Component.onCompleted: root.openTonightsPick()

    Connections {
        target: App

        function onDailyPickRequestedChanged() {
            root.openTonightsPick()
        }
    }

    // Another tab's screen starts afresh, never in its search.
    onSelectedTabChanged: root.isShowSearchView = false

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

        // The settings tab's sky. It stays under the other tabs' own skies too: it
        // keeps the sky's pictures in use, so a tab switch does not decode them again.
        NightSky {
            anchors.fill: parent
        }

        BoundLoader {
            id: tabLoader

            anchors.fill: parent
            enabled: !root.overlayShown
            // A press on the tab bar must not also reach the screen beneath it: the
            // pointer handlers of a card there would open the player as the tab
            // changes. The screen takes input only above the bar.
            clip: true
            containmentMask: QtObject {
                function contains(point: point): bool {
                    return !tabBar.visible || point.y < tabBar.y
                }
            }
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
                overlayParent: overlayLayer
                onDeleteAccountAction: root.deleteAccountAction()
            }
        }

        CustomTabBottomView {
            id: tabBar
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            objectName: "tabBar"
            selectedTab: root.selectedTab
            // Hidden means out of reach too: a hidden bar takes no clicks.
            visible: !root.searching && !root.thanksShown
            enabled: !root.ratingShown && !root.overlayShown
            onTabAction: tab => root.selectedTab = tab
        }

        // Dims everything while the rating prompt is up.
        Rectangle {
            objectName: "ratingDimming"
            anchors.fill: parent
            visible: root.ratingShown
            color: ColorResource.appA0A0A0
            opacity: 0.4
        }

        // The screens' prompts and sheets, above the tab bar and the dimming.
        Item {
            id: overlayLayer
            anchors.fill: parent
        }
    }
}
