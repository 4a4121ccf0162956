/*
 * Drives the library tabs for stories, music and meditation through a real window, checking chips,
 * grid, today's pick, search, keyboard focus and analytics events. Most tests build a fresh
 * TabScene, which loads a sample catalogue, creates one tab inside a navigation stack and shows
 * it; the test then taps or types and reads the result back from QML properties found by object
 * name. Expected values come from the same catalogue model the tab displays, or from the rows of
 * tabs_data. QML settles over several event loop turns, so state that follows an action is mostly
 * awaited with the QTRY macros.
 */
#include "LibraryFixture.h"
#include "browse/AudioStoryFilterModel.h"
#include "browse/ItemDuration.h"
#include "catalogue/SubCategory.h"
#include "platform/images/ImageNetworkFactory.h"
#include "support/AccessibleTree.h"
#include "support/QuickInput.h"
#include "support/ScriptedServer.h"
#include "ui/FontRegistry.h"
#include "ui/ScreenScale.h"

#include <QBuffer>
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTemporaryDir>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

// The QML module is linked statically, so its plugin class has to be referenced here; otherwise
// "import Velmo" would not find its types at run time.
Q_IMPORT_QML_PLUGIN(VelmoPlugin)

using namespace Qt::StringLiterals;
using Kind = AnalyticsEvent::Kind;

namespace {

// Turns an event kind into the string form that the recording analytics returns from names(), so
// expectations can be written with the enum.
QString logged(Kind kind)
{
    return AnalyticsEvent(kind).eventName();
}

// The grid's cells that exist, shown or kept for reuse.
QList<QQuickItem *> builtCells(QQuickItem *grid)
{
    QList<QQuickItem *> cells;
    // A null grid, or one without a content item, yields an empty list instead of a crash.
    auto *content = grid ? grid->property("contentItem").value<QQuickItem *>() : nullptr;
    if (!content)
        return cells;
    // The content item may also parent things that are not cells. Asking for a property an object
    // lacks gives an invalid QVariant, so modelData picks out the delegates.
    for (QQuickItem *child : content->childItems()) {
        if (child->property("modelData").isValid())
            cells.append(child);
    }
    return cells;
}

// The grid's cells that stand for an item now (not those kept for reuse), in the
// model's order.
QList<QQuickItem *> shownCells(QQuickItem *grid)
{
    QList<QQuickItem *> cells;
    // A null grid counts as having no items, so the loop is skipped.
    const int count = grid ? grid->property("count").toInt() : 0;
    for (int index = 0; index < count; ++index) {
        QQuickItem *cell = nullptr;
        // The view answers null for an index that has no cell at the moment, and cell then stays
        // null. The result can therefore be much shorter than count, for example a dozen cells out
        // of 3003.
        QMetaObject::invokeMethod(grid, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, cell), Q_ARG(int, index));
        if (cell)
            cells.append(cell);
    }
    return cells;
}

// The cards the grid shows, by the title each one draws.
QStringList cardTitles(QQuickItem *grid)
{
    // Follows the order of shownCells, so comparing it with titles() checks both content and
    // order.
    QStringList result;
    for (QQuickItem *cell : shownCells(grid))
        result.append(QuickInput::findNamed(cell, u"titleText"_s)->property("text").toString());
    return result;
}

// The picture of a card.
QQuickItem *artwork(QQuickItem *card)
{
    // Looks at direct children only and recognises the picture by having both a loaded and a url
    // property; null when no child has both.
    for (QQuickItem *child : card->childItems()) {
        if (child->property("loaded").isValid() && child->property("url").isValid())
            return child;
    }
    return nullptr;
}

// A real, decodable image, so that a card's picture can reach its loaded state instead of failing
// on the data.
QByteArray pngBytes()
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::darkBlue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The buffer must be open for writing before save() can encode into the byte array behind it.
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The sample catalogue with `count` more items in the stories' "Travel", each with
// its own length, and its own artwork under `artworkOrigin` when given.
std::vector<TypeData> catalogueWithLargeCategory(int count, const QString &artworkOrigin)
{
    std::vector<TypeData> types = LibraryFixture::catalogue();
    // Relies on the sample's first type being the stories and its first category being "Travel";
    // reordering the sample would send the new items elsewhere.
    std::vector<AudioStoryData> &items = types[0].categories[0].audio_stories;
    for (int number = 0; number < count; ++number) {
        AudioStoryData data;
        data.id = 1000 + number;
        // Padding to four digits makes alphabetical and numeric order agree up to 9999: item 7 is
        // "Night 0007" and sorts before "Night 0010".
        data.title = u"Night %1"_s.arg(number, 4, 10, QChar(u'0'));
        if (!artworkOrigin.isEmpty())
            data.image = artworkOrigin + u"/art/%1.png"_s.arg(number);
        data.maleAudioURL = u"https://example.invalid/a.mp3"_s;
        // Minutes and seconds from the running number: 75 gives 75 / 60 = 1 and 75 % 60 = 15, so
        // "01:15". The values repeat from 3600 on, because the minutes wrap at 60, so counts above
        // that would no longer have distinct lengths.
        data.maleDuration
            = u"%1:%2"_s.arg(number / 60 % 60, 2, 10, QChar(u'0')).arg(number % 60, 2, 10, QChar(u'0'));
        data.femaleDuration = data.maleDuration;
        items.push_back(data);
    }
    return types;
}

// Types `text` into the window's focused item, one key at a time.
void typeText(QWindow *window, const QString &text)
{
    for (const QChar character : text) {
        // Qt's key codes for letters equal the upper-case character codes, so 'a' is sent as
        // Key_A. The text argument keeps the original case, and that is what a text field inserts.
        const auto key = Qt::Key(character.toUpper().unicode());
        QTest::sendKeyEvent(QTest::Click, window, key, QString(character), Qt::NoModifier);
    }
}

// The expected side of the cardTitles comparisons, read from the model's items in their order.
QStringList titles(const QList<AudioStory *> &items)
{
    QStringList result;
    for (const AudioStory *item : items)
        result.append(item->title());
    return result;
}

