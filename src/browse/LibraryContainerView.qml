pragma ComponentBehavior: Bound

import QtQuick
import Velmo

// The content of a library tab: the search button and the title, the row of
// category chips, and below them the default page or the selected category's
// grid. Every chip tap scrolls the content back to its top.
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

    onScrollToTopIDChanged: {
        toTop.from = content.contentY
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

            Text {
                width: parent.width
                height: Scaling.scaledHeight(38)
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

    Flickable {
        id: content

        objectName: "libraryContent"
        anchors.top: header.bottom
        anchors.topMargin: Scaling.scaledSize(16)
        anchors.bottom: parent.bottom
        width: root.width
        clip: true
        contentWidth: width
        contentHeight: page.height
        boundsBehavior: Flickable.StopAtBounds

        NumberAnimation {
            id: toTop

            target: content
            property: "contentY"
            to: 0
            duration: 350
            easing.type: Easing.InOutQuad
        }

        Column {
            id: page

            width: content.width

            BoundLoader {
                width: parent.width
                sourceComponent: root.selectedCategory ? categoryPage : defaultPage
            }

            Item {
                width: 1
                height: Scaling.scaledHeight(100)
            }
        }
    }

    Component {
        id: defaultPage

        CommonShowDefaultContainerView {
            objectName: "defaultPage"
            dailyPickStory: root.dailyPicks
            audioStory: root.audioStories
            columnSpacing: Scaling.scaledSize(16)
            onTapSelectedSleepModel: item => root.itemTapped(item, false)
        }
    }

    Component {
        id: categoryPage

        CategoryDataContainerView {
            objectName: "categoryPage"
            audioStory: root.audioStories
            columnSpacing: Scaling.scaledSize(16)
            onTapSelectedSleepModel: item => root.itemTapped(item, true)
        }
    }
}
