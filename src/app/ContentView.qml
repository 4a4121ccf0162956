import QtQuick
import QtQuick.Controls.Basic
import Velmo

// The root screen: shows what the router decides, and Velmo's own tracking
// consent dialog when the tracking prompt asks.
Item {
    id: root

    readonly property RootRouter router: App.router
    readonly property int route: router ? router.route : RootRouter.Introduction

    Loader {
        anchors.fill: parent
        sourceComponent: {
            switch (root.route) {
            case RootRouter.ForceUpdate:
                return forceUpdate;
            case RootRouter.Main:
                return main;
            case RootRouter.Introduction:
                return introduction;
            default:
                return accountOnboarding;
            }
        }
    }

    Component {
        id: forceUpdate
        PlaceholderScreen {
            title: qsTr("Update Required")
            note: qsTr("A new version of the app is available. Please update to continue using the app.")
        }
    }

    Component {
        id: introduction
        PlaceholderScreen {
            title: qsTr("Introduction")
            actionText: qsTr("Get Started")
            onAction: root.router.finishIntroduction()
        }
    }

    Component {
        id: accountOnboarding
        PlaceholderScreen {
            title: qsTr("Account onboarding")
            actionText: qsTr("Finish")
            onAction: root.router.finishAccountOnboarding()
        }
    }

    Component {
        id: main
        PlaceholderScreen {
            title: qsTr("Home")
            actionText: qsTr("Delete account")
            onAction: root.router.deleteAccount()
            Component.onCompleted: root.router?.mainViewAppeared()
        }
    }

    // Velmo's own consent prompt, over everything while the tracking request waits.
    Rectangle {
        id: trackingConsent

        readonly property TrackingAuthorization tracking: App.trackingAuthorization

        anchors.fill: parent
        visible: tracking ? tracking.isAsking : false
        color: "#99000000"

        MouseArea {
            anchors.fill: parent // keeps taps off the screen below
        }

        Rectangle {
            anchors.centerIn: parent
            width: Math.min(parent.width - 48, 340)
            height: consentColumn.implicitHeight + 40
            radius: 16
            color: "#1d1a45"
            border.color: "#33ffffff"

            Column {
                id: consentColumn
                anchors.centerIn: parent
                width: parent.width - 40
                spacing: 14

                Label {
                    width: parent.width
                    text: qsTr("Allow Velmo to track your activity?")
                    color: "white"
                    font.pixelSize: 18
                    font.weight: Font.Medium
                    wrapMode: Text.WordWrap
                    horizontalAlignment: Text.AlignHCenter
                }
                Label {
                    width: parent.width
                    text: qsTr("This helps us understand which stories help you sleep. You can change this later.")
                    color: "#ccffffff"
                    font.pixelSize: 14
                    wrapMode: Text.WordWrap
                    horizontalAlignment: Text.AlignHCenter
                }
                Button {
                    width: parent.width
                    text: qsTr("Allow")
                    onClicked: trackingConsent.tracking.answer(true)
                }
                Button {
                    width: parent.width
                    text: qsTr("Ask App Not to Track")
                    onClicked: trackingConsent.tracking.answer(false)
                }
            }
        }
    }
}
