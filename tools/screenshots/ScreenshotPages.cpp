#include "ScreenshotPage.h"

using namespace Qt::StringLiterals;

QList<ScreenshotPage> screenshotPages()
{
    const QUrl gallery(u"qrc:/Velmo/browse/ComponentGallery.qml"_s);
    return {
        { u"gallery-controls"_s, gallery, { { u"section"_s, u"controls"_s } }, {} },
        { u"gallery-colours"_s, gallery, { { u"section"_s, u"colours"_s } }, {} },
        { u"gallery-icons"_s, gallery, { { u"section"_s, u"icons"_s } }, {} },
        { u"gallery-pictures"_s, gallery, { { u"section"_s, u"pictures"_s } }, {} },
        { u"streak-and-voice"_s, QUrl(u"qrc:/Velmo/browse/ComponentGallery.qml"_s), { { u"section"_s, u"streak"_s } }, {} },
    };
}
