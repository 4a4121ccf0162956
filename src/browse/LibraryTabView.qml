import QtQuick
import QtQuick.Controls
import Velmo

// One library tab (stories, music or meditation): the type's category chips over
// either the default page or the selected category's grid, or the search while
// the search flag is up. StoryView, MusicView and MeditationView give it their
// row of the per-tab table. A tapped item opens the player on `navigationStack`.
Item {
    id: root

    // The tab's row of the table.
    required property string headerTitle
    required property string typeName
    required property string searchName
    // The home rows' random items of the type, and the type's complete list.
    property list<AudioStory> defaultGridList
    property list<AudioStory> searchList
    // Analytics event case names.
    required property string searchEvent
    required property string chipEvent
    required property string homeItemEvent
    required property string categoryItemEvent

    // Held by the main screen: while true the search takes the tab's place.
    property bool isShowSearchView: false
    property StackView navigationStack: null
    // The player screen, pushed with the item.
    property url playerSource: "qrc:/Velmo/playback/SleepPlayerDetailView.qml"

    property SubCategory selectedCategory: null
    property AudioStory selectedSleepModel: null
    property bool isShowSleepDetailView: false

    readonly property HomeViewModel homeViewModel: App.homeViewModel
    readonly property CategoryQuery categories: CategoryQuery {
        queries: App.catalogueQueries
        typeName: root.typeName
    }
    // The grid: the default page's items, or every item of the selected category.
    readonly property list<AudioStory> audioStories: root.selectedCategory
        ? LibraryRules.itemsInCategory(root.searchList, root.selectedCategory)
        : root.defaultGridList
    readonly property AudioStory dailyPicks: root.homeViewModel
        ? LibraryRules.dailyPickOfType(root.homeViewModel.dailyPicks, root.typeName) : null

    // Shows the player for the item; its back button brings the tab back.
    function openPlayer(item: AudioStory) {
        root.selectedSleepModel = item
        root.isShowSleepDetailView = true
        if (!root.navigationStack)
            return
        // The tabs never ask for a rating: only the home screen hosts that prompt.
        const player = root.navigationStack.push(root.playerSource,
                                                 { audioStory: item, ratingPopupAction: null })
        if (!player) {
            console.warn("The player screen could not be opened:", root.playerSource)
            root.closePlayer(null)
            return
        }
        player.backButtonAction.connect(() => root.closePlayer(player))
    }

    function closePlayer(player: Item) {
        root.selectedSleepModel = null
        root.isShowSleepDetailView = false
        if (player && root.navigationStack && root.navigationStack.currentItem === player)
            root.navigationStack.pop()
    }

    CommonLinearBackgroundView {
        anchors.fill: parent
    }

    // With no catalogue to show, the tab says why instead of showing empty headings.
    readonly property bool isUnavailable: root.homeViewModel.catalogueStatus.isUnavailable

    Loader {
        anchors.fill: parent
        sourceComponent: root.isUnavailable && root.searchList.length === 0 ? unavailable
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
            subCategory: root.categories.categories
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
