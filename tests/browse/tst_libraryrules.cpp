/*
 * Tests the rules behind the library screens without any QML: chip layout, category toggling and
 * filtering, daily picks, search events, and the two list models that feed the views. Most tests
 * load a LibraryFixture with a small known catalogue and compare the resulting titles in order.
 * Categories are compared by record and not by title, so a test first fetches the record from the
 * store and then passes it on. The model tests also replace the catalogue while a model is
 * attached, after which category pointers from before the load must not be used.
 */
#include "LibraryFixture.h"
#include "browse/AudioStoryFilterModel.h"
#include "browse/CategoryQuery.h"
#include "browse/LibraryRules.h"
#include "catalogue/CatalogueQueries.h"
#include "catalogue/SubCategory.h"
#include "catalogue/Type.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The three alignments differ only in the vertical part; each keeps the chip's image at the right.
constexpr Qt::Alignment trailing = Qt::AlignRight | Qt::AlignVCenter;
constexpr Qt::Alignment topTrailing = Qt::AlignRight | Qt::AlignTop;
constexpr Qt::Alignment bottomTrailing = Qt::AlignRight | Qt::AlignBottom;

// Builds an expected rule in one line for the table below. The alignment is stored as a plain
// integer, hence the cast.
ChipRule rule(qreal width, qreal height, qreal x, qreal y, qreal content, Qt::Alignment alignment)
{
    ChipRule r;
    r.imageWidth = width;
    r.imageHeight = height;
    r.xOffset = x;
    r.yOffset = y;
    r.contentWidth = content;
    r.alignment = int(alignment);
    return r;
}

// Lists are compared by title so that a failure prints readable names. The order is kept, so these
// comparisons check the sorting too.
QStringList titles(const QList<AudioStory *> &items)
{
    QStringList result;
    for (const AudioStory *item : items)
        result.append(item->title());
    return result;
}

QStringList titles(const QList<SubCategory *> &items)
{
    QStringList result;
    for (const SubCategory *item : items)
        result.append(item->title());
    return result;
}

// Finds a category record through the first item that belongs to it. A category without items
// cannot be found this way and gives null; the tests take such a one from a CategoryQuery.
SubCategory *categoryTitled(const QList<AudioStory *> &items, const QString &title)
{
    for (AudioStory *item : items) {
        if (item->category() && item->category()->title() == title)
            return item->category();
    }
    return nullptr;
}

} // namespace

// Lets a ChipRule travel through a QtTest data table, which stores its columns by meta type.
Q_DECLARE_METATYPE(ChipRule)

class TestLibraryRules : public QObject {
    Q_OBJECT

private slots:
    void chipRules_data()
    {
        QTest::addColumn<QString>("typeName");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("tablet");
        QTest::addColumn<ChipRule>("expected");
        // A scaledSize(1) of 2 shows which offsets are scaled and which are points.
        QTest::newRow("story, phone")
            << u"Stories"_s << u"Travel"_s << false << rule(40, 40, 10, 0, 130, trailing);
        // On a tablet Travel has an image of 36 by 36, while other stories get 44 by 40. On the
        // phone the table expects 40 by 40 and an offset of 10 instead of 30.
        QTest::newRow("story Travel, tablet")
            << u"Stories"_s << u"Travel"_s << true << rule(36, 36, 30, 0, 130, trailing);
        QTest::newRow("story, tablet")
            << u"Stories"_s << u"Nature"_s << true << rule(44, 40, 30, 0, 130, trailing);
        QTest::newRow("Instrumental")
            << u"Music"_s << u"Instrumental"_s << false << rule(48, 48, 12, 0, 150, trailing);
        QTest::newRow("Cosmic") << u"Music"_s << u"Cosmic"_s << false
                                << rule(48, 48, 0, -2, 130, topTrailing);
        QTest::newRow("Nature music")
            << u"Music"_s << u"Nature"_s << false << rule(40, 40, 12, 0, 130, trailing);
        QTest::newRow("Binaural Beats")
            << u"Music"_s << u"Binaural Beats"_s << false << rule(40, 40, 36, 0, 160, trailing);
        QTest::newRow("Ambient") << u"Music"_s << u"Ambient"_s << true
                                 << rule(40, 40, 0, 6, 130, bottomTrailing);
        QTest::newRow("other music") << u"Music"_s << u"Piano"_s << false
                                     << rule(40, 40, 0, 0, 130, trailing);
        // In lower case the title misses the rule for "Binaural Beats" and falls back to that of
        // other music: offset 0 and width 130 instead of 36 and 160.
        QTest::newRow("titles match exactly")
            << u"Music"_s << u"binaural beats"_s << false << rule(40, 40, 0, 0, 130, trailing);
        // The meditation rows share a vertical offset of 24 and a width of 150; only the
        // horizontal offset depends on the title, and it may be negative, as for "Breath".
        QTest::newRow("Affirmation") << u"Meditation"_s << u"Affirmation"_s << false
                                     << rule(40, 40, 0, 24, 150, trailing);
        QTest::newRow("Body - based")
            << u"Meditation"_s << u"Body - based"_s << false << rule(40, 40, 24, 24, 150, trailing);
        QTest::newRow("Breath") << u"Meditation"_s << u"Breath"_s << false
                                << rule(40, 40, -4, 24, 150, trailing);
        QTest::newRow("other meditation")
            << u"Meditation"_s << u"Sleep"_s << false << rule(40, 40, 10, 24, 150, trailing);
    }

