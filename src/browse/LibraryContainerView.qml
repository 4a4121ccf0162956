pragma ComponentBehavior: Bound

import QtQuick
import Velmo

// The content of a library tab: the search button and the title, the row of
// category chips, and below them the grid of the default page (under today's
// pick) or of the selected category. Every chip tap scrolls the grid back to its top.
Item {
    id: root

    property real topPadding: 0
    required property string headerTitle
    required property string typeName
    // The type's categories, in rank order.
    property CategoryQuery subCategory
    // The grid's items.
    property AudioStoryFilterModel audioStories
    property AudioStory dailyPicks: null
    property SubCategory selectedCategory: null
    // Changed to scroll the content to its top.
    property int scrollToTopID: 0
    readonly property alias contentY: content.contentY

    signal searchTapped
    signal chipTapped(SubCategory category)
    signal itemTapped(AudioStory audioStory, bool inCategory)

    onScrollToTopIDChanged: root.scrollToTop()

    function scrollToTop() {
        toTop.from = content.contentY
        toTop.to = content.originY - content.topMargin
        toTop.restart()
    }

    Column {
        id: header

        y: root.topPadding
        width: root.width
        spacing: Scaling.scaledSize(16)

        Column {
            width: parent.width

            Item {
                width: parent.width
                height: Scaling.scaledHeight(24)

                AssetImage {
                    id: searchButton

                    objectName: "librarySearchButton"
                    anchors.right: parent.right
                    anchors.rightMargin: Scaling.scaledSize(25)
                    width: Scaling.scaledWidth(24)
                    height: Scaling.scaledHeight(24)
                    name: "searchIcon"

                    Pressable {
                        anchors.fill: parent
                        anchors.margins: -8
                        Accessible.name: qsTr("Search")
                        onActivated: root.searchTapped()
                    }
                }
            }

            // Larger desktop text wraps the title onto more lines, clear of the sides.
            Text {
                objectName: "libraryTitle"
                x: Scaling.scaledSize(16) * (TextStyles.textScale - 1)
                width: parent.width - 2 * x
                height: Math.max(Scaling.scaledHeight(38), implicitHeight)
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                text: root.headerTitle
                font: TextStyles.title
                color: "white"
            }
        }

        ListView {
            id: chips

            objectName: "categoryChips"
            width: parent.width
            height: Scaling.scaledHeight(54)
            orientation: ListView.Horizontal
            spacing: Scaling.scaledSize(16)
            leftMargin: Scaling.scaledSize(16)
            rightMargin: Scaling.scaledSize(16)
            boundsBehavior: Flickable.StopAtBounds
            model: root.subCategory

            delegate: CategoryContainerInfoView {
                id: chip

                required property SubCategory modelData
                required property int index
                readonly property chipRule rule: LibraryRules.chipRule(root.typeName, chip.title,
                                                                       Scaling.isPadDevice,
                                                                       Scaling.factor)

                objectName: "chip:" + title
                title: chip.modelData ? chip.modelData.title : ""
                image: chip.modelData ? chip.modelData.image : ""
                imageWidth: chip.rule.imageWidth
                imageHeight: chip.rule.imageHeight
                xOffset: chip.rule.xOffset
                yOffset: chip.rule.yOffset
                contentWidth: chip.rule.contentWidth
                alignment: chip.rule.alignment
                isSelected: root.selectedCategory !== null && root.selectedCategory === chip.modelData

                Pressable {
                    anchors.fill: parent
                    // A chip filters the list: a toggle, on while its category is shown.
                    Accessible.name: chip.title
                    Accessible.checkable: true
                    Accessible.checked: chip.isSelected
                    // The arrows move along the chips.
                    Keys.onLeftPressed: chip.focusNeighbour(-1)
                    Keys.onRightPressed: chip.focusNeighbour(1)
                    onActivated: {
                        root.chipTapped(chip.modelData)
                        root.scrollToTopID += 1
                    }
                }

                function focusNeighbour(step: int) {
                    const neighbour = chips.itemAtIndex(chip.index + step)
                    if (!neighbour)
                        return
                    chips.positionViewAtIndex(chip.index + step, ListView.Contain)
                    // The chip's own press area is the first stop of the focus chain in it.
                    neighbour.nextItemInFocusChain(true).forceActiveFocus(Qt.TabFocusReason)
                }
            }
        }
    }

    LibraryItemGrid {
        id: content

        objectName: "libraryContent"
        anchors.top: header.bottom
        anchors.topMargin: Scaling.scaledSize(16)
        anchors.bottom: parent.bottom
        width: root.width
        model: root.audioStories
        isFromSubCategory: root.selectedCategory !== null
        // Room for the page's head above the first row, and a spacer below the last,
        // whose cell already holds a gap.
        topMargin: page.height
        bottomMargin: Scaling.scaledHeight(100) - content.gap
        onTapSelectedSleepModel: item => root.itemTapped(item, root.selectedCategory !== null)
        // The page's head comes or goes while the grid scrolls up to it: aim at the new top.
        onTopMarginChanged: {
            if (toTop.running)
                root.scrollToTop()
        }

        // The default page opens with today's pick, scrolling with the cards (in
        // the grid's content, above the first row); a category shows its items
        // alone. Not the view's header: Qt 6.4's views cannot create a header from
        // a bound component.
        BoundLoader {
            id: page

            parent: content.contentItem
            y: -page.height
            width: content.width
            active: root.selectedCategory === null
            sourceComponent: defaultPage
        }

        NumberAnimation {
            id: toTop

            target: content
            property: "contentY"
            duration: 350
            easing.type: Easing.InOutQuad
        }
    }

    Component {
        id: defaultPage

        CommonShowDefaultContainerView {
            objectName: "defaultPage"
            dailyPickStory: root.dailyPicks
            onTapSelectedSleepModel: item => root.itemTapped(item, false)
        }
    }
}
