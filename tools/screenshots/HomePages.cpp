/*
 * Lists the home-screen pages to capture, each with a name, a QML file, starting properties and a
 * function that prepares the engine. State held by the TourWorld is changed in that preparation,
 * while scrolling and opening a sheet need the root item and so go in an optional last function.
 */
#include "ScreenshotPage.h"
#include "TourWorld.h"
#include "rating/RatingController.h"

#include <QQmlEngine>
#include <QQuickItem>

using namespace Qt::StringLiterals;

namespace {

// Wraps a change to the world as an engine set-up function. The change is captured by value, so it
// outlives this call.
std::function<void(QQmlEngine &)> setUpAnd(std::function<void(TourWorld &)> change)
{
    return [change](QQmlEngine &engine) {
        // Must come first, since the change works on the world that instance() returns afterwards.
        TourWorld::setUp(engine);
        if (TourWorld *world = TourWorld::instance())
            change(*world);
    };
}

void openStreakSheet(QQuickItem &root)
{
    // Does nothing when the property is missing or holds no item.
    if (auto *home = root.property("tabScreen").value<QQuickItem *>())
        QMetaObject::invokeMethod(home, "openStreakSheet");
}

// Searches all descendants by objectName, and gives null when none matches.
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
    // With content 2000 high in a view of 800 this gives 1200. Content of 500 gives -300, which is
    // raised to 0.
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
            TourWorld::setUp },
        { u"home-feed"_s, mainView, { { u"selectedTab"_s, 0 } }, TourWorld::setUp },
        { u"home-banner-and-streak"_s, mainView, { { u"selectedTab"_s, 0 } }, TourWorld::setUp,
            scrollFeedToEnd },
        { u"home-rating-prompt"_s, mainView, { { u"selectedTab"_s, 0 } },
            setUpAnd([](TourWorld &world) { world.app().ratingController().setIsShowRatingPopup(true); }) },
        { u"home-rating-thanks"_s, mainView, { { u"selectedTab"_s, 0 } }, setUpAnd([](TourWorld &world) {
             world.app().ratingController().setIsShowThanksForRatingView(true);
         }) },
        { u"home-streak-sheet-one-week"_s, mainView, { { u"selectedTab"_s, 0 } },
            setUpAnd([](TourWorld &world) { world.setStreakDays(1); }), openStreakSheet },
        { u"home-streak-sheet-two-weeks"_s, mainView, { { u"selectedTab"_s, 0 } },
            setUpAnd([](TourWorld &world) { world.setStreakDays(9); }), openStreakSheet },
    };
}