    // The fields are compared one at a time, so a failure names the value that differs.
    void chipRules()
    {
        QFETCH(QString, typeName);
        QFETCH(QString, title);
        QFETCH(bool, tablet);
        QFETCH(ChipRule, expected);
        const ChipRule actual = LibraryRules::chipRule(typeName, title, tablet, 2);
        QCOMPARE(actual.imageWidth, expected.imageWidth);
        QCOMPARE(actual.imageHeight, expected.imageHeight);
        QCOMPARE(actual.xOffset, expected.xOffset);
        QCOMPARE(actual.yOffset, expected.yOffset);
        QCOMPARE(actual.contentWidth, expected.contentWidth);
        QCOMPARE(actual.alignment, expected.alignment);
    }

    // Chips behave like a radio group that can be switched off: a tap selects, a tap on another
    // chip moves the selection, and a tap on the selected chip clears it to null.
    void chipToggles()
    {
        SubCategory a, b;
        QCOMPARE(LibraryRules::toggledCategory(nullptr, &a), &a);
        QCOMPARE(LibraryRules::toggledCategory(&a, &b), &b);
        QCOMPARE(LibraryRules::toggledCategory(&a, &a), nullptr);
    }

    void categoryGridKeepsListOrderAndTheSameRecord()
    {
        LibraryFixture fixture;
        QVERIFY(fixture.load());
        const QList<AudioStory *> stories = fixture.model().sleepStories();
        SubCategory *travel = categoryTitled(stories, u"Travel"_s);
        QVERIFY(travel);
        QCOMPARE(titles(LibraryRules::itemsInCategory(stories, travel)),
            (QStringList { u"Café Nights"_s, u"Full Moon Lullaby"_s, u"Moonlight Harbour"_s }));
        // No category gives an empty grid here. The filter model below differs: without a category
        // it shows the whole list.
        QVERIFY(LibraryRules::itemsInCategory(stories, nullptr).isEmpty());

        // The same title in another record is another category.
        SubCategory lookalike;
        lookalike.setTitle(u"Travel"_s);
        QVERIFY(LibraryRules::itemsInCategory(stories, &lookalike).isEmpty());
        // A category without items: an empty grid.
        CatalogueQueries queries(fixture.store().context());
        CategoryQuery query(queries, u"Stories"_s);
        // The third category in the query's order, after Nature and Travel. value() returns null
        // if there are fewer, which the next check catches.
        SubCategory *empty = query.categories().value(2);
        QVERIFY(empty);
        QCOMPARE(empty->title(), u"Empty Shelf"_s);
        QVERIFY(LibraryRules::itemsInCategory(stories, empty).isEmpty());
    }

    // The picks come in the order Music, Meditation, Stories, and the lookup goes by type name. A
    // type that is not among them gives null, as does an empty list or a missing model.
    void dailyPickOfEachType()
    {
        LibraryFixture fixture;
        QVERIFY(fixture.load());
        const QList<AudioStory *> picks = fixture.model().dailyPicks();
        QCOMPARE(picks.size(), 3);
        QCOMPARE(LibraryRules::dailyPickOfType(picks, u"Music"_s), picks.at(0));
        QCOMPARE(LibraryRules::dailyPickOfType(picks, u"Meditation"_s), picks.at(1));
        QCOMPARE(LibraryRules::dailyPickOfType(picks, u"Stories"_s), picks.at(2));
        // The first two picks leave out Stories, so this lookup has to find nothing.
        QCOMPARE(LibraryRules::dailyPickOfType(picks.first(2), u"Stories"_s), nullptr);
        QCOMPARE(LibraryRules::dailyPickOfType(QList<AudioStory *>(), u"Music"_s), nullptr);
        // As QML asks: with the published list.
        QCOMPARE(LibraryRules::dailyPickOfType(fixture.model().dailyPicksModel(), u"Stories"_s), picks.at(2));
        QCOMPARE(LibraryRules::dailyPickOfType(nullptr, u"Stories"_s), nullptr);
    }

