pragma ComponentBehavior: Bound

import QtQuick
import Velmo

// The "Other" group: support and the legal pages, in the browser.
Column {
    id: root

    required property SettingsLinks links

    spacing: Scaling.scaledSize(7)

    Text {
        width: root.width
        text: qsTr("Other")
        font: TextStyles.body
        color: "white"
    }

    Column {
        width: root.width
        spacing: Scaling.scaledSize(8)

        SettingContainerView {
            width: parent.width
            image: "contactUsIcon"
            title: qsTr("Contact Us")
            onAction: root.links.openLink(root.links.contactUsUrl)
        }

        SettingContainerView {
            width: parent.width
            image: "settingSupportIcon"
            title: qsTr("Support")
            onAction: root.links.openLink(root.links.supportPageUrl)
        }

        SettingContainerView {
            width: parent.width
            image: "privacyIcon"
            title: qsTr("Privacy Policy")
            onAction: root.links.openLink(root.links.privacyPolicyUrl)
        }

        SettingContainerView {
            width: parent.width
            image: "termsIcon"
            title: qsTr("Terms and Conditions")
            onAction: root.links.openLink(root.links.termsUrl)
        }
    }
}
