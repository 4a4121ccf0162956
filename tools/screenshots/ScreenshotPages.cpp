/*
 * Puts together the whole tour: a few pages of its own first, then the lists the other page
 * sources build.
 */
#include "ScreenshotPage.h"
#include "TourWorld.h"

using namespace Qt::StringLiterals;

// These are declared here and not in the header, so each signature has to match its definition or
// the link fails. playerPages() comes from ScreenshotPage.h.
QList<ScreenshotPage> homePages();
QList<ScreenshotPage> libraryPages();
QList<ScreenshotPage> streakRatingPages();
QList<ScreenshotPage> onboardingPages();
QList<ScreenshotPage> quizVoicePages();
QList<ScreenshotPage> settingsPages();

QList<ScreenshotPage> screenshotPages()
{
    const QUrl gallery(u"qrc:/tour/ComponentGallery.qml"_s);
    QList<ScreenshotPage> pages {
        { u"main-tabs-settings"_s, QUrl(u"qrc:/Velmo/app/MainView.qml"_s), { { u"selectedTab"_s, 4 } },
            TourWorld::setUp },
        { u"force-update"_s, QUrl(u"qrc:/Velmo/remoteconfig/ForceUpdateAlertView.qml"_s), {}, {} },
        { u"gallery-controls"_s, gallery, { { u"section"_s, u"controls"_s } }, TourWorld::setUp },
        { u"gallery-colours"_s, gallery, { { u"section"_s, u"colours"_s } }, TourWorld::setUp },
        { u"gallery-icons"_s, gallery, { { u"section"_s, u"icons"_s } }, TourWorld::setUp },
        { u"gallery-pictures"_s, gallery, { { u"section"_s, u"pictures"_s } }, TourWorld::setUp },
        { u"streak-and-voice"_s, QUrl(u"qrc:/tour/ComponentGallery.qml"_s), { { u"section"_s, u"streak"_s } },
            TourWorld::setUp },
    };
    // The order of these lines is the order the pages are taken in, so a new list goes where its
    // pictures should come.
    pages += homePages();
    pages += libraryPages();
    pages += playerPages();
    pages += streakRatingPages();
    pages += onboardingPages();
    pages += quizVoicePages();
    pages += settingsPages();
    return pages;
}
