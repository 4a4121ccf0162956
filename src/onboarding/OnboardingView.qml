pragma ComponentBehavior: Bound

import QtQuick
import Velmo

// The introduction: three content pages and the sleep-science page, with page dots
// and a next button that finishes the introduction on the last page.
Item {
    id: root

    // Called once, when the next button is pressed on the last page.
    signal continueAction()

    property int selectedIndex: 0
    // `OnboardingModel` records of the content pages; the fourth page has its own content.
    readonly property var onboardingData: [
        {
            title: qsTr("Drift off with \n Sleep"),
            titleSubText: qsTr(" Stories"),
            subTitle: qsTr("Soothing bedtime tales to calm your mind \n and help you fall asleep faster."),
            image: "onboarding1"
        },
        {
            title: qsTr("Relax with \n Soothing"),
            titleSubText: qsTr(" Music"),
            subTitle: qsTr("Peaceful melodies and nature sounds to \n set the mood for deep rest."),
            image: "onboarding2"
        },
        {
            title: qsTr("Find stillness \n with"),
            titleSubText: qsTr(" Meditation"),
            subTitle: qsTr("Guided meditations to release tension and \n prepare your body for sleep."),
            image: "onboarding3"
        },
        {}
    ]
    readonly property int numberOfPages: root.onboardingData.length
    property bool _finished: false

    function nextButtonAction() {
        if (root.selectedIndex === root.numberOfPages - 1) {
            if (root._finished)
                return;
            root._finished = true;
            root.continueAction();
        } else {
            root.selectedIndex += 1;
        }
    }

    Component.onCompleted: App.logEvent("onboardingStart")
    // Both ways: the pager turns pages itself (swipe, wheel, keys) and follows the button.
    onSelectedIndexChanged: pager.selectedIndex = root.selectedIndex

    NightSky {
        anchors.fill: parent
    }

    PagingTabView {
        id: pager

        objectName: "pager"
        // One column, centred, on a window wider than a phone: the pictures are
        // drawn for a portrait page.
        anchors.horizontalCenter: parent.horizontalCenter
        width: Scaling.columnWidth(root.width)
        height: root.height
        selectedIndex: root.selectedIndex
        onSelectedIndexChanged: root.selectedIndex = selectedIndex
        tabCount: root.numberOfPages
        onNextButtonAction: root.nextButtonAction()
        content: Component {
            BoundLoader {
                id: page

                required property int index

                width: pager.width
                height: pager.height
                sourceComponent: page.index < 3 ? contentPage : sciencePage

                Component {
                    id: contentPage
                    OnboardingContainerView {
                        isCurrent: page.index === root.selectedIndex
                        bottomInset: pager.controlsHeight
                        title: root.onboardingData[page.index].title
                        titleSubText: root.onboardingData[page.index].titleSubText
                        subTitle: root.onboardingData[page.index].subTitle
                        image: root.onboardingData[page.index].image
                    }
                }
                Component {
                    id: sciencePage
                    OnboardingFourView {
                        isCurrent: page.index === root.selectedIndex
                        bottomInset: pager.controlsHeight
                    }
                }
            }
        }
    }
}
