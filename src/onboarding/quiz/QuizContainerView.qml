pragma ComponentBehavior: Bound

import QtQuick
import Velmo

// One quiz option: its picture (when the list shows pictures) and its title on a
// translucent rounded card, outlined in purple when chosen. A tap anywhere on the
// card chooses it.
Item {
    id: root

    property string title
    // An asset name, or the picture's URL when `isFromURL`.
    property string image
    property bool isShowImage: false
    property bool isFromURL: false
    property bool isSelected: false

    signal tapAction

    // A larger desktop text wraps the title and the card grows with it.
    implicitHeight: TextStyles.textScale > 1
                    ? Math.max(Scaling.scaledHeight(62), optionTitle.implicitHeight + Scaling.scaledSize(24))
                    : Scaling.scaledHeight(62)

    // An answer for the keyboard and screen readers: Return or Space choose it, the
    // arrows move to the answer above or below.
    activeFocusOnTab: true
    Accessible.role: Accessible.CheckBox
    Accessible.name: root.title
    Accessible.checkable: true
    Accessible.checked: root.isSelected
    Accessible.focusable: true
    Accessible.onPressAction: root.tapAction()
    Accessible.onToggleAction: root.tapAction()
    Keys.onPressed: event => {
        if (event.key === Qt.Key_Up || event.key === Qt.Key_Down) {
            const next = root.nextItemInFocusChain(event.key === Qt.Key_Down)
            if (next && next instanceof QuizContainerView)
                next.forceActiveFocus(Qt.TabFocusReason)
            event.accepted = true
            return
        }
        if (event.key !== Qt.Key_Return && event.key !== Qt.Key_Enter && event.key !== Qt.Key_Space)
            return
        event.accepted = true
        if (!event.isAutoRepeat)
            root.tapAction()
    }

    Rectangle {
        anchors.fill: parent
        radius: 12
        color: Qt.rgba(1, 1, 1, 0.1)
        border.width: 1
        border.color: root.isSelected ? ColorResource.appPurple : Qt.rgba(1, 1, 1, 0.1)
    }

    Row {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: Scaling.scaledSize(20)
        anchors.rightMargin: Scaling.scaledSize(20)
        anchors.verticalCenter: parent.verticalCenter
        spacing: Scaling.scaledSize(8)

        BoundLoader {
            objectName: "quizImage"
            active: root.isShowImage
            visible: active
            width: Scaling.scaledSize(40)
            height: Scaling.scaledSize(40)
            sourceComponent: root.isFromURL ? remotePicture : assetPicture
        }

        Text {
            id: optionTitle

            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - (root.isShowImage ? Scaling.scaledSize(48) : 0)
            text: root.title
            font: TextStyles.bodyRegular
            color: "white"
            elide: TextStyles.textScale > 1 ? Text.ElideNone : Text.ElideRight
            wrapMode: TextStyles.textScale > 1 ? Text.WordWrap : Text.NoWrap
        }
    }

    Component {
        id: assetPicture

        AssetImage {
            name: root.image
            Accessible.ignored: true
        }
    }

    Component {
        id: remotePicture

        RemoteImage {
            url: root.image
            Accessible.ignored: true
            // A picture that cannot be loaded leaves the place empty rather than
            // spinning for ever.
            visible: status === Image.Loading || status === Image.Ready
        }
    }

    TapHandler {
        onTapped: root.tapAction()
    }

    FocusRing {}
}