// One library tab in a navigation stack, over a real store with a small catalogue.
// Runs a check when a notify signal without a typed counterpart fires.
class ChangeProbe : public QObject {
    Q_OBJECT

public:
    explicit ChangeProbe(std::function<void()> check)
        : m_check(std::move(check))
    {
    }

    // Tells a signal that never fired from a check that ran and came out negative.
    int calls = 0;

public slots:
    // Has to be a declared slot, because the connection is made by name with SIGNAL and SLOT
    // strings.
    void changed()
    {
        // Sender and probe live in the same thread, so this runs inside the emission and the check
        // sees the state at that very moment, not after later steps.
        ++calls;
        m_check();
    }

private:
    std::function<void()> m_check;
};

// Owns everything one test needs: catalogue, view with its engine, and the root item with the
// stack and the tab. A failed QVERIFY in the constructor only returns from the constructor, so a
// test must check ready() before it uses the scene.
class TabScene {
public:
    // Artwork comes through `network` when given.
    TabScene(const QString &tabView, QSize size = { 375, 667 }, ImageNetworkFactory *network = nullptr)
        : m_tabView(tabView)
    {
        // Loaded before any QML exists, so the tab is created over a filled catalogue; the empty
        // start has its own test, beforeTheCatalogueTheTabIsEmpty.
        QVERIFY(m_fixture.load());
        // The factory has to be in place before the engine makes its first network manager. The
        // engine does not take ownership, so the caller's factory must outlive the scene.
        if (network)
            m_view.engine()->setNetworkAccessManagerFactory(network);
        // Lets the engine look for modules in the resources, where Velmo lies at qrc:/Velmo.
        m_view.engine()->addImportPath(u"qrc:/"_s);
        m_fixture.provideTo(m_view.engine());
        m_view.resize(size);
        // Done after the resize and before the component is created, so the scale has its window
        // by the time the items are laid out.
        ScreenScale::of(m_view.engine())->setWindow(&m_view);
        const QString player
            = QUrl::fromLocalFile(QStringLiteral(VELMO_TEST_SOURCE_DIR) + u"/StubPlayerDetailView.qml"_s)
                  .toString();
        QQmlComponent component(m_view.engine());
        // The first two arg calls fill the size. The tab's type name and the player's address then
        // go in together in one call, so a percent sign inside the path is not taken for another
        // placeholder.
        component.setData(
            u"import QtQuick\nimport QtQuick.Controls\nimport Velmo\n"
            "Item { width: %1; height: %2\n"
            "  PlayerNavigator { id: players; navigationStack: stack; playerSource: '%4' }\n"
            "  StackView { id: stack; objectName: 'stack'; anchors.fill: parent\n"
            "    initialItem: %3 { objectName: 'tab'; players: players } } }"_s.arg(size.width())
                .arg(size.height())
                .arg(tabView, player)
                .toUtf8(),
            QUrl(u"qrc:/scene.qml"_s));
        // create() hands the object to the caller, hence the unique_ptr. The cast gives null both
        // when creation failed and when the root is not an item, and the next check then prints
        // the component's errors.
        m_root.reset(qobject_cast<QQuickItem *>(component.create()));
        QVERIFY2(m_root, qPrintable(component.errorString()));
        // Sets the visual parent only, which makes the item appear in the window; ownership stays
        // with m_root.
        m_root->setParentItem(m_view.contentItem());
        m_view.show();
        // Before the window is exposed no frames are rendered and taps might not arrive.
        QVERIFY(QTest::qWaitForWindowExposed(&m_view));
        // Reached only when all the checks above have passed.
        m_ready = true;
    }

    [[nodiscard]] bool ready() const { return m_ready; }
    [[nodiscard]] QQuickItem *find(const QString &name) const
    {
        return QuickInput::findNamed(m_root.get(), name);
    }
    [[nodiscard]] QQuickItem *tab() const { return find(u"tab"_s); }
    [[nodiscard]] QQuickItem *stack() const { return find(u"stack"_s); }
    [[nodiscard]] LibraryFixture &fixture() { return m_fixture; }
    // The tab's lists in the catalogue model.
    [[nodiscard]] QList<AudioStory *> defaultList() const
    {
        // model() is called on a non-const fixture, so the cast lets this getter stay const for
        // its callers.
        HomeViewModel &model = const_cast<LibraryFixture &>(m_fixture).model();
        // The list shown on the default page, before a chip is chosen. Any view name other than
        // the two tested here falls through to the meditation list.
        return m_tabView == u"StoryView"_s ? model.relaxStories()
            : m_tabView == u"MusicView"_s  ? model.unWindMusic()
                                           : model.feelAnxious();
    }
    [[nodiscard]] QList<AudioStory *> searchList() const
    {
        // The complete list that the search starts from, with the same fallback to meditation as
        // defaultList.
        HomeViewModel &model = const_cast<LibraryFixture &>(m_fixture).model();
        return m_tabView == u"StoryView"_s ? model.sleepStories()
            : m_tabView == u"MusicView"_s  ? model.sleepMusic()
                                           : model.sleepMeditation();
    }
    [[nodiscard]] QQuickView &view() { return m_view; }

    void tap(QQuickItem *item, QPointF local = {}) { QuickInput::tap(&m_view, item, local); }

private:
    QString m_tabView;
    // Members are destroyed in reverse order: first the root item, then the view with its engine,
    // and the fixture last. The QML objects are thus gone before the catalogue they point to.
    LibraryFixture m_fixture;
    QQuickView m_view;
    std::unique_ptr<QQuickItem> m_root;
    bool m_ready = false;
};

} // namespace

