pragma ComponentBehavior: Bound

import QtQuick
import Velmo

// One trending entry: the square card with its large rank number peeking out on
// the left, over a tilted shadow card.
Item {
    id: root

    required property AudioStory audioStory
    // The 1-based rank.
    required property int index

    signal tapped

    readonly property real boxSide: Scaling.scaledWidth(150)
    readonly property real boxHeight: Scaling.scaledHeight(150)
    // The card's box is centred in the entry's frame.
    readonly property real boxX: (width - boxSide) / 2
    readonly property real boxY: (height - boxHeight) / 2

    width: Scaling.scaledWidth(root.index === 10 ? 209 : 187)
    height: Scaling.scaledHeight(Scaling.isPadDevice ? 200 : 170)

    HomeTrandingGradientView {
        readonly property real bottomPadding: Scaling.scaledSize(Scaling.isPadDevice ? 26 : 16)
        x: root.boxX + Scaling.scaledSize(-10)
        y: (root.height - height - bottomPadding) / 2
    }

    Text {
        objectName: "rank"
        x: root.boxX + Scaling.scaledSize(-40)
           + (Scaling.isPadDevice ? Scaling.scaledSize(root.index === 10 ? -40 : -6) : (root.index === 10 ? -15 : 0))
        y: root.boxY + root.boxHeight - height
        text: root.index
        color: ColorResource.appPurple
        font: TextStyles.rank
    }

    HomeInfoSquareContainerView {
        Accessible.description: qsTr("Trending, number %1").arg(root.index)
        x: root.boxX
        y: root.boxY + root.boxHeight - height + 4
        audioStory: root.audioStory
        onTapped: root.tapped()
    }
}
