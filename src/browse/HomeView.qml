pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Window
import Velmo

// The home tab: the greeting and the home feed (trending, daily picks, the three
// themed rows, the stories-played banner and the streak card). A tapped item
// opens the player on the navigation stack.
Item {
    id: root

    property HomeViewModel homeViewModel: App.homeViewModel
    property StreakTracker streakTracker: App.streakTracker
    // Shows the player on the main screen's navigation stack.
    property PlayerNavigator players: null
    // Where the rating prompt, the thank-you view and the streak sheet are shown:
    // the main screen gives a layer above its tab bar.
    property Item overlayParent: root
    property bool isShowSleepDetailView: false
    property bool isShowSreakDetailView: false
    property bool didGenerateImageShare: false
    readonly property alias imageManager: imageManager

    readonly property AudioStoryListModel trendingStories: root.homeViewModel.trendingStories
    readonly property AudioStoryListModel dailyPicks: root.homeViewModel.dailyPicks
    readonly property AudioStoryListModel relaxStories: root.homeViewModel.relaxStories
    readonly property AudioStoryListModel feelAnxious: root.homeViewModel.feelAnxious
    readonly property AudioStoryListModel unWindMusic: root.homeViewModel.unWindMusic
    // The spinner stands in until the feed has something; a stored feed shows at once,
    // even while a new catalogue is being fetched. With no catalogue to show, the
    // feed says why instead. A catalogue without one kind of content still shows
    // the rest of its feed.
    readonly property bool isFeedEmpty: root.countOf(root.trendingStories) === 0 && root.countOf(root.dailyPicks) === 0
                                        && root.countOf(root.relaxStories) === 0 && root.countOf(root.feelAnxious) === 0
                                        && root.countOf(root.unWindMusic) === 0
    readonly property bool isUnavailable: root.homeViewModel.catalogueStatus.isUnavailable
    readonly property bool showsSpinner: root.isFeedEmpty && !root.isUnavailable
    readonly property int streakRecordCount: root.streakTracker.recordCount
    readonly property bool isStreakActive: root.streakTracker.isStreakActive
    readonly property int playCount: App.settings.totalPlayCount
    readonly property bool ratingShown: App.ratingController.isShowRatingPopup
    readonly property bool thanksShown: App.ratingController.isShowThanksForRatingView

    signal playerOpened(AudioStory audioStory)

    // This screen shows the rating prompt: while it is away none may dim the window.
    Component.onCompleted: App.ratingController.hasPromptHost = true
    Component.onDestruction: App.ratingController.hasPromptHost = false

    ImageManager {
        id: imageManager
        viewWidth: Scaling.screenWidth
    }

    // The share picture is made ahead of time, a second after the screen appears,
    // and again whenever the streak's records change.
    Timer {
        interval: 1000
        running: true
        onTriggered: {
            if (!root.didGenerateImageShare) {
                root.renderShareImage()
                root.didGenerateImageShare = true
            }
        }
    }
    onStreakRecordCountChanged: root.renderShareImage()

    Item {
        id: content

        objectName: "content"
        anchors.fill: parent
        enabled: !root.ratingShown

        NightSky {
            anchors.fill: parent
        }

        Text {
            id: greeting

            objectName: "greeting"
            x: Scaling.scaledSize(16)
            y: Scaling.scaledSize(54)
            width: parent.width - 2 * Scaling.scaledSize(16)
            text: qsTr("Welcome %1!").arg(App.settings.username)
            color: "white"
            horizontalAlignment: Text.AlignHCenter
            // A long name shrinks the line a little; a larger desktop text keeps
            // its size and wraps onto a second line instead.
            maximumLineCount: TextStyles.textScale > 1 ? 2 : 1
            wrapMode: TextStyles.textScale > 1 ? Text.Wrap : Text.NoWrap
            elide: Text.ElideRight
            fontSizeMode: TextStyles.textScale > 1 ? Text.FixedSize : Text.HorizontalFit
            font: TextStyles.title
            minimumPixelSize: Math.floor(font.pixelSize * 0.8)
        }

        Item {
            anchors.top: greeting.bottom
            anchors.topMargin: Scaling.scaledSize(24)
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            visible: root.showsSpinner

            ActivityIndicator {
                objectName: "feedSpinner"
                anchors.centerIn: parent
                width: 32
                height: 32
                running: parent.visible
            }
        }

        CatalogueUnavailableView {
            objectName: "feedUnavailable"
            anchors.top: greeting.bottom
            anchors.topMargin: Scaling.scaledSize(24)
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            visible: root.isUnavailable && root.isFeedEmpty
            catalogueStatus: root.homeViewModel.catalogueStatus
        }

        Flickable {
            id: feed

            objectName: "feed"
            anchors.top: greeting.bottom
            anchors.topMargin: Scaling.scaledSize(24)
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            visible: !root.showsSpinner && !root.isFeedEmpty
            clip: true
            contentWidth: width
            contentHeight: feedColumn.height
            flickableDirection: Flickable.VerticalFlick
            boundsBehavior: contentHeight > height ? Flickable.DragAndOvershootBounds : Flickable.StopAtBounds

            Column {
                id: feedColumn

                width: feed.width
                spacing: Scaling.scaledSize(24)

                Column {
                    width: parent.width
                    spacing: Scaling.scaledSize(20)

                    Column {
                        width: parent.width
                        spacing: 8

                        HomeTrendingView {
                            objectName: "trending"
                            visible: root.countOf(root.trendingStories) > 0
                            audioStories: root.trendingStories
                            onOnTapSelectedSleepModel: story => root.select(story)
                        }
                        HomeDailyPickContainerView {
                            objectName: "dailyPicks"
                            visible: root.countOf(root.dailyPicks) > 0
                            audioStories: root.dailyPicks
                            onOnTapSelectedSleepModel: story => root.select(story)
                        }
                    }
                    HomeStoriesToRelaxContainerView {
                        objectName: "relaxStories"
                        visible: root.countOf(root.relaxStories) > 0
                        audioStories: root.relaxStories
                        onOnTapSelectedSleepModel: story => root.select(story)
                    }
                    HomeBannerContinerView {
                        objectName: "playedBanner"
                        width: parent.width
                        visible: root.playCount > 0
                        totalStoryCount: root.playCount
                        title: String(root.playCount)
                        subTitle: qsTr("Sleep stories played")
                        image: "playedStoryBannerIcon"
                        yOffset: 5
                        rotationDegree: -6
                    }
                    HomeStopFellingAnxiousView {
                        objectName: "feelAnxious"
                        visible: root.countOf(root.feelAnxious) > 0
                        makesCards: firstFrame.drawn
                        audioStories: root.feelAnxious
                        onOnTapSelectedSleepModel: story => root.select(story)
                    }
                    HomeMusicToUnWindView {
                        objectName: "unWindMusic"
                        visible: root.countOf(root.unWindMusic) > 0
                        makesCards: firstFrame.drawn
                        audioStories: root.unWindMusic
                        onOnTapSelectedSleepModel: story => root.select(story)
                    }
                    StreckContainterView {
                        objectName: "streakCard"
                        visible: root.isStreakActive
                        width: parent.width
                        totalDayStreak: root.streakRecordCount
                        onTapped: root.openStreakSheet()
                    }
                }

                Item {
                    width: 1
                    height: Scaling.scaledHeight(100)
                }
            }
        }
    }

    // A soft blur of the feed behind the streak sheet: drawn whole, then drawn small
    // and shown large. Drawn straight into the small texture, the software renderer
    // crashes on some window sizes while scaling the feed's pictures down.
    Item {
        anchors.fill: content
        visible: root.isShowSreakDetailView
        layer.enabled: visible
        layer.smooth: true
        // Qt.size makes a QSizeF; the layer takes it as its whole-pixel QSize.
        readonly property var blurTextureSize: Qt.size(Math.max(1, width / 8), Math.max(1, height / 8))
        layer.textureSize: blurTextureSize

        ShaderEffectSource {
            anchors.fill: parent
            sourceItem: root.isShowSreakDetailView ? content : null
            hideSource: true
        }
    }

    // Dims the screen behind the streak sheet and the rating prompt.
    Rectangle {
        anchors.fill: parent
        visible: root.isShowSreakDetailView || root.ratingShown
        color: ColorResource.appA0A0A0
        opacity: 0.4
    }

    // The prompts and the streak sheet are made after the first frame, which
    // shows none of them (made with the screen, their texts and pictures held it
    // up), or at once when one is asked for before it. Each is made hidden and
    // shown once made, and stands on the overlay layer, not in its loader.
    FirstFrame {
        id: firstFrame
    }

    BoundLoader {
        id: ratingPrompt

        active: firstFrame.drawn || root.ratingShown
        sourceComponent: RatingPopupView {
            objectName: "ratingPopup"
            parent: root.overlayParent
            anchors.fill: parent
            visible: root.ratingShown && ratingPrompt.item !== null
        }
    }

    BoundLoader {
        id: thanksView

        active: firstFrame.drawn || root.thanksShown
        sourceComponent: ThanksForRatingView {
            parent: root.overlayParent
            anchors.fill: parent
            visible: root.thanksShown && thanksView.item !== null
        }
    }

    BoundLoader {
        id: streakSheet

        active: firstFrame.drawn
        sourceComponent: StreakSheet {
            parent: root.overlayParent
            anchors.fill: parent
            imageManager: root.imageManager
            streakTracker: root.streakTracker
            onShownChanged: root.isShowSreakDetailView = shown
        }
    }

    function countOf(list: AudioStoryListModel): int {
        return list ? list.count : 0
    }

    function renderShareImage() {
        imageManager.renderStreakShareImage(root.streakTracker.totalDayStreak, Screen.devicePixelRatio)
    }

    function select(story: AudioStory) {
        root.homeViewModel.selectedAudioSession = story
        root.isShowSleepDetailView = true
        root.playerOpened(story)
        // A counted listen from here may lead to the rating prompt.
        root.players?.open(story, true)
    }

    function closePlayer() {
        root.homeViewModel.selectedAudioSession = null
        root.isShowSleepDetailView = false
    }

    Connections {
        target: root.players
        function onClosed() {
            root.closePlayer()
        }
    }

    function openStreakSheet() {
        App.logShareStreak(root.streakRecordCount)
        // Made closed, then opened: it slides up as it always does.
        streakSheet.active = true
        const sheet = streakSheet.item as StreakSheet
        sheet.open()
    }
}
