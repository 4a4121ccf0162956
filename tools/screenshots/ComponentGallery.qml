pragma ComponentBehavior: Bound

import QtQuick
import Velmo

// Every shared control, colour and picture on one page, for looking at them
// (the screenshot tour renders it section by section, one window height a page).
Item {
    id: root

    // "streak", "controls", "colours", "icons", "pictures"; empty: all of them.
    property string section: ""
    // The window-high page the view scrolls to.
    property int page: 0
    readonly property int pageCount: Math.max(1, Math.ceil(content.height / Math.max(1, root.height)))

    // Line icons and glyphs; every other picture is shown large.
    readonly property var iconNames: [
        "homeIcon", "storiesIcon", "musicIcon", "meditationIcon", "settingIcon",
        "searchIcon", "clearIcon", "closeIcon", "roundeCloseIcon", "backButtonIcon",
        "backward15Icon", "forward15Icon", "sleepPlayIcon", "sleepPauseIcon", "pauseIcon", "smallPauseIcon",
        "lock", "unlockIcon", "voiceIcon", "updateIcon",
        "aboutIcon", "accountIcon", "contactUsIcon", "privacyIcon", "rateIcon", "settingSupportIcon",
        "shareIcon", "termsIcon", "deleteIcon",
        "streakEmptyIcon", "streakFillIcon", "bookIcon", "detailMusicIcon", "detailMeditationIcon",
        "onboardingStoryIcon", "onboardingMeditationIcon", "onboardingMusicIcon", "mindIcon", "stressIcon",
        "fallSleepIcon", "happinessIcon", "performanceIcon", "ambientIcon",
        "univerCityIcon", "harvardUniversityIcon", "testimonialIcon"
    ]
    // Glyphs drawn dark, for a light button.
    readonly property var darkNames: ["sleepPlayIcon", "sleepPauseIcon"]
    readonly property var pictureNames: Array.from(ImageResource.names).filter(name => !root.iconNames.includes(name))

    function shows(name: string): bool {
        return root.section === "" || root.section === name
    }

    NightSky {
        anchors.fill: parent
    }

    Flickable {
        id: flick

        anchors.fill: parent
        contentWidth: width
        contentHeight: content.height
        contentY: Math.max(0, Math.min(root.page * root.height, content.height - root.height))
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: content

            x: Scaling.scaledSize(16)
            width: flick.width - 2 * Scaling.scaledSize(16)
            topPadding: Scaling.scaledSize(48)
            bottomPadding: Scaling.scaledSize(32)
            spacing: Scaling.scaledSize(24)

            // The home screen's streak card, short and long.
            Column {
                visible: root.shows("streak")
                width: parent.width
                spacing: Scaling.scaledSize(20)

                Text {
                    text: "Streak and voice"
                    font: TextStyles.title
                    color: "white"
                }
                StreckContainterView {
                    width: parent.width + 2 * Scaling.scaledSize(16)
                    x: -Scaling.scaledSize(16)
                    totalDayStreak: 1
                }
                StreckContainterView {
                    width: parent.width + 2 * Scaling.scaledSize(16)
                    x: -Scaling.scaledSize(16)
                    totalDayStreak: 12
                }
                NarrationVoiceView {
                    width: parent.width
                    selectedGender: "Female"
                }
            }

            // Controls
            Column {
                visible: root.shows("controls")
                width: parent.width
                spacing: Scaling.scaledSize(20)

                Text {
                    text: "Components"
                    font: TextStyles.title
                    color: "white"
                }

                Rectangle {
                    width: parent.width
                    height: Scaling.scaledHeight(95)
                    radius: 10
                    color: Qt.rgba(1, 1, 1, 0.1)
                    border.width: 1
                    border.color: ColorResource.appPurple

                    Column {
                        anchors.left: parent.left
                        anchors.leftMargin: Scaling.scaledSize(16)
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: Scaling.scaledSize(4)

                        OutlinedText {
                            text: "12 day streak"
                            font: TextStyles.title
                            strokeColor: ColorResource.appPurple
                            strokeWidth: 1
                            fillColor: "white"
                        }
                        OutlinedText {
                            text: "Keep it up! "
                            font: TextStyles.body
                            strokeColor: ColorResource.appPurple
                            strokeWidth: 1
                            fillColor: "white"
                        }
                    }

                    AssetImage {
                        anchors.right: parent.right
                        anchors.rightMargin: Scaling.scaledSize(16)
                        anchors.verticalCenter: parent.verticalCenter
                        width: Scaling.scaledWidth(80)
                        height: Scaling.scaledHeight(80)
                        name: "streackHomeIcon"
                    }
                }

                OutlinedText {
                    text: "Halo only"
                    font: Fonts.named("Lexend-Regular", Scaling.scaledFontSize(28))
                    strokeColor: "white"
                    strokeWidth: 3
                }

                CustomButtonStyle {
                    width: parent.width
                    text: "Continue"
                }

                CustomButtonStyle {
                    width: parent.width
                    text: "Pressed"
                    down: true
                }

                CustomToggleStyle {
                    width: parent.width
                    text: "Bedtime reminder"
                    checked: true
                }

                CustomToggleStyle {
                    width: parent.width
                    text: "Sleep sounds"
                    checked: false
                }

                Column {
                    width: parent.width
                    spacing: Scaling.scaledSize(5)

                    CustomSliderView {
                        width: parent.width
                        Accessible.name: qsTr("Position")
                        value: 754
                        rangeUpper: 1840
                        thumbSize: 10
                    }

                    Item {
                        width: parent.width
                        height: elapsed.height

                        Text {
                            id: elapsed

                            text: "12:34"
                            font: TextStyles.caption
                            color: "white"
                        }
                        Text {
                            anchors.right: parent.right
                            text: "30:40"
                            font: TextStyles.caption
                            color: "white"
                        }
                    }
                }

                // The player's controls, with the glyphs in place.
                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: Scaling.scaledSize(45)

                    AssetImage {
                        anchors.verticalCenter: parent.verticalCenter
                        width: Scaling.scaledWidth(36)
                        height: Scaling.scaledHeight(36)
                        name: "backward15Icon"
                    }
                    Rectangle {
                        width: Scaling.scaledWidth(80)
                        height: Scaling.scaledHeight(80)
                        radius: width / 2
                        color: ColorResource.appE6E7F2

                        Rectangle {
                            anchors.centerIn: parent
                            width: parent.width + 10
                            height: parent.height + 10
                            radius: width / 2
                            color: "transparent"
                            border.width: 10
                            border.color: Qt.rgba(ColorResource.appE6E7F2.r, ColorResource.appE6E7F2.g,
                                                  ColorResource.appE6E7F2.b, 0.3)
                        }
                        AssetImage {
                            anchors.centerIn: parent
                            width: Scaling.scaledWidth(20)
                            height: Scaling.scaledHeight(20)
                            name: "sleepPauseIcon"
                        }
                    }
                    AssetImage {
                        anchors.verticalCenter: parent.verticalCenter
                        width: Scaling.scaledWidth(36)
                        height: Scaling.scaledHeight(36)
                        name: "forward15Icon"
                    }
                }

                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: Scaling.scaledSize(32)

                    Repeater {
                        model: [["lock", "Hold to Unlock"], ["unlockIcon", "Lock"]]

                        Column {
                            id: lockControl

                            required property var modelData

                            spacing: Scaling.scaledSize(4)

                            Rectangle {
                                anchors.horizontalCenter: parent.horizontalCenter
                                width: Scaling.scaledWidth(48)
                                height: Scaling.scaledHeight(48)
                                radius: width / 2
                                color: "white"

                                AssetImage {
                                    anchors.centerIn: parent
                                    width: Scaling.scaledWidth(20)
                                    height: Scaling.scaledHeight(20)
                                    name: lockControl.modelData[0]
                                    tint: ColorResource.appPurple
                                }
                            }
                            Text {
                                anchors.horizontalCenter: parent.horizontalCenter
                                text: lockControl.modelData[1]
                                font: TextStyles.caption
                                color: "white"
                            }
                        }
                    }

                    Column {
                        spacing: Scaling.scaledSize(4)

                        RemoteImage {
                            anchors.horizontalCenter: parent.horizontalCenter
                            width: Scaling.scaledWidth(48)
                            height: Scaling.scaledHeight(48)
                            url: ""
                        }
                        Text {
                            text: "Loading"
                            font: TextStyles.caption
                            color: "white"
                        }
                    }
                }

                Column {
                    width: parent.width
                    spacing: Scaling.scaledSize(6)

                    Repeater {
                        model: ["Lexend-ExtraLight", "Lexend-Light", "Lexend-Regular", "Lexend-Medium",
                            "Lexend-SemiBold", "Lexend-Bold"]

                        Text {
                            required property string modelData

                            text: modelData + " · Sleep well"
                            font: Fonts.named(modelData, Scaling.scaledFontSize(18))
                            color: "white"
                        }
                    }
                    Text {
                        text: "Velmo"
                        font: TextStyles.display
                        color: "white"
                    }
                }
            }

            // Colours
            Column {
                visible: root.shows("colours")
                width: parent.width
                spacing: Scaling.scaledSize(12)

                Text {
                    text: "Colours"
                    font: TextStyles.title
                    color: "white"
                }

                Grid {
                    columns: 2
                    columnSpacing: Scaling.scaledSize(12)
                    rowSpacing: Scaling.scaledSize(12)

                    Repeater {
                        model: ColorResource.names

                        Rectangle {
                            id: swatch

                            required property string modelData
                            readonly property color swatchColor: ColorResource.named(modelData)

                            width: (content.width - Scaling.scaledSize(12)) / 2
                            height: Scaling.scaledHeight(96)
                            radius: 12
                            color: swatchColor
                            border.width: 1
                            border.color: Qt.rgba(1, 1, 1, 0.2)

                            Column {
                                anchors.left: parent.left
                                anchors.bottom: parent.bottom
                                anchors.margins: Scaling.scaledSize(10)

                                Text {
                                    text: swatch.modelData
                                    font: Fonts.named("Lexend-Regular", Scaling.scaledFontSize(13))
                                    color: swatch.swatchColor.hslLightness > 0.6 ? "#1b1740" : "white"
                                }
                                Text {
                                    text: swatch.swatchColor.toString().toUpperCase()
                                    font: TextStyles.footnote
                                    color: swatch.swatchColor.hslLightness > 0.6 ? "#1b1740" : "white"
                                }
                            }
                        }
                    }
                }
            }

            // Icons
            Column {
                visible: root.shows("icons")
                width: parent.width
                spacing: Scaling.scaledSize(12)

                Text {
                    text: "Icons"
                    font: TextStyles.title
                    color: "white"
                }

                Grid {
                    columns: 4
                    columnSpacing: Scaling.scaledSize(8)
                    rowSpacing: Scaling.scaledSize(8)

                    Repeater {
                        model: root.iconNames

                        Rectangle {
                            id: iconTile

                            required property string modelData
                            readonly property bool dark: root.darkNames.includes(modelData)

                            width: (content.width - 3 * Scaling.scaledSize(8)) / 4
                            height: width
                            radius: 10
                            color: dark ? ColorResource.appE6E7F2 : Qt.rgba(1, 1, 1, 0.1)

                            AssetImage {
                                anchors.horizontalCenter: parent.horizontalCenter
                                y: parent.height * 0.16
                                width: parent.width * 0.42
                                height: width
                                name: iconTile.modelData
                            }
                            Text {
                                anchors.bottom: parent.bottom
                                anchors.bottomMargin: 4
                                width: parent.width
                                horizontalAlignment: Text.AlignHCenter
                                text: iconTile.modelData.replace("Icon", "")
                                font: Fonts.named("Lexend-ExtraLight", 9)
                                color: iconTile.dark ? "#1b1740" : ColorResource.appA0A0A0
                                elide: Text.ElideRight
                            }
                        }
                    }
                }
            }

            // Pictures
            Column {
                visible: root.shows("pictures")
                width: parent.width
                spacing: Scaling.scaledSize(12)

                Text {
                    text: "Pictures"
                    font: TextStyles.title
                    color: "white"
                }

                Grid {
                    columns: 2
                    columnSpacing: Scaling.scaledSize(12)
                    rowSpacing: Scaling.scaledSize(12)

                    Repeater {
                        model: root.pictureNames

                        Rectangle {
                            id: pictureTile

                            required property string modelData

                            width: (content.width - Scaling.scaledSize(12)) / 2
                            height: width * 1.1
                            radius: 12
                            color: Qt.rgba(0, 0, 0, 0.35)
                            border.width: 1
                            border.color: Qt.rgba(1, 1, 1, 0.12)
                            clip: true

                            AssetImage {
                                anchors.fill: parent
                                anchors.margins: 8
                                anchors.bottomMargin: 24
                                name: pictureTile.modelData
                            }
                            Text {
                                anchors.bottom: parent.bottom
                                anchors.bottomMargin: 6
                                width: parent.width
                                horizontalAlignment: Text.AlignHCenter
                                text: pictureTile.modelData
                                font: Fonts.named("Lexend-ExtraLight", 11)
                                color: "white"
                            }
                        }
                    }
                }
            }
        }
    }
}