// Qt Test runs the private slots as test functions, and a slot ending in _data supplies the rows
// for the slot of the same name. The screens under test are created within each function, so the
// order of the tests does not matter.
class TestLibraryScreens : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the tests. Text widths depend on the font, and with them chip widths and
    // truncation, so the bundled fonts must be registered before anything is laid out.
    void initTestCase() { FontRegistry::registerBundledFonts(); }

    void everyFileCompiles_data()
    {
        QTest::addColumn<QString>("file");
        // The file name is also the row name, so a failure says which file is broken.
        for (const char *file : { "StoryView", "MusicView", "MeditationView", "LibraryTabView",
                 "LibraryContainerView", "LibraryItemGrid", "CommonShowDefaultContainerView",
                 "CategoryDailyPickContainerView", "CategoryContainerInfoView", "SearchView",
                 "SearchTextFiledContainerView", "SearchDetailContainerView" })
            QTest::newRow(file) << QString::fromLatin1(file);
    }

    void everyFileCompiles()
    {
        QFETCH(QString, file);
        QQmlEngine engine;
        engine.addImportPath(u"qrc:/"_s);
        // Resource files load synchronously, so the component is ready or in error right away. No
        // object is created, which is why no catalogue is needed.
        QQmlComponent component(&engine, QUrl(u"qrc:/Velmo/browse/%1.qml"_s.arg(file)));
        QVERIFY2(component.isReady(), qPrintable(component.errorString()));
    }

    // The rows shared by the tests that run once per tab; each test fetches just the columns it
    // needs. The tests pick events by position, from at(0) for opening the search to at(4) for a
    // search row, so the order inside each list must stay the same across tabs.
    void tabs_data()
    {
        QTest::addColumn<QString>("view");
        QTest::addColumn<QString>("chip");
        QTest::addColumn<QStringList>("categoryItems");
        QTest::addColumn<QString>("searchName");
        QTest::addColumn<QList<Kind>>("events"); // search, chip, home item, category item, search row
        QTest::newRow("stories") << u"StoryView"_s << u"Travel"_s
                                 << QStringList { u"Café Nights"_s, u"Full Moon Lullaby"_s,
                                        u"Moonlight Harbour"_s }
                                 << u"stories"_s
                                 << QList<Kind> { Kind::sleepStorySearchTap, Kind::sleepStoryCategoryTap,
                                        Kind::sleepStoryHomeTap, Kind::sleepStoryCategoryDetailTap,
                                        Kind::sleepStorySearchDetailTap };
        QTest::newRow("music") << u"MusicView"_s << u"Ambient"_s << QStringList { u"Slow Drift"_s }
                               << u"music"_s
                               << QList<Kind> { Kind::sleepMusicSearchTap, Kind::sleepMusicCategoryTap,
                                      Kind::sleepMusicHomeTap, Kind::sleepMusicCategoryDetailTap,
                                      Kind::sleepMusicSearchDetailTap };
        QTest::newRow("meditation") << u"MeditationView"_s << u"Breath"_s << QStringList { u"Calm Breath"_s }
                                    << u"meditation"_s
                                    << QList<Kind> { Kind::sleepMeditationSearchTap,
                                           Kind::sleepMeditationCategoryTap, Kind::sleepMeditationHomeTap,
                                           Kind::sleepMeditationCategoryDetailTap,
                                           Kind::sleepMeditaionSearhDetailTap };
    }

    // A chip shows only its category's items and scrolls to the top; the same chip
    // again brings the default page back, again from the top.
    void chipTapShowsOnlyThatCategoryAndToggles_data() { tabs_data(); }
    void chipTapShowsOnlyThatCategoryAndToggles()
    {
        QFETCH(QString, view);
        QFETCH(QString, chip);
        QFETCH(QStringList, categoryItems);
        QFETCH(QList<Kind>, events);
        TabScene scene(view);
        QVERIFY(scene.ready());
        QQuickItem *tab = scene.tab();
        QQuickItem *content = scene.find(u"libraryContent"_s);
        QVERIFY(content);
        // Guards the next comparison, which an empty grid and an empty list would also satisfy.
        QVERIFY(!scene.defaultList().isEmpty());
        QTRY_COMPARE(cardTitles(content), titles(scene.defaultList()));
        QVERIFY(scene.find(u"defaultPage"_s));

        RecordingAnalytics &analytics = scene.fixture().analytics();
        // Drops whatever was recorded while the scene came up, so the final comparison sees the
        // two taps only.
        analytics.clear();
        // Round 0 selects the chip and round 1 taps the same chip again to deselect it.
        for (int round = 0; round < 2; ++round) {
            // Scrolls away from the top first, so that the return to the top can be observed where
            // the content is taller than the window.
            QVERIFY(QMetaObject::invokeMethod(content, "positionViewAtEnd"));
            scene.tap(scene.find(u"chip:"_s + chip));
            if (round == 0) {
                QTRY_VERIFY(!scene.find(u"defaultPage"_s));
                QCOMPARE(tab->property("selectedCategory").value<SubCategory *>()->title(), chip);
                QTRY_COMPARE(cardTitles(content), categoryItems);
                QVERIFY(scene.find(u"chip:"_s + chip)->property("isSelected").toBool());
            } else {
                QTRY_VERIFY(scene.find(u"defaultPage"_s));
                // With nothing selected the property converts to a null pointer.
                QVERIFY(!tab->property("selectedCategory").value<SubCategory *>());
                QVERIFY(!scene.find(u"chip:"_s + chip)->property("isSelected").toBool());
                QTRY_COMPARE(cardTitles(content), titles(scene.defaultList()));
            }
            QTRY_VERIFY(content->property("atYBeginning").toBool());
            // At the top: today's pick, or the first row, starts right under the chips.
            QQuickItem *first = round == 0 ? shownCells(content).value(0) : scene.find(u"defaultPage"_s);
            QVERIFY(first);
            // Mapped into the grid's own coordinates, so 0 means flush with its top edge whatever
            // contentY is.
            QCOMPARE(first->mapToItem(content, QPointF()).y(), 0.0);
        }
        // Only selecting sends the chip event.
        QCOMPARE(analytics.names(), QStringList { logged(events.at(1)) });
    }

    void chipsFollowRankAndAnEmptyCategoryShowsAnEmptyGrid()
    {
        TabScene scene(u"StoryView"_s);
        QVERIFY(scene.ready());
        QQuickItem *chips = scene.find(u"categoryChips"_s);
        QVERIFY(chips);
        QTRY_COMPARE(chips->property("count").toInt(), 3);
        // "Travel" comes first in the sample's data, so finding "Nature" to its left shows that
        // the chips are sorted and not just listed as loaded.
        QVERIFY(scene.find(u"chip:Nature"_s)->x() < scene.find(u"chip:Travel"_s)->x());
        // The chip view may build only the chips near its visible part, so it is scrolled to the
        // end before the last chip is looked up.
        QVERIFY(QMetaObject::invokeMethod(chips, "positionViewAtEnd"));
        QQuickItem *empty = scene.find(u"chip:Empty Shelf"_s);
        QVERIFY(empty);
        // contentWidth 130 at the design scale (here 667/812: the window is shorter
        // than the design frame), wider only where the title needs it.
        QVERIFY(empty->width() >= 130.0 * 667 / 812);
        // Together with the minimum width of about 106.8 this shows that a longer title widens the
        // chip instead of being cut off.
        QVERIFY(!QuickInput::findNamed(empty, u"chipTitle"_s)->property("truncated").toBool());
        scene.tap(empty);
        QTRY_VERIFY(!scene.find(u"defaultPage"_s));
        QTRY_COMPARE(scene.find(u"libraryContent"_s)->property("count").toInt(), 0);
        QCOMPARE(cardTitles(scene.find(u"libraryContent"_s)), QStringList());
    }

    // A category of thousands, scrolled from top to bottom: the grid shows every item
    // in the list's order, each card drawing its own item however often it was
    // reused, with a bounded number of cards built. Artwork is asked for the built
    // cards only, and a card scrolled into view gets its own.
    void aLargeCategoryShowsEveryItemInOrderWithFewCards()
    {
        ScriptedServer server;
        QVERIFY(server.listen());
        // One answer serves all the artwork; the requests are told apart later by their targets in
        // server.received.
        server.answer = response(200, pngBytes(), "Content-Type: image/png\r\n");
        // A fresh cache directory, so no picture stored by an earlier run can hide a request from
        // the server.
        QTemporaryDir cache;
        // Declared before the scene and so destroyed after it, as the engine keeps using the
        // factory.
        ImageNetworkFactory network(cache.filePath(u"images"_s));
        TabScene scene(u"StoryView"_s, { 375, 667 }, &network);
        QVERIFY(scene.ready());
        constexpr int total = 3000;
        // Replaces the catalogue while the tab is already showing, so the chips have to be looked
        // up after this point.
        QVERIFY(scene.fixture().load(catalogueWithLargeCategory(total, server.origin())));
        QQuickItem *travel = nullptr;
        // The assignment sits inside the condition so that each retry searches again and the
        // pointer found is kept for the tap below.
        QTRY_VERIFY((travel = scene.find(u"chip:Travel"_s)));
        auto *model = scene.tab()->property("audioStories").value<AudioStoryFilterModel *>();
        QVERIFY(model);
        QQuickItem *grid = scene.find(u"libraryContent"_s);
        QList<AudioStory *> items;

        // Addresses of artwork that cards were seen to use; the server's requests are checked
        // against this set.
        QSet<QString> builtArtwork;
        // The item indexes each cell has drawn; more than one index for a cell proves that it was
        // reused.
        QHash<QQuickItem *, QSet<int>> itemsByCell;
        // Item indexes in the order they first came up while scrolling down.
        QList<int> seen;
        qsizetype mostBuilt = 0;
        // Each shown card draws the item at its place; returns the cells in view.
        const auto checkShown = [&]() -> QList<QQuickItem *> {
            // Read anew on each call, because selecting the chip changes the model's list.
            items = model->items();
            QList<QQuickItem *> inView;
            const QRectF viewport(0, 0, grid->width(), grid->height());
            for (QQuickItem *cell : shownCells(grid)) {
                const int index = cell->property("index").toInt();
                AudioStory *item = items.at(index);
                QQuickItem *card = QuickInput::findNamed(cell, u"gridCard"_s);
                // The check macros leave a function with a plain return, which does not compile in
                // a lambda that returns a list. They sit in an inner void lambda instead, so a
                // failure does not stop the outer one and callers ask currentTestFailed().
                [&] {
                    QCOMPARE(QuickInput::findNamed(card, u"titleText"_s)->property("text").toString(),
                        item->title());
                    QCOMPARE(QuickInput::findNamed(card, u"durationText"_s)->property("text").toString(),
                        ItemDuration::of(*item, QString()));
                    QCOMPARE(AccessibleTree::name(card), ItemDuration().cardName(item, QString()));
                    QCOMPARE(artwork(card)->property("url").toString(), item->image());
                }();
                // Noted for cells outside the visible part too, since those may have asked for
                // their artwork already.
                builtArtwork.insert(item->image());
                itemsByCell[cell].insert(index);
                // Only an index above the last one is added. Going from 0..11 to 8..19 appends
                // 12..19, while a skipped index would stay missing and show up in the final
                // comparison.
                if (seen.isEmpty() || seen.constLast() < index)
                    seen.append(index);
                // The view also keeps cells just outside its edges. Their content is checked
                // above, but only cells touching the viewport are returned, for the artwork wait.
                if (viewport.intersects(
                        cell->mapRectToItem(grid, QRectF(0, 0, cell->width(), cell->height()))))
                    inView.append(cell);
            }
            // builtCells includes the cells kept for reuse, so the bound covers all that were
            // created and not just those on screen.
            mostBuilt = std::max(mostBuilt, builtCells(grid).size());
            return inView;
        };
        const auto artworkArrives = [&](const QList<QQuickItem *> &cells) {
            // An empty list would make the loop pass without checking anything.
            QVERIFY(!cells.isEmpty());
            for (QQuickItem *cell : cells) {
                QQuickItem *picture = artwork(QuickInput::findNamed(cell, u"gridCard"_s));
                // The sample's own items have no artwork.
                if (!picture->property("url").toString().isEmpty())
                    QTRY_VERIFY(picture->property("loaded").toBool());
            }
        };

        // The default page shows a few of the items and today's pick, and asks for
        // their artwork.
        QTRY_VERIFY(!shownCells(grid).isEmpty());
        QTRY_VERIFY(scene.tab()->property("dailyPicks").value<AudioStory *>());
        // Today's pick is not one of the grid's cells, so checkShown does not record its artwork;
        // without this its request would look unexpected below.
        builtArtwork.insert(scene.tab()->property("dailyPicks").value<AudioStory *>()->image());
        artworkArrives(checkShown());
        QVERIFY(QuickInput::waitForFrame(&scene.view()));
        scene.tap(travel);
        // The 3000 generated items plus the three the sample already has in "Travel".
        QTRY_COMPARE(grid->property("count").toInt(), total + 3);
        // The indexes gathered so far belong to the default page's list. builtArtwork is kept on
        // purpose, because server.received still holds that page's requests.
        itemsByCell.clear();
        seen.clear();

        // At the top of the category: the cards in view get their artwork, and the
        // server saw requests for built cards only (those past the window's edge
        // are built a little later, as the grid has time).
        QTRY_VERIFY(!shownCells(grid).isEmpty());
        artworkArrives(checkShown());
        QVERIFY(!QTest::currentTestFailed());
        QVERIFY(QuickInput::waitForFrame(&scene.view()));
        // Gives the grid time to build the cells past the edge; the following checkShown records
        // their artwork before the requests are compared.
        QTest::qWait(200);
        checkShown();
        // Without a single request the loop below would prove nothing.
        QVERIFY(!server.received.isEmpty());
        for (const ScriptedServer::Request &request : std::as_const(server.received))
            QVERIFY2(builtArtwork.contains(server.origin() + QString::fromUtf8(request.target)),
                request.target.constData());
        // Far below the 3003 items, so building cards for the whole category would be noticed even
        // if each request matched a card.
        QVERIFY2(builtArtwork.size() < 100, qPrintable(QString::number(builtArtwork.size())));

        // Down to the end, a little less than a screen at a time.
        const qreal step = grid->height() * 0.8;
        // Steps of 0.8 of the height let neighbouring positions overlap by a fifth of a screen, so
        // no row is jumped over.
        while (!grid->property("atYEnd").toBool()) {
            grid->setProperty("contentY", grid->property("contentY").toReal() + step);
            const QList<QQuickItem *> inView = checkShown();
            QVERIFY(!QTest::currentTestFailed());
            if (seen.constLast() > total / 2 && seen.constLast() < total / 2 + 4)
                artworkArrives(inView);
        }
        artworkArrives(checkShown());

        // Titles are compared instead of indexes, so that a failure names the item that is missing
        // or out of place.
        QStringList shownTitles;
        for (const int index : std::as_const(seen))
            shownTitles.append(items.at(index)->title());
        QStringList listTitles;
        for (const AudioStory *item : items)
            listTitles.append(item->title());
        QCOMPARE(shownTitles, listTitles);
        // A screenful or two of cards, never the catalogue.
        QVERIFY2(mostBuilt <= 60, qPrintable(QString::number(mostBuilt)));
        // At least one cell must have drawn two different items; otherwise the run would say
        // nothing about reused cards.
        const bool reused = std::any_of(itemsByCell.cbegin(), itemsByCell.cend(),
            [](const QSet<int> &shown) { return shown.size() > 1; });
        QVERIFY(reused);
    }

    // The arrows move the focus along a row and between rows in the same column,
    // bring the card into view with the focus ring on it; Up from the first row
    // reaches today's pick and Down comes back.
    void arrowsMoveTheFocusThroughTheGrid()
    {
        TabScene scene(u"StoryView"_s);
        QVERIFY(scene.ready());
        QVERIFY(scene.fixture().load(catalogueWithLargeCategory(40, QString())));
        scene.view().requestActivate();
        // Key events reach the focused item only in an active window.
        QVERIFY(QTest::qWaitForWindowActive(&scene.view()));
        QQuickItem *grid = scene.find(u"libraryContent"_s);
        QTRY_VERIFY(scene.find(u"defaultPage"_s) && grid->property("count").toInt() >= 3);
        QTRY_VERIFY(shownCells(grid).size() >= 3);
        QVERIFY(QuickInput::waitForFrame(&scene.view()));

        // The index of the card holding the focus, or -1 when the focus is elsewhere. The index is
        // read from the cell, which is the card's parent.
        const auto focusedIndex = [&]() -> int {
            QQuickItem *focused = scene.view().activeFocusItem();
            if (!focused || focused->objectName() != u"gridCard"_s)
                return -1;
            return focused->parentItem()->property("index").toInt();
        };
        const auto press = [&](Qt::Key key) { QTest::keyClick(&scene.view(), key); };
        // Tabs through whatever comes before the grid, giving up after 20 presses so that a focus
        // chain without the grid fails instead of looping.
        for (int step = 0; step < 20 && focusedIndex() < 0; ++step)
            press(Qt::Key_Tab);
        QCOMPARE(focusedIndex(), 0);
        QVERIFY(QuickInput::findNamed(scene.view().activeFocusItem(), u"focusRing"_s)->isVisible());

        const int columns = grid->property("columns").toInt();
        // The expected indexes below are worked out for two columns.
        QCOMPARE(columns, 2);
        // A key and the index that must have the focus after it. From 0: Right to 1, Right stays
        // at 1, Down adds a row's two to 3, Left to 2, Left stays at 2, Up takes two off and
        // returns to 0.
        struct Move {
            Qt::Key key;
            int index;
        };
        // Left at a row's start and Right at its end stay on the row.
        for (const Move &move :
            { Move { Qt::Key_Right, 1 }, Move { Qt::Key_Right, 1 }, Move { Qt::Key_Down, 3 },
                Move { Qt::Key_Left, 2 }, Move { Qt::Key_Left, 2 }, Move { Qt::Key_Up, 0 } }) {
            press(move.key);
            QCOMPARE(focusedIndex(), move.index);
        }
        // Today's pick lies above the first row: the focus brings it into view.
        grid->setProperty("contentY", 0);
        press(Qt::Key_Up);
        QQuickItem *pick = scene.find(u"dailyPickCard"_s);
        // The focus has to be on an item inside the pick; isAncestorOf does not count the pick
        // itself.
        QVERIFY(pick->isAncestorOf(scene.view().activeFocusItem()));
        QVERIFY(pick->mapRectToItem(grid, QRectF(0, 0, pick->width(), pick->height())).top() >= 0);
        press(Qt::Key_Down);
        QCOMPARE(focusedIndex(), 0);

        // A category's rows, down past the window's bottom: the focused card is in view.
        QVERIFY(scene.find(u"chip:Travel"_s));
        // Selects the category through the tab's property, with the same object a chip carries as
        // its modelData.
        scene.tab()->setProperty("selectedCategory", scene.find(u"chip:Travel"_s)->property("modelData"));
        QTRY_VERIFY(!scene.find(u"defaultPage"_s));
        // The 40 generated items plus the sample's three.
        QTRY_COMPARE(grid->property("count").toInt(), 43);
        QVERIFY(QuickInput::waitForFrame(&scene.view()));
        for (int step = 0; step < 20 && focusedIndex() < 0; ++step)
            press(Qt::Key_Tab);
        QCOMPARE(focusedIndex(), 0);
        // Each Down adds one row of two, so 15 presses from index 0 end at 30, and Right then
        // gives 31.
        for (int row = 1; row <= 15; ++row) {
            press(Qt::Key_Down);
            QCOMPARE(focusedIndex(), row * columns);
        }
        press(Qt::Key_Right);
        QCOMPARE(focusedIndex(), 31);
        QQuickItem *card = scene.view().activeFocusItem();
        // In the grid's coordinates, where 0 to the grid's height is the visible part; the whole
        // card must fit in it.
        const QRectF shown = card->mapRectToItem(grid, QRectF(0, 0, card->width(), card->height()));
        QVERIFY2(shown.top() >= 0 && shown.bottom() <= grid->height(),
            qPrintable(u"%1..%2 of %3"_s.arg(shown.top()).arg(shown.bottom()).arg(grid->height())));
        QVERIFY(QuickInput::findNamed(card, u"focusRing"_s)->isVisible());
        // By now the grid has scrolled, so this also checks that the card is announced as item 31
        // and not as an item it may have drawn before.
        QCOMPARE(AccessibleTree::name(card),
            ItemDuration().cardName(
                scene.tab()->property("audioStories").value<AudioStoryFilterModel *>()->get(31), QString()));
    }

    // Chips are drawn by the tab's rules: "Binaural Beats" is the widest, its
    // artwork 18 scaled points past the trailing edge; "Ambient" sits at the bottom.
    void chipGeometryFollowsTheRules()
    {
        // At a window height of 812, the design frame's height, the scale is 1, so design values
        // can be compared without conversion.
        TabScene scene(u"MusicView"_s, { 375, 812 });
        QVERIFY(scene.ready());
        QTRY_VERIFY(scene.find(u"chip:Ambient"_s));
        QQuickItem *binaural = scene.find(u"chip:Binaural Beats"_s);
        QVERIFY(binaural);
        QCOMPARE(binaural->width(), 160.0);
        QCOMPARE(binaural->height(), 54.0);
        QQuickItem *artwork = QuickInput::findNamed(binaural, u"chipArtwork"_s);
        QCOMPARE(artwork->width(), 40.0);
        // 160 - 40 would put the artwork flush with the trailing edge at 120; the 18 points push
        // it on to 138.
        QCOMPARE(artwork->x(), 160.0 - 40.0 + 18.0);
        // Centred vertically: (54 - 40) / 2 = 7.
        QCOMPARE(artwork->y(), (54.0 - 40.0) / 2);

        QQuickItem *ambient = scene.find(u"chip:Ambient"_s);
        QCOMPARE(ambient->width(), 130.0);
        artwork = QuickInput::findNamed(ambient, u"chipArtwork"_s);
        // No offset here, so the artwork ends exactly at the trailing edge: 130 - 40 = 90.
        QCOMPARE(artwork->x(), 130.0 - 40.0);
        QCOMPARE(artwork->y(), 54.0 - 40.0); // its top padding lies above it
    }

    void beforeTheCatalogueTheTabIsEmpty()
    {
        // TabScene loads the catalogue in its constructor, so this test sets up its own view. The
        // fixture is declared first and therefore outlives the view.
        LibraryFixture fixture; // nothing loaded
        QQuickView view;
        view.engine()->addImportPath(u"qrc:/"_s);
        fixture.provideTo(view.engine());
        // Has to come before setSource, because the properties are applied while the root object
        // is being created.
        view.setInitialProperties({ { u"width"_s, 375 }, { u"height"_s, 812 } });
        view.setSource(QUrl(u"qrc:/Velmo/browse/MusicView.qml"_s));
        QCOMPARE(view.status(), QQuickView::Ready);
        QQuickItem *root = view.rootObject();
        QCOMPARE(QuickInput::findNamed(root, u"categoryChips"_s)->property("count").toInt(), 0);
        QVERIFY(!QuickInput::findNamed(root, u"dailyPickCard"_s)->property("active").toBool());
        QCOMPARE(cardTitles(QuickInput::findNamed(root, u"libraryContent"_s)), QStringList());

        // The catalogue arrives: chips, pick and grid follow.
        QVERIFY(fixture.load());
        // The same root object is looked at again, so this shows existing bindings reacting to the
        // load, not a new screen being built.
        QTRY_COMPARE(QuickInput::findNamed(root, u"categoryChips"_s)->property("count").toInt(), 2);
        QTRY_VERIFY(QuickInput::findNamed(root, u"dailyPickCard"_s)->property("active").toBool());
        QTRY_COMPARE(cardTitles(QuickInput::findNamed(root, u"libraryContent"_s)),
            titles(fixture.model().unWindMusic()));
    }

    // Items open the player on the navigation stack with their page's event; the
    // player's back button pops it and clears the selection.
    void itemTapsOpenThePlayer_data() { tabs_data(); }
    void itemTapsOpenThePlayer()
    {
        QFETCH(QString, chip);
        QFETCH(QList<Kind>, events);
        QFETCH(QString, view);
        TabScene scene(view);
        QVERIFY(scene.ready());
        QQuickItem *stack = scene.stack();
        QQuickItem *tab = scene.tab();
        RecordingAnalytics &analytics = scene.fixture().analytics();
        analytics.clear();

        // Taps the grid's first card, checks the player and the tab's selection, then goes back
        // and checks that both are undone, leaving the stack ready for the next round.
        const auto openAndClose = [&](QQuickItem *grid, Kind event) {
            QVERIFY(grid);
            QQuickItem *cell = nullptr;
            QTRY_VERIFY((cell = shownCells(grid).value(0)));
            auto *item = cell->property("modelData").value<AudioStory *>();
            QVERIFY(item);
            QVERIFY(QuickInput::waitForFrame(&scene.view()));
            scene.tap(QuickInput::findNamed(cell, u"gridCard"_s));
            QTRY_COMPARE(stack->property("depth").toInt(), 2);
            auto *player = stack->property("currentItem").value<QQuickItem *>();
            // Compares pointers, so it must be the very object the cell shows and not one with
            // equal content.
            QCOMPARE(player->property("audioStory").value<AudioStory *>(), item);
            QVERIFY(!player->property("asksForRating").toBool());
            QCOMPARE(tab->property("selectedSleepModel").value<AudioStory *>(), item);
            QVERIFY(tab->property("isShowSleepDetailView").toBool());
            // Only the newest entry, since the tap on a chip may have been logged before it. With
            // nothing logged the index is -1, for which value() gives an empty string and the
            // comparison fails.
            QCOMPARE(analytics.names().value(analytics.names().size() - 1), logged(event));
            QVERIFY(QMetaObject::invokeMethod(player, "backButtonAction"));
            QTRY_COMPARE(stack->property("depth").toInt(), 1);
            QTRY_VERIFY(!stack->property("busy").toBool()); // the transition ignores taps
            QVERIFY(!tab->property("selectedSleepModel").value<AudioStory *>());
            QVERIFY(!tab->property("isShowSleepDetailView").toBool());
        };
        QTRY_VERIFY(scene.find(u"defaultPage"_s));
        openAndClose(scene.find(u"libraryContent"_s), events.at(2));
        // The daily pick belongs to the default page too.
        analytics.clear();
        QQuickItem *pick = scene.find(u"dailyPickCard"_s);
        QVERIFY(pick && pick->property("active").toBool());
        scene.tap(pick);
        QTRY_COMPARE(stack->property("depth").toInt(), 2);
        QCOMPARE(stack->property("currentItem")
                     .value<QQuickItem *>()
                     ->property("audioStory")
                     .value<AudioStory *>(),
            tab->property("dailyPicks").value<AudioStory *>());
        // The log was cleared just before the tap, so here the whole list can be compared.
        QCOMPARE(analytics.names(), QStringList { logged(events.at(2)) });
        QVERIFY(QMetaObject::invokeMethod(
            stack->property("currentItem").value<QQuickItem *>(), "backButtonAction"));
        QTRY_COMPARE(stack->property("depth").toInt(), 1);
        QTRY_VERIFY(!stack->property("busy").toBool());

        // With a category selected the same kind of tap must send the category event, at(3),
        // instead of the home event, at(2).
        scene.tap(scene.find(u"chip:"_s + chip));
        QTRY_VERIFY(!scene.find(u"defaultPage"_s));
        openAndClose(scene.find(u"libraryContent"_s), events.at(3));
    }

    // The search lists the complete list, filters as the listener types, shows the
    // empty state, clears, and Cancel closes it with the chip selection kept.
    void searchFiltersAndCancels_data() { tabs_data(); }
    void searchFiltersAndCancels()
    {
        QFETCH(QString, view);
        QFETCH(QString, chip);
        QFETCH(QString, searchName);
        QFETCH(QList<Kind>, events);
        TabScene scene(view);
        QVERIFY(scene.ready());
        scene.view().requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(&scene.view()));
        QQuickItem *tab = scene.tab();
        const QList<AudioStory *> searchList = scene.searchList();

        // A chip is selected first, so that the end of the test can show the selection surviving
        // the search.
        scene.tap(scene.find(u"chip:"_s + chip));
        QTRY_VERIFY(tab->property("selectedCategory").value<SubCategory *>());
        RecordingAnalytics &analytics = scene.fixture().analytics();
        analytics.clear();
        scene.tap(scene.find(u"librarySearchButton"_s));
        QTRY_VERIFY(scene.find(u"searchView"_s));
        QVERIFY(tab->property("isShowSearchView").toBool());
        QCOMPARE(analytics.names(), QStringList { logged(events.at(0)) });

        QQuickItem *search = scene.find(u"searchView"_s);
        QQuickItem *input = scene.find(u"searchInput"_s);
        // An empty query must not filter anything out.
        QCOMPARE(search->property("resultCount").toInt(), searchList.size());
        QCOMPARE(scene.find(u"searchPlaceholder"_s)->property("text").toString(), u"Search "_s + searchName);
        QVERIFY(scene.find(u"searchPlaceholder"_s)->isVisible());
        // The button can be found even while hidden, so its opacity is what tells whether it
        // shows.
        QCOMPARE(scene.find(u"searchClearButton"_s)->opacity(), 0.0);
        QVERIFY(!input->hasActiveFocus());

        // Typing into the focused field.
        scene.tap(scene.find(u"searchFieldBox"_s), { 4, 4 });
        QTRY_VERIFY(input->hasActiveFocus());
        // Typed in upper case to show that matching ignores case: a title such as "Slow Drift" is
        // searched as "SLOW". The title begins with these letters, so at least one result is
        // certain.
        const QString firstTitle = searchList.at(0)->title();
        typeText(&scene.view(), firstTitle.left(4).toUpper());
        QCOMPARE(search->property("searchText").toString(), firstTitle.left(4).toUpper());
        QVERIFY(search->property("resultCount").toInt() >= 1);
        QVERIFY(scene.find(u"searchResults"_s)->isVisible());
        QVERIFY(!scene.find(u"searchPlaceholder"_s)->isVisible());
        QCOMPARE(scene.find(u"searchClearButton"_s)->opacity(), 1.0);

        // Appended to the letters already there, giving for example "SLOWzzz", which matches no
        // title.
        typeText(&scene.view(), u"zzz"_s);
        QCOMPARE(search->property("resultCount").toInt(), 0);
        QVERIFY(scene.find(u"searchEmptyState"_s)->isVisible());
        QVERIFY(!scene.find(u"searchResults"_s)->isVisible());
        QCOMPARE(scene.find(u"searchEmptyText"_s)->property("text").toString(),
            u"No "_s + searchName + u" found"_s);

        // A tap on nothing hides the keyboard.
        scene.tap(search, { search->width() / 2, search->height() - 20 });
        QTRY_VERIFY(!input->hasActiveFocus());

        // The clear button empties the query, the full list returns, focus stays.
        scene.tap(scene.find(u"searchClearButton"_s));
        // The view's query and the field's text are separate properties, and clearing must reset
        // both.
        QCOMPARE(search->property("searchText").toString(), QString());
        QCOMPARE(input->property("text").toString(), QString());
        QCOMPARE(search->property("resultCount").toInt(), searchList.size());

        // Cancel with the keyboard up: unfocus, clear, close.
        scene.tap(scene.find(u"searchFieldBox"_s), { 4, 4 });
        QTRY_VERIFY(input->hasActiveFocus());
        // Leaves a query in the field, so that reopening can show that Cancel cleared it.
        typeText(&scene.view(), u"a"_s);
        scene.tap(scene.find(u"searchCancelButton"_s));
        QTRY_VERIFY(!scene.find(u"searchView"_s));
        QVERIFY(!tab->property("isShowSearchView").toBool());
        QTRY_VERIFY(scene.find(u"libraryContent"_s) && !scene.find(u"defaultPage"_s));
        QCOMPARE(tab->property("selectedCategory").value<SubCategory *>()->title(), chip);

        // Opening it again starts from an empty query.
        scene.tap(scene.find(u"librarySearchButton"_s));
        QTRY_VERIFY(scene.find(u"searchView"_s));
        QCOMPARE(scene.find(u"searchView"_s)->property("searchText").toString(), QString());
        QCOMPARE(scene.find(u"searchView"_s)->property("resultCount").toInt(), searchList.size());
    }

    // A result sends its event, and only then the tab opens the player.
    void searchRowSendsItsEventThenOpens_data() { tabs_data(); }
    void searchRowSendsItsEventThenOpens()
    {
        QFETCH(QString, view);
        QFETCH(QList<Kind>, events);
        TabScene scene(view);
        QVERIFY(scene.ready());
        QQuickItem *tab = scene.tab();
        // Opened through the tab's property instead of the search button, as only the row's
        // behaviour matters here.
        tab->setProperty("isShowSearchView", true);
        QTRY_VERIFY(scene.find(u"searchView"_s));
        QQuickItem *search = scene.find(u"searchView"_s);
        // Searching for a full title makes sure that there is a row to tap.
        search->setProperty("searchText", scene.searchList().at(0)->title());
        QTRY_VERIFY(scene.find(u"searchRowTitle"_s));

        RecordingAnalytics &analytics = scene.fixture().analytics();
        analytics.clear();
        bool eventFirst = false;
        QQuickItem *stack = scene.stack();
        // Whether the event was out when the player became the current screen.
        ChangeProbe pushed([&] { eventFirst = analytics.names().contains(logged(events.at(4))); });
        // Connected by name because the stack is only known here as a QQuickItem, which does not
        // declare this signal. A misspelt name would fail only at run time, hence the check on the
        // result.
        QVERIFY(connect(stack, SIGNAL(currentItemChanged()), &pushed, SLOT(changed())));
        QQuickItem *row = scene.find(u"searchRowTitle"_s);
        // Taken from the row itself before the tap, so the test does not depend on which result
        // comes first.
        const QString title = row->property("text").toString();
        scene.tap(row);
        QTRY_COMPARE(stack->property("depth").toInt(), 2);
        // Checked before going back, because popping the player changes the current item and runs
        // the probe again.
        QVERIFY(pushed.calls > 0);
        QVERIFY(eventFirst);
        QCOMPARE(analytics.names(), QStringList { logged(events.at(4)) });
        QCOMPARE(tab->property("selectedSleepModel").value<AudioStory *>()->title(), title);
        // The search stays beneath the player with its query.
        QVERIFY(QMetaObject::invokeMethod(
            stack->property("currentItem").value<QQuickItem *>(), "backButtonAction"));
        QTRY_COMPARE(stack->property("depth").toInt(), 1);
        QVERIFY(tab->property("isShowSearchView").toBool());
        // The row's title equals the query, since the query was a full title.
        QCOMPARE(scene.find(u"searchView"_s)->property("searchText").toString(), title);
    }
};

// Supplies main() with the application object and runs the class. The moc output is included below
// because the classes with Q_OBJECT are defined in this source file and not in a header.
QTEST_MAIN(TestLibraryScreens)
#include "tst_libraryscreens.moc"