    // The grid's and the home rows' part of a published list.
    void filteredList_data()
    {
        QTest::addColumn<QString>("category");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QStringList>("expected");
        const QStringList all { u"Café Nights"_s, u"Full Moon Lullaby"_s, u"Moonlight Harbour"_s,
            u"Quiet Meadow"_s, u"Rain Forest"_s };
        // A negative limit means no limit, zero shows nothing, and a limit larger than the list
        // shows all five items.
        QTest::newRow("everything") << QString() << -1 << all;
        QTest::newRow("the first two") << QString() << 2 << all.first(2);
        QTest::newRow("a limit beyond the list") << QString() << 9 << all;
        QTest::newRow("none") << QString() << 0 << QStringList();
        QTest::newRow("one category")
            << u"Travel"_s << -1
            << QStringList { u"Café Nights"_s, u"Full Moon Lullaby"_s, u"Moonlight Harbour"_s };
        QTest::newRow("one category, the first two")
            << u"Travel"_s << 2 << QStringList { u"Café Nights"_s, u"Full Moon Lullaby"_s };
        QTest::newRow("a category without items") << u"Empty Shelf"_s << -1 << QStringList();
    }
    void filteredList()
    {
        QFETCH(QString, category);
        QFETCH(int, limit);
        QFETCH(QStringList, expected);
        LibraryFixture fixture;
        QVERIFY(fixture.load());
        AudioStoryFilterModel model;
        // The tester watches the model's signals and row counts during the whole test and fails it
        // if they contradict each other, even where no comparison is written.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.setSource(fixture.model().sleepStoriesModel());
        QCOMPARE(titles(model.items()), titles(fixture.model().sleepStories()));
        CatalogueQueries queries(fixture.store().context());
        CategoryQuery categories(queries, u"Stories"_s);
        SubCategory *chosen = nullptr;
        // The record is looked up by title in the store, since the filter needs the record itself.
        // This also reaches "Empty Shelf", which no story leads to.
        for (SubCategory *candidate : categories.categories()) {
            if (candidate->title() == category)
                chosen = candidate;
        }
        // Catches a misspelt title in the table; it would otherwise leave the filter off and test
        // the wrong case.
        QCOMPARE(chosen != nullptr, !category.isEmpty());
        // The spy is created after the source is set, so the first filling of the model is not
        // counted.
        QSignalSpy counts(&model, &AudioStoryFilterModel::countChanged);
        model.setCategory(chosen);
        model.setLimit(limit);
        QCOMPARE(titles(model.items()), expected);
        QCOMPARE(model.count(), expected.size());
        // The count may be announced only if it changes. A limit of 9 leaves the five stories as
        // they are and must stay silent, while Travel goes from 5 to 3 and must be reported.
        QCOMPARE(!counts.isEmpty(), expected.size() != 5);

        // It follows the list when the catalogue is replaced; the chosen category
        // went with the old one.
        std::vector<TypeData> types = LibraryFixture::catalogue();
        // Taking away one story leaves four. A limit of 2 then gives 2, a limit of 9 gives 4, and
        // no limit gives 4.
        types[0].categories[0].audio_stories.pop_back();
        QVERIFY(fixture.load(types));
        model.setCategory(nullptr);
        QCOMPARE(model.count(), limit < 0 ? 4 : std::min(limit, 4));
        QCOMPARE(model.items(), fixture.model().sleepStories().first(model.count()));
        // An index equal to the count is one past the end and must give null.
        QCOMPARE(model.get(model.count()), nullptr);
    }

    // A category taken from another list than the one shown without it: setting or
    // clearing the category switches lists in one reset, and the limit applies to
    // the category's items.
    void aCategoryComesFromItsCategorySource()
    {
        LibraryFixture fixture;
        QVERIFY(fixture.load());
        AudioStoryFilterModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.setSource(fixture.model().relaxStoriesModel());
        const QStringList page = titles(fixture.model().relaxStories());
        QVERIFY(!page.isEmpty());
        CatalogueQueries queries(fixture.store().context());
        CategoryQuery categories(queries, u"Stories"_s);
        SubCategory *travel = nullptr;
        for (SubCategory *candidate : categories.categories()) {
            if (candidate->title() == u"Travel"_s)
                travel = candidate;
        }
        QVERIFY(travel);
        const QStringList travelTitles { u"Café Nights"_s, u"Full Moon Lullaby"_s, u"Moonlight Harbour"_s };

        // Three spies together catch each way in which the shown rows could change, so a switch
        // made of removals and insertions would be noticed as well.
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        const auto changes = [&] { return resets.size() + removed.size() + inserted.size(); };
        // Without a category the other list does not show.
        model.setCategorySource(fixture.model().sleepStoriesModel());
        QCOMPARE(changes(), 0);
        QCOMPARE(titles(model.items()), page);

        model.setCategory(travel);
        QCOMPARE(titles(model.items()), travelTitles);
        QCOMPARE(resets.size(), 1);
        // The sum equals the single reset: the lists are swapped in one step, and a view never
        // sees the old rows filtered by the new category.
        QCOMPARE(changes(), 1);
        model.setLimit(2);
        QCOMPARE(titles(model.items()), travelTitles.first(2));
        model.setLimit(-1);
        model.setCategory(nullptr);
        QCOMPARE(titles(model.items()), page);
        // Two resets in total, one for setting the category and one for clearing it. Changing the
        // limit in between therefore must not reset the model.
        QCOMPARE(resets.size(), 2);
    }

