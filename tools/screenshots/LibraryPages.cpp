#include "ScreenshotPage.h"
#include "TourWorld.h"
#include "catalogue/SubCategory.h"
#include "platform/qml/QmlServices.h"

#include <QQmlEngine>
#include <QQuickItem>

using namespace Qt::StringLiterals;

namespace {

void withWorld(QQmlEngine &engine)
{
    TourWorld *world = TourWorld::instance();
    if (!world)
        return;
    world->provideTo(engine);
    // The tabs' category chips query the store.
    QmlServices::provide(&engine, &world->app().persistenceController().context());
}

// Selects the tab's second category, as a chip tap would.
void selectSecondChip(QQuickItem &tab)
{
    auto *categories = tab.property("categories").value<QObject *>();
    SubCategory *category = nullptr;
    if (categories)
        QMetaObject::invokeMethod(categories, "get", Q_RETURN_ARG(SubCategory *, category), Q_ARG(int, 1));
    tab.setProperty("selectedCategory", QVariant::fromValue(category));
}

// Opens the tab's search and types `query` into it.
std::function<void(QQuickItem &)> searchFor(const QString &query)
{
    return [query](QQuickItem &tab) {
        tab.setProperty("isShowSearchView", true);
        if (auto *search = tab.findChild<QQuickItem *>(u"searchView"_s))
            search->setProperty("searchText", query);
    };
}

} // namespace

QList<ScreenshotPage> libraryPages()
{
    const QUrl stories(u"qrc:/Velmo/browse/StoryView.qml"_s);
    const QUrl music(u"qrc:/Velmo/browse/MusicView.qml"_s);
    const QUrl meditation(u"qrc:/Velmo/browse/MeditationView.qml"_s);
    return {
        { u"library-stories"_s, stories, {}, withWorld },
        { u"library-stories-chip"_s, stories, {}, withWorld, selectSecondChip },
        { u"library-music"_s, music, {}, withWorld },
        { u"library-music-chip"_s, music, {}, withWorld, selectSecondChip },
        { u"library-meditation"_s, meditation, {}, withWorld },
        { u"library-meditation-chip"_s, meditation, {}, withWorld, selectSecondChip },
        { u"search-stories-all"_s, stories, {}, withWorld, searchFor(QString()) },
        { u"search-music-results"_s, music, {}, withWorld, searchFor(u"night"_s) },
        { u"search-meditation-empty"_s, meditation, {}, withWorld, searchFor(u"zzz"_s) },
    };
}
