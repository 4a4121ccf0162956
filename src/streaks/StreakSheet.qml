pragma ComponentBehavior: Bound

import QtQuick
import Velmo

// The streak sheet as the home screen presents it: a panel of set height that
// slides up from the bottom over the night-sky gradient and a faint cloud layer.
// The close button, a swipe down or a tap above the panel hide it.
//     StreakSheet { anchors.fill: parent; imageManager: imageManager; shown: root.isShowSreakDetailView }
BottomSheet {
    id: root

    property ImageManager imageManager
    property StreakTracker streakTracker: App.streakTracker
    property ShareSheet shareSheet: App.shareSheet

    readonly property alias sheetView: sheetView

    implicitWidth: Scaling.screenWidth
    implicitHeight: Scaling.screenHeight
    panelName: "sheetPanel"
    Accessible.name: qsTr("Your streak")
    // Taller when a larger desktop text makes the content so, up to the window's height.
    panelHeight: TextStyles.textScale > 1
                 ? Math.min(root.height, Math.max(Scaling.scaledHeight(402),
                                                  sheetView.implicitHeight + Scaling.scaledSize(32)))
                 : Scaling.scaledHeight(402)
    dragCloseFraction: 1 / 4

    StreakBottomSheetView {
        id: sheetView

        anchors.fill: parent
        imageManager: root.imageManager
        streakTracker: root.streakTracker
        shareSheet: root.shareSheet
        onBackButtonAction: root.close()
    }
}
