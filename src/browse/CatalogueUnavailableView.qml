pragma ComponentBehavior: Bound

import QtQuick
import Velmo

// What the home feed and the library tabs show when there is no catalogue to show:
// the headline, the reason in one line and "Try again". The catalogue model keeps
// retrying on its own meanwhile.
Item {
    id: root

    property CatalogueStatus catalogueStatus: null

    Column {
        anchors.centerIn: parent
        width: parent.width - 2 * Scaling.scaledSize(32)
        spacing: Scaling.scaledSize(16)

        Text {
            objectName: "unavailableMessage"
            width: parent.width
            text: root.catalogueStatus ? root.catalogueStatus.message : ""
            color: "white"
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            font: TextStyles.subheading
        }

        Text {
            objectName: "unavailableReason"
            width: parent.width
            text: root.catalogueStatus ? root.catalogueStatus.reason : ""
            color: "white"
            opacity: 0.7
            horizontalAlignment: Text.AlignHCenter
            maximumLineCount: 1
            elide: Text.ElideRight
            font: TextStyles.caption
        }

        CustomButtonStyle {
            objectName: "tryAgainButton"
            width: parent.width
            text: qsTr("Try again")
            enabled: root.catalogueStatus !== null && !root.catalogueStatus.isRetrying
            opacity: enabled ? 1 : 0.5
            onClicked: {
                if (root.catalogueStatus)
                    root.catalogueStatus.tryAgain()
            }
        }
    }
}
