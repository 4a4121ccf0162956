pragma ComponentBehavior: Bound

import QtQuick
import Velmo

// The "App Settings" group: rating, sharing and the about page.
Column {
    id: root

    required property SettingsLinks links

    signal shareAction

    spacing: Scaling.scaledSize(7)

    Text {
        width: root.width
        text: qsTr("App Settings")
        font: TextStyles.body
        color: "white"
    }

    Column {
        width: root.width
        spacing: Scaling.scaledSize(8)

        SettingContainerView {
            width: parent.width
            image: "rateIcon"
            title: qsTr("Rate US")
            onAction: root.links.openStoreReview()
        }

        SettingContainerView {
            width: parent.width
            image: "shareIcon"
            title: qsTr("Share App")
            showsChevron: false
            onAction: root.shareAction()
        }

        SettingContainerView {
            width: parent.width
            image: "aboutIcon"
            title: qsTr("About App")
            onAction: root.links.openLink(root.links.homePageUrl)
        }
    }
}
