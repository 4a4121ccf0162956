pragma ComponentBehavior: Bound

import QtQuick
import Velmo

// The bedtime wheel on its own: a 12-hour locale at the onboarding's height and
// a 24-hour one at the account screen's.
Rectangle {
    id: root

    gradient: Gradient {
        GradientStop { position: 0; color: "black" }
        GradientStop { position: 1; color: ColorResource.linearBackground }
    }

    Column {
        anchors.fill: parent
        anchors.margins: Scaling.scaledSize(16)
        anchors.topMargin: Scaling.scaledSize(48)
        spacing: Scaling.scaledSize(24)

        Text {
            text: "en_US"
            color: "white"
            font: TextStyles.body
        }

        TimeWheelPickerView {
            width: parent.width
            localeId: "en_US"
            timeZoneId: "UTC"
            selectedTime: new Date(Date.UTC(2026, 11, 16, 22, 30))
        }

        Text {
            text: "de_DE"
            color: "white"
            font: TextStyles.body
        }

        TimeWheelPickerView {
            width: parent.width
            designHeight: 200
            localeId: "de_DE"
            timeZoneId: "UTC"
            selectedTime: new Date(Date.UTC(2026, 11, 16, 7, 5))
        }
    }
}