    void searchDetailEvents_data()
    {
        QTest::addColumn<QString>("searchName");
        QTest::addColumn<AnalyticsEvent::Kind>("kind");
        QTest::newRow("stories") << u"stories"_s << AnalyticsEvent::Kind::sleepStorySearchDetailTap;
        QTest::newRow("music") << u"music"_s << AnalyticsEvent::Kind::sleepMusicSearchDetailTap;
        QTest::newRow("meditation") << u"meditation"_s << AnalyticsEvent::Kind::sleepMeditaionSearhDetailTap;
        // The names are matched with their case. "Stories" is not "stories" and ends up with the
        // meditation event, which serves as the default.
        QTest::newRow("anything else") << u"Stories"_s << AnalyticsEvent::Kind::sleepMeditaionSearhDetailTap;
    }

    // Checks two routes to the same event: the kind returned directly, and the case name as text
    // that is turned back into an event. A name that matches no event gives an empty optional and
    // fails here.
    void searchDetailEvents()
    {
        QFETCH(QString, searchName);
        QFETCH(AnalyticsEvent::Kind, kind);
        QCOMPARE(LibraryRules::searchDetailEvent(searchName), kind);
        // What the screen hands to App.logEvent names the same case.
        const std::optional<AnalyticsEvent> event
            = AnalyticsEvent::withoutValue(LibraryRules::searchDetailEventCase(searchName));
        QVERIFY(event);
        QCOMPARE(event->kind(), kind);
    }

    void categoryQueryFollowsTheStore()
    {
        LibraryFixture fixture;
        CatalogueQueries queries(fixture.store().context());
        // The query is created before the catalogue is loaded, to show that it fills itself when
        // the data arrives and need not be created again.
        CategoryQuery query(queries, u"Music"_s);
        QAbstractItemModelTester tester(&query, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(query.count(), 0); // before the catalogue arrives
        QSignalSpy changed(&query, &CategoryQuery::categoriesChanged);
        QVERIFY(fixture.load());
        QVERIFY(!changed.isEmpty());
        QCOMPARE(titles(query.categories()), (QStringList { u"Binaural Beats"_s, u"Ambient"_s }));
        for (SubCategory *category : query.categories())
            QCOMPARE(category->type()->name(), u"Music"_s);
        QCOMPARE(query.rowCount(), 2);
        // The role is what a QML delegate reads and get() is what a script calls; both must return
        // the same record for a row.
        for (int row = 0; row < query.rowCount(); ++row)
            QCOMPARE(
                query.index(row).data(CategoryQuery::CategoryRole).value<SubCategory *>(), query.get(row));

        // A refreshed catalogue with other ranks and a new category.
        std::vector<TypeData> types = LibraryFixture::catalogue();
        // The new rank of 5 puts "Binaural Beats" behind "Cosmic" with 3, so the former first
        // category becomes the last. "Cosmic" has no stories and must be listed all the same.
        types[1].categories[0].category.rank = 5;
        CategoryData cosmic;
        cosmic.category.id = 40;
        cosmic.category.title = u"Cosmic"_s;
        cosmic.category.rank = 3;
        types[1].categories.push_back(cosmic);
        QVERIFY(fixture.load(types));
        QCOMPARE(
            titles(query.categories()), (QStringList { u"Ambient"_s, u"Cosmic"_s, u"Binaural Beats"_s }));

        // A new type name refills the query from the store at once, without another load.
        query.setTypeName(u"Stories"_s);
        QCOMPARE(titles(query.categories()), (QStringList { u"Nature"_s, u"Travel"_s, u"Empty Shelf"_s }));
    }
};

// The moc output is included below because the class with Q_OBJECT is declared in a source file
// and not in a header.
QTEST_MAIN(TestLibraryRules)
#include "tst_libraryrules.moc"
