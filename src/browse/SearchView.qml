pragma ComponentBehavior: Bound

import QtQuick
import Velmo

// The search of a library tab: the tab's complete list filtered by title as the
// listener types. A tapped result is reported (its event first) and handed to the
// host, which opens the player; Cancel hands the tab its content back.
Item {
    id: root

    // The tab's complete list of its content type, in the tab's order.
    required property AudioStoryListModel audioStories
    // "stories", "music" or "meditation".
    required property string searchName
    // The same in the listener's language; searchName also names analytics events.
    readonly property string shownName: ({ stories: qsTr("stories"), music: qsTr("music"),
                                           meditation: qsTr("meditation") })[root.searchName] ?? root.searchName
    property alias searchText: field.searchText
    readonly property alias resultCount: results.count

    // The host closes the search.
    signal cancelButtonAction
    // The host opens the player for the item.
    signal tapAction(AudioStory audioStory)

    SearchFilterModel {
        id: results

        audioStories: root.audioStories
        searchText: root.searchText
    }

    NightSky {
        anchors.fill: parent
    }

    // Opened from the keyboard (Ctrl+F, or Return on the search button), the field
    // takes the keys at once; a tap leaves it closed until the field is tapped.
    Component.onCompleted: {
        if (KeyboardFocus.ringVisible)
            field.isFocus = true
    }
    // Escape and Alt+Left leave the search from anywhere in it, as Cancel does.
    Keys.onPressed: event => {
        if (event.key === Qt.Key_Escape || event.key === Qt.Key_Back
                || (event.key === Qt.Key_Left && (event.modifiers & Qt.AltModifier))) {
            event.accepted = true
            field.cancel()
        }
    }

    // Taps that nothing else takes hide the keyboard.
    MouseArea {
        objectName: "searchBackground"
        anchors.fill: parent
        Accessible.ignored: true
        onClicked: field.isFocus = false
    }

    SearchTextFiledContainerView {
        id: field

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.leftMargin: Scaling.scaledSize(16)
        anchors.rightMargin: Scaling.scaledSize(16)
        anchors.topMargin: Scaling.scaledSize(16)
        name: root.shownName
        onCancelButtonAction: root.cancelButtonAction()
    }

    ListView {
        id: list

        objectName: "searchResults"
        anchors.left: field.left
        anchors.right: field.right
        anchors.top: field.bottom
        anchors.topMargin: Scaling.scaledSize(8)
        anchors.bottom: parent.bottom
        visible: results.count > 0
        clip: true
        model: results
        boundsBehavior: Flickable.StopAtBounds

        // The row's audioStory comes from the model's role of that name.
        delegate: SearchDetailContainerView {
            id: row

            width: ListView.view.width
            onTapped: {
                App.logEvent(LibraryRules.searchDetailEventCase(root.searchName))
                root.tapAction(row.audioStory)
            }
        }

        // Room below the last result; a margin, as Qt 6.4's views cannot create a
        // footer component from a bound file.
        bottomMargin: Scaling.scaledHeight(150)
    }

    Column {
        objectName: "searchEmptyState"
        anchors.top: field.bottom
        anchors.topMargin: Scaling.scaledSize(8)
        anchors.horizontalCenter: parent.horizontalCenter
        visible: results.count === 0
        spacing: 0

        Item {
            width: 1
            height: Scaling.scaledHeight(220)
        }

        Column {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: Scaling.scaledSize(21)

            AssetImage {
                anchors.horizontalCenter: parent.horizontalCenter
                name: "emptyDataIcon"
                width: Scaling.scaledWidth(100)
                height: Scaling.scaledHeight(100)
            }

            Text {
                objectName: "searchEmptyText"
                anchors.horizontalCenter: parent.horizontalCenter
                // Wraps when a larger desktop text makes it wider than the screen.
                width: Math.min(implicitWidth, root.width - 2 * Scaling.scaledSize(16))
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: qsTr("No %1 found").arg(root.shownName)
                font: TextStyles.body
                color: "white"
            }
        }
    }
}
