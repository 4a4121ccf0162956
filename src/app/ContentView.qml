pragma ComponentBehavior: Bound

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

    Dialog {
        id: trackingConsent

        readonly property TrackingAuthorization tracking: App.trackingAuthorization

        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 340)
        modal: true
        closePolicy: Popup.NoAutoClose
        visible: tracking ? tracking.isAsking : false
        title: qsTr("Allow Velmo to track your activity?")

        contentItem: Label {
            text: qsTr("This helps us understand which stories help you sleep. You can change this later.")
            wrapMode: Text.WordWrap
        }
        footer: DialogButtonBox {
            Button {
                text: qsTr("Ask App Not to Track")
                DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
            }
            Button {
                text: qsTr("Allow")
                DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole
            }
            onAccepted: trackingConsent.tracking.answer(true)
            onRejected: trackingConsent.tracking.answer(false)
        }
    }
}
