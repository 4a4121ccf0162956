/*
 * Lists the tour's pages of the stories, music and meditation tabs. Each tab is taken as it loads,
 * with its second chip selected, and with its search open. The states are reached by `ready` steps
 * that set properties on the loaded root item, so they depend on the property and object names in
 * the QML.
 */
#include "ScreenshotPage.h"
#include "TourWorld.h"
#include "catalogue/SubCategory.h"

#include <QQmlEngine>
#include <QQuickItem>

using namespace Qt::StringLiterals;

namespace {

// Selects the tab's second category, as a chip tap would.
void selectSecondChip(QQuickItem &tab)
{
    auto *categories = tab.property("categories").value<QObject *>();
    // Stays null when the tab has no `categories` object, and the selection is then set to a null
    // category. Index 1 is the second entry, as `get` counts from 0.
    SubCategory *category = nullptr;
    if (categories)
        QMetaObject::invokeMethod(categories, "get", Q_RETURN_ARG(SubCategory *, category), Q_ARG(int, 1));
    tab.setProperty("selectedCategory", QVariant::fromValue(category));
}

// Opens the tab's search and types `query` into it.
std::function<void(QQuickItem &)> searchFor(const QString &query)
{
    // `query` is captured by value because the step runs long after searchFor() has returned.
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
        { u"library-stories"_s, stories, {}, TourWorld::setUp },
        { u"library-stories-chip"_s, stories, {}, TourWorld::setUp, selectSecondChip },
        { u"library-music"_s, music, {}, TourWorld::setUp },
        { u"library-music-chip"_s, music, {}, TourWorld::setUp, selectSecondChip },
        { u"library-meditation"_s, meditation, {}, TourWorld::setUp },
        { u"library-meditation-chip"_s, meditation, {}, TourWorld::setUp, selectSecondChip },
        { u"search-stories-all"_s, stories, {}, TourWorld::setUp, searchFor(QString()) },
        { u"search-music-results"_s, music, {}, TourWorld::setUp, searchFor(u"night"_s) },
        { u"search-meditation-empty"_s, meditation, {}, TourWorld::setUp, searchFor(u"zzz"_s) },
    };
}
