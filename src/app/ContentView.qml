pragma ComponentBehavior: Bound

import QtQuick
import Velmo

// The root screen: shows what the router decides, and Velmo's own tracking
// consent dialog when the tracking prompt asks.
Item {
    id: root

    readonly property RootRouter router: App.router
    readonly property int route: router.route
    // The main screen while it shows, for the window's shortcuts.
    readonly property MainView mainView: root.route === RootRouter.Main ? screen.item as MainView : null

    BoundLoader {
        id: screen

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
        ForceUpdateAlertView {
            onUpdateNow: App.updateNow()
        }
    }

    Component {
        id: introduction
        OnboardingView {
            onContinueAction: root.router.finishIntroduction()
        }
    }

    Component {
        id: accountOnboarding
        AccountOnboardingFlow {
            onFinishFlowAction: root.router.finishAccountOnboarding()
        }
    }

    Component {
        id: main
        MainView {
            onDeleteAccountAction: root.router.deleteAccount()
            Component.onCompleted: root.router.mainViewAppeared()
        }
    }

    // Velmo's own prompts, over everything while a request waits for its answer.
    ConsentCard {
        readonly property NotificationPermissionDialog dialog: App.notificationPermissionDialog
        visible: dialog.isAsking
        title: qsTr("“Velmo” Would Like to Send You Notifications")
        message: qsTr("Notifications may include alerts, sounds and icon badges. You can change this in Settings.")
        onAnswered: allowed => dialog.answer(allowed)
    }

    // Velmo's notification-permission page (what a phone's settings page for the app
    // offers): the reminder screens open it after a refusal or to switch
    // notifications off.
    ConsentCard {
        id: notificationSettings

        objectName: "notificationSettingsPage"
        visible: false
        title: qsTr("Notifications for “Velmo”")
        message: qsTr("Velmo can remind you when it is time for bed.")
        onAnswered: allowed => {
            notificationSettings.visible = false
            App.notificationCenter.authorizationStatus = allowed ? NotificationCenter.Authorized
                                                                 : NotificationCenter.Denied
            App.notificationManager.refreshPermission()
        }

        Connections {
            target: App.notificationManager
            function onOpenUrlRequested(url) {
                if (String(url) === String(App.notificationManager.openSettingsURL))
                    notificationSettings.visible = true
            }
        }
    }

    ConsentCard {
        readonly property TrackingAuthorization tracking: App.trackingAuthorization
        visible: tracking.isAsking
        title: qsTr("Allow “Velmo” to track your activity across other companies’ apps and websites?")
        message: qsTr("This helps us understand which stories help you sleep. You can change this later.")
        denyText: qsTr("Ask App Not to Track")
        onAnswered: allowed => tracking.answer(allowed)
    }

    // The permission may have changed while Velmo was away.
    Component.onCompleted: App.notificationManager.refreshPermission()
}
