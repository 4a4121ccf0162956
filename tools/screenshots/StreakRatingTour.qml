pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Window
import Velmo

// The streak sheet, its share picture and share sheet, and the rating prompt, as
// the home screen shows them, over a stand-in for the home screen.
Item {
    id: root

    // "sheet", "share-picture", "share-open", "rating", "thanks".
    property string mode: "sheet"

    ImageManager {
        id: imageManager
        viewWidth: Scaling.screenWidth

        onImageShareTransferableChanged: {
            if (root.mode === "share-open")
                App.shareSheet.present(imageManager.imageShareTransferable)
        }
    }

    Component.onCompleted: {
        if (root.mode !== "rating" && root.mode !== "thanks")
            imageManager.renderStreakShareImage(App.streakTracker.totalDayStreak, Screen.devicePixelRatio)
    }

    NightSky {
        anchors.fill: parent
        visible: root.mode !== "share-picture"
    }

    // The home screen dims itself behind the sheet and the prompt.
    Rectangle {
        anchors.fill: parent
        visible: root.mode === "sheet" || root.mode === "share-open" || root.mode === "rating"
        color: ColorResource.appA0A0A0
        opacity: 0.4
    }

    StreakSheet {
        anchors.fill: parent
        visible: root.mode === "sheet" || root.mode === "share-open"
        imageManager: imageManager
        shown: true
    }

    RenderedImage {
        anchors.top: parent.top
        anchors.horizontalCenter: parent.horizontalCenter
        width: implicitWidth
        height: implicitHeight
        visible: root.mode === "share-picture"
        image: imageManager.imageShareTransferable ? imageManager.imageShareTransferable.image : undefined
    }

    RatingPopupView {
        anchors.fill: parent
        visible: root.mode === "rating"
    }

    ThanksForRatingView {
        anchors.fill: parent
        visible: root.mode === "thanks"
    }
}
