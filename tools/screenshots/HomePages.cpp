#include "ScreenshotPage.h"
#include "TourWorld.h"

#include <QQmlEngine>
#include <QQuickItem>

using namespace Qt::StringLiterals;

namespace {

void withWorld(QQmlEngine &engine)
{
    if (TourWorld *world = TourWorld::instance())
        world->provideTo(engine);
}

QQuickItem *findItem(QQuickItem &root, const QString &name)
{
    return root.findChild<QQuickItem *>(name);
}

// Scrolls the home feed to its end, where the banner and the streak card are.
void scrollFeedToEnd(QQuickItem &root)
{
    QQuickItem *feed = findItem(root, u"feed"_s);
    if (!feed)
        return;
    const qreal end = feed->property("contentHeight").toReal() - feed->height();
    feed->setProperty("contentY", qMax<qreal>(0, end));
}

} // namespace

QList<ScreenshotPage> homePages()
{
    const QUrl mainView(u"qrc:/Velmo/app/MainView.qml"_s);
    const QUrl homeView(u"qrc:/Velmo/browse/HomeView.qml"_s);
    return {
        // Before the catalogue arrives: the greeting over a spinner.
        { u"home-loading"_s, homeView, { { u"homeViewModel"_s, QVariant::fromValue<QObject *>(nullptr) } },
            withWorld },
        { u"home-feed"_s, mainView, { { u"selectedTab"_s, 0 } }, withWorld },
        { u"home-banner-and-streak"_s, mainView, { { u"selectedTab"_s, 0 } }, withWorld, scrollFeedToEnd },
    };
}
