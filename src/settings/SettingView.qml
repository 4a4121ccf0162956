pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Window
import Velmo

// The settings tab: the account screen and the narrator-voice sheet, the app's
// store pages and sharing, and the support and legal pages.
Item {
    id: root

    property NotificationManager notificationManager: App.notificationManager
    // Where the account screen is pushed (the main screen's stack, over the tab
    // bar); without one it covers this screen.
    property var navigationStack: null
    // Where the narrator-voice sheet is shown: the main screen gives a layer above
    // its tab bar, so that the sheet's buttons are not under it.
    property Item overlayParent: root
    property bool isShowMyAccountView: false
    property bool isShowNarratorVoice: false
    property bool isShowClearDownloads: false
    readonly property alias links: links
    readonly property Item myAccountView: root.navigationStack ? root.pushedAccount : accountLoader.item as Item
    property Item pushedAccount: null

    signal deleteAccountAction

    SettingsLinks {
        id: links
        opener: App.urlOpener
    }

    Component {
        id: myAccount
        MyAccountView {
            notificationManager: root.notificationManager
            onBackButtonAction: root.isShowMyAccountView = false
            onDeleteAccountAction: root.deleteAccountAction()
        }
    }

    onIsShowMyAccountViewChanged: {
        if (!root.navigationStack)
            return
        if (root.isShowMyAccountView) {
            root.pushedAccount = root.navigationStack.push(myAccount)
        } else if (root.pushedAccount) {
            const account = root.pushedAccount
            root.pushedAccount = null
            // Pop back to the tabs unless the account screen already left the stack.
            if (root.navigationStack.currentItem === account)
                root.navigationStack.pop()
        }
    }

    Column {
        id: page

        anchors.fill: parent
        anchors.leftMargin: Scaling.scaledSize(16)
        anchors.rightMargin: Scaling.scaledSize(16)
        anchors.topMargin: Scaling.scaledSize(54)
        spacing: Scaling.scaledSize(24)

        Text {
            width: parent.width
            text: qsTr("Settings")
            font: TextStyles.title
            color: "white"
        }

        Flickable {
            id: scroll

            width: parent.width
            height: page.height - y
            contentHeight: list.implicitHeight
            clip: true
            boundsBehavior: contentHeight > height ? Flickable.DragAndOvershootBounds : Flickable.StopAtBounds

            Column {
                id: list

                width: scroll.width
                spacing: Scaling.scaledSize(24)

                SettingContainerView {
                    width: list.width
                    image: "accountIcon"
                    title: qsTr("My Account")
                    isShowNavImage: true
                    onAction: root.isShowMyAccountView = true
                }

                SettingContainerView {
                    width: list.width
                    image: "voiceIcon"
                    title: qsTr("Narration Voice")
                    isShowNavImage: true
                    onAction: root.isShowNarratorVoice = true
                }

                // Velmo's own: how gently the player's sleep timer fades out.
                SleepTimerFadeRow {
                    objectName: "sleepTimerFadeRow"
                    width: list.width
                }

                // Velmo's own: the ambient sky stands still.
                SettingContainerView {
                    id: reduceMotionRow

                    width: list.width
                    image: "moonIcon"
                    title: qsTr("Reduce motion")
                    showsChevron: false
                    holdsSwitch: true
                    trailingWidth: reduceMotionSwitch.width

                    CustomToggleStyle {
                        id: reduceMotionSwitch

                        objectName: "reduceMotionToggle"
                        accessibleName: reduceMotionRow.title
                        anchors.right: parent.right
                        anchors.rightMargin: Scaling.scaledSize(14)
                        anchors.verticalCenter: parent.verticalCenter
                        width: implicitWidth
                        checked: App.settings.reduceMotion
                        onToggled: App.settings.reduceMotion = checked
                    }
                }

                // Velmo's own: off, no analytics event leaves the computer.
                SettingContainerView {
                    id: usageRow

                    width: list.width
                    image: "performanceIcon"
                    title: qsTr("Share usage statistics")
                    showsChevron: false
                    holdsSwitch: true
                    trailingWidth: shareUsageStatisticsSwitch.width

                    CustomToggleStyle {
                        id: shareUsageStatisticsSwitch

                        objectName: "shareUsageStatisticsToggle"
                        accessibleName: usageRow.title
                        anchors.right: parent.right
                        anchors.rightMargin: Scaling.scaledSize(14)
                        anchors.verticalCenter: parent.verticalCenter
                        width: implicitWidth
                        checked: App.settings.shareUsageStatistics
                        onToggled: App.settings.shareUsageStatistics = checked
                    }
                }

                // Velmo's own: the room the downloads take; a tap offers to clear them.
                SettingContainerView {
                    objectName: "storageRow"
                    width: list.width
                    image: "deleteIcon"
                    title: qsTr("Storage")
                    showsChevron: false
                    trailingWidth: storageUsedText.width
                    onAction: root.isShowClearDownloads = true

                    Text {
                        id: storageUsedText

                        objectName: "storageUsedText"
                        anchors.right: parent.right
                        anchors.rightMargin: Scaling.scaledSize(14)
                        anchors.verticalCenter: parent.verticalCenter
                        text: App.storage.usedText
                        font: TextStyles.captionRegular
                        color: "white"
                        opacity: 0.6
                    }
                }

                AppSettingsView {
                    width: list.width
                    links: links
                    onShareAction: {
                        if (App.shareSheet.shareLink(links.storeProductPageUrl))
                            copiedNote.show()
                    }
                }

                SettingOtherView {
                    width: list.width
                    links: links
                }

                Item {
                    width: 1
                    height: Scaling.scaledHeight(100)
                }
            }
        }
    }

    // The desktop's share of a link: it is on the clipboard.
    Rectangle {
        id: copiedNote

        function show() {
            copiedNote.opacity = 1
            hideTimer.restart()
        }

        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: Scaling.scaledHeight(120)
        width: noteText.implicitWidth + Scaling.scaledSize(32)
        height: Scaling.scaledSize(40)
        radius: height / 2
        color: Qt.rgba(1, 1, 1, 0.15)
        opacity: 0
        visible: opacity > 0

        Behavior on opacity { NumberAnimation { duration: 200 } }

        Text {
            id: noteText
            anchors.centerIn: parent
            text: qsTr("Link copied")
            font: TextStyles.captionRegular
            color: "white"
        }

        Timer {
            id: hideTimer
            interval: 2000
            onTriggered: copiedNote.opacity = 0
        }
    }

    // The account screen when there is no stack to push it on.
    BoundLoader {
        id: accountLoader

        anchors.fill: parent
        active: root.isShowMyAccountView && !root.navigationStack
        sourceComponent: myAccount
    }

    // "Clear downloads", confirmed first; over the tab bar like the sheet.
    BoundLoader {
        objectName: "clearDownloadsAlert"
        parent: root.overlayParent
        anchors.fill: parent
        active: root.isShowClearDownloads
        // Shown only while asking: the main screen switches off what lies beneath.
        visible: root.isShowClearDownloads
        sourceComponent: DeleteAccountAlertView {
            message: qsTr("Clear downloads? Stories, music and pictures will be downloaded again when played.")
            confirmTitle: qsTr("Clear downloads")
            onCancelAction: root.isShowClearDownloads = false
            onDeleteAction: {
                root.isShowClearDownloads = false
                App.storage.clear()
            }
        }
    }

    // Measured again each time the tab is shown: pictures arrive without telling.
    onVisibleChanged: {
        if (root.visible)
            App.storage.refresh()
    }
    Component.onCompleted: App.storage.refresh()

    // The narrator-voice sheet from the bottom: one fixed height, rounded top
    // corners. Dragging it down or tapping above it closes it.
    BottomSheet {
        id: sheetLayer

        parent: root.overlayParent
        anchors.fill: parent
        panelName: "narratorVoiceSheet"
        Accessible.name: qsTr("Narrator voice")
        // Never shorter than its content: "Save" must stay on screen.
        panelHeight: {
            const needed = sheetContent.item ? sheetContent.item.implicitHeight : 0
            if (Scaling.isPadDevice)
                return Math.max(needed, Scaling.scaledHeight(320))
            if (Scaling.screenHeight < 812)
                return Math.max(needed, 200)
            return Math.max(needed, Scaling.scaledHeight(250))
        }
        cornerRadius: 30
        scrimOpacity: 0.3
        showsClouds: false
        dragCloseFraction: 1 / 3
        slideDuration: 300
        onShownChanged: root.isShowNarratorVoice = sheetLayer.shown

        Loader {
            id: sheetContent

            width: parent.width
            height: sheetLayer.panelHeight
            active: sheetLayer.shown
            source: "qrc:/Velmo/voice/NarratorVoiceSheetView.qml"
        }

        Connections {
            target: sheetContent.item
            ignoreUnknownSignals: true
            function onCloseAction() { sheetLayer.close() }
        }
    }

    onIsShowNarratorVoiceChanged: sheetLayer.shown = root.isShowNarratorVoice
}
