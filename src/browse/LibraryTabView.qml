pragma ComponentBehavior: Bound

import QtQuick
import Velmo

// One library tab (stories, music or meditation): the type's category chips over
// either the default page or the selected category's grid, or the search while
// the search flag is up. StoryView, MusicView and MeditationView give it their
// row of the per-tab table. A tapped item opens the player through `players`.
Item {
    id: root

    // The tab's row of the table.
    required property string headerTitle
    required property string typeName
    required property string searchName
    // The home rows' random items of the type, and the type's complete list.
    property AudioStoryListModel defaultGridList
    property AudioStoryListModel searchList
    // Analytics event case names.
    required property string searchEvent
    required property string chipEvent
    required property string homeItemEvent
    required property string categoryItemEvent

    // Held by the main screen: while true the search takes the tab's place.
    property bool isShowSearchView: false
    // Shows the player on the main screen's navigation stack.
    property PlayerNavigator players: null

    property SubCategory selectedCategory: null
    property AudioStory selectedSleepModel: null
    property bool isShowSleepDetailView: false

    readonly property HomeViewModel homeViewModel: App.homeViewModel
    readonly property CategoryQuery categories: CategoryQuery {
        queries: App.catalogueQueries
        typeName: root.typeName
    }
    // The grid: the default page's items, or every item of the selected category
    // from the type's complete list. A chip changes only the category, so the grid
    // gets its new items in one change.
    readonly property AudioStoryFilterModel audioStories: AudioStoryFilterModel {
        source: root.defaultGridList
        categorySource: root.searchList
        category: root.selectedCategory
    }
    readonly property AudioStory dailyPicks: root.homeViewModel
        ? LibraryRules.dailyPickOfType(root.homeViewModel.dailyPicks, root.typeName) : null

    // Shows the player for the item; its back button brings the tab back.
    function openPlayer(item: AudioStory) {
        root.selectedSleepModel = item
        root.isShowSleepDetailView = true
        // The tabs never ask for a rating: only the home screen hosts that prompt.
        root.players?.open(item, false)
    }

    function closePlayer() {
        root.selectedSleepModel = null
        root.isShowSleepDetailView = false
    }

    Connections {
        target: root.players
        function onClosed() {
            root.closePlayer()
        }
    }

    NightSky {
        anchors.fill: parent
    }

    // With no catalogue to show, the tab says why instead of showing empty headings.
    readonly property bool isUnavailable: root.homeViewModel.catalogueStatus.isUnavailable

    BoundLoader {
        anchors.fill: parent
        sourceComponent: root.isUnavailable && (!root.searchList || root.searchList.count === 0) ? unavailable
                         : root.isShowSearchView ? search : content
    }

    Component {
        id: unavailable

        CatalogueUnavailableView {
            objectName: "libraryUnavailable"
            catalogueStatus: root.homeViewModel.catalogueStatus
        }
    }

    Component {
        id: content

        LibraryContainerView {
            objectName: "libraryContainer"
            topPadding: Scaling.scaledSize(16)
            headerTitle: root.headerTitle
            typeName: root.typeName
            subCategory: root.categories
            audioStories: root.audioStories
            dailyPicks: root.dailyPicks
            selectedCategory: root.selectedCategory
            onSearchTapped: {
                root.isShowSearchView = true
                App.logEvent(root.searchEvent)
            }
            onChipTapped: category => {
                const selected = LibraryRules.toggledCategory(root.selectedCategory, category)
                if (selected)
                    App.logEvent(root.chipEvent)
                root.selectedCategory = selected
            }
            onItemTapped: (item, inCategory) => {
                root.openPlayer(item)
                App.logEvent(inCategory ? root.categoryItemEvent : root.homeItemEvent)
            }
        }
    }

    Component {
        id: search

        SearchView {
            objectName: "searchView"
            audioStories: root.searchList
            searchName: root.searchName
            onCancelButtonAction: root.isShowSearchView = false
            onTapAction: item => root.openPlayer(item)
        }
    }
}
