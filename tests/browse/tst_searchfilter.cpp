/*
 * Checks the search over audio stories, which keeps the titles that contain the query as one
 * unbroken run of characters, ignoring case but not accents. A table states the rule on stories
 * built by hand. The other tests mostly take their stories from LibraryFixture and change the
 * query or the list under the same model, while signal spies and QAbstractItemModelTester watch
 * how its rows change. Stories are held by plain pointer, so each test declares their owner before
 * the model, which is then destroyed first.
 */
#include "LibraryFixture.h"
#include "browse/SearchFilterModel.h"
#include "catalogue/SubCategory.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// A null entry becomes visible text, so a comparison reports it instead of crashing on it.
QStringList titles(const QList<AudioStory *> &items)
{
    QStringList result;
    for (const AudioStory *item : items)
        result.append(item ? item->title() : u"<null>"_s);
    return result;
}

} // namespace

class TestSearchFilter : public QObject {
    Q_OBJECT

private slots:
    void resultRule_data()
    {
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("expected");

        const QStringList library { u"Full Moon Lullaby"_s, u"Moonlight Harbour"_s, u"Café Nights"_s,
            QString(), u"Rain Forest"_s };
        QTest::newRow("empty query lists all, untitled too")
            << library << QString() << QStringList { library };
        QTest::newRow("upper-case query")
            << library << u"MOON"_s << QStringList { u"Full Moon Lullaby"_s, u"Moonlight Harbour"_s };
        QTest::newRow("lower-case query")
            << library << u"moon"_s << QStringList { u"Full Moon Lullaby"_s, u"Moonlight Harbour"_s };
        // The blank must be matched as well: it precedes "Moon" in "Full Moon Lullaby", while
        // "Moonlight Harbour" starts with the word and drops out.
        QTest::newRow("leading space is kept")
            << library << u" moon"_s << QStringList { u"Full Moon Lullaby"_s };
        // No title has two blanks in a row. If the query were trimmed it would be empty and list
        // everything.
        QTest::newRow("only spaces is a query") << library << u"  "_s << QStringList();
        QTest::newRow("one space") << library << u" "_s
                                   << QStringList { u"Full Moon Lullaby"_s, u"Moonlight Harbour"_s,
                                          u"Café Nights"_s, u"Rain Forest"_s };
        // Together with the next row this settles the form in which text is compared. Fully
        // decomposed, "café" would begin with the letters "cafe" and match; composed, é is a
        // single different character.
        QTest::newRow("no diacritic folding") << library << u"cafe"_s << QStringList();
        QTest::newRow("accented query") << library << u"CAFÉ"_s << QStringList { u"Café Nights"_s };
        QTest::newRow("decomposed query finds composed title")
            << library << u"Cafe\u0301"_s << QStringList { u"Café Nights"_s };
        QTest::newRow("composed query finds decomposed title") << QStringList { u"Cafe\u0301 Nights"_s,
            u"Cafe Nights"_s } << u"café"_s << QStringList { u"Cafe\u0301 Nights"_s };
        QTest::newRow("contiguous only")
            << library << u"moon lullaby"_s << QStringList { u"Full Moon Lullaby"_s };
        // The letters f, m and l do occur in that order in "Full Moon Lullaby", but not side by
        // side.
        QTest::newRow("not a subsequence") << library << u"fml"_s << QStringList();
        // Full lower-casing: "İ" becomes "i" + combining dot above, so the
        // dotted query finds it and a plain "i" too (it is a prefix of that).
        QTest::newRow("dotted capital I, dotted query")
            << QStringList { u"İstanbul Nights"_s, u"Istanbul Nights"_s } << u"i\u0307stanbul"_s
            << QStringList { u"İstanbul Nights"_s };
        // The query lower-cases to an i followed by a combining dot. The plain "istanbul nights"
        // has no such dot, so only the first title is found.
        QTest::newRow("dotted capital I in the query") << QStringList { u"İstanbul Nights"_s,
            u"istanbul nights"_s } << u"İSTANBUL"_s << QStringList { u"İstanbul Nights"_s };
        // Lower-casing leaves ß alone. Full case folding would turn it into "ss" and find both
        // titles.
        QTest::newRow("sharp s stays itself")
            << QStringList { u"Straße"_s, u"Strasse"_s } << u"STRASSE"_s << QStringList { u"Strasse"_s };
        // The query stops before the title's last letter, so the row holds whichever form the
        // final sigma takes.
        QTest::newRow("greek final sigma lower-cases like sigma")
            << QStringList { u"ΟΔΥΣΣΕΥΣ"_s } << u"οδυσσευ"_s << QStringList { u"ΟΔΥΣΣΕΥΣ"_s };
        QTest::newRow("untitled never matches") << QStringList { QString() } << u"a"_s << QStringList();
        QTest::newRow("empty list") << QStringList() << u"moon"_s << QStringList();
    }

    void resultRule()
    {
        QFETCH(QStringList, titles);
        QFETCH(QString, query);
        QFETCH(QStringList, expected);
        // Parent of all the stories; declared before the model, so they are still alive when the
        // model is destroyed.
        QObject owner;
        QList<AudioStory *> items;
        for (const QString &title : titles) {
            auto *item = new AudioStory(&owner);
            item->setTitle(title);
            items.append(item);
        }
        SearchFilterModel model;
        model.setAudioStories(items);
        model.setSearchText(query);
        // The fetched column `titles` hides the helper of the same name, so the helper is called
        // with a leading `::`.
        QCOMPARE(::titles(model.results()), expected);
        QCOMPARE(model.count(), expected.size());
    }

    // "Moon" appears in the category's title and in the image address, but not in the story's own
    // title. The second query shows that the story is in the list and can be found, so the first
    // zero is not just an empty model.
    void onlyTheItemsOwnTitleIsSearched()
    {
        QObject owner;
        auto *category = new SubCategory(&owner);
        category->setTitle(u"Moon Songs"_s);
        auto *item = new AudioStory(&owner);
        item->setTitle(u"Harbour Bells"_s);
        item->setImage(u"https://example.invalid/moon.png"_s);
        item->setCategory(category);
        SearchFilterModel model;
        model.setAudioStories({ item });
        model.setSearchText(u"moon"_s);
        QCOMPARE(model.count(), 0);
        model.setSearchText(u"bells"_s);
        QCOMPARE(model.results(), QList<AudioStory *> { item });
    }

    // Keystrokes change the model by runs of rows, which the tester checks, and
    // the rows always equal the rule's result.
    void typingUpdatesTheModelInPlace()
    {
        LibraryFixture fixture;
        QVERIFY(fixture.load());
        SearchFilterModel model;
        // Attached while the model is still empty, so it also checks the arrival of the first
        // list.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        QSignalSpy counts(&model, &SearchFilterModel::countChanged);
        model.setAudioStories(fixture.model().sleepStories());
        QCOMPARE(model.count(), 5);
        // Handing over the list may reset the model; clearing both spies leaves only the effects
        // of typing to be counted.
        resets.clear();
        counts.clear();

        // Narrows the result, reaches a dead end, steps back, and then moves to "a", which adds
        // rows both before and after the two that stay.
        const QList<std::pair<QString, QStringList>> steps {
            { u"m"_s, { u"Full Moon Lullaby"_s, u"Moonlight Harbour"_s, u"Quiet Meadow"_s } },
            { u"mo"_s, { u"Full Moon Lullaby"_s, u"Moonlight Harbour"_s } },
            { u"moo"_s, { u"Full Moon Lullaby"_s, u"Moonlight Harbour"_s } },
            { u"moox"_s, {} },
            { u"mo"_s, { u"Full Moon Lullaby"_s, u"Moonlight Harbour"_s } },
            { u"a"_s,
                { u"Café Nights"_s, u"Full Moon Lullaby"_s, u"Moonlight Harbour"_s, u"Quiet Meadow"_s,
                    u"Rain Forest"_s } },
            { QString(), titles(fixture.model().sleepStories()) },
        };
        for (const auto &[query, expected] : steps) {
            model.setSearchText(query);
            QCOMPARE(titles(model.results()), expected);
            // The role used by views and the direct accessor must name the same story in each row.
            for (int row = 0; row < model.rowCount(); ++row)
                QCOMPARE(
                    model.data(model.index(row), SearchFilterModel::AudioStoryRole).value<AudioStory *>(),
                    model.get(row));
        }
        // A reset would make views discard their delegates, so typing has to insert and remove
        // rows instead.
        QCOMPARE(resets.size(), 0);
        // From 5 the count goes to 3, 2, 2, 0, 2, 5 and 5, so five of the seven steps change it;
        // the check asks for at least four.
        QVERIFY(counts.size() >= 4);
    }

    void republishedListIsSearchedWithTheCurrentQuery()
    {
        LibraryFixture fixture;
        QVERIFY(fixture.load());
        SearchFilterModel model;
        model.setAudioStories(fixture.model().sleepStories());
        model.setSearchText(u"moon"_s);
        QCOMPARE(model.count(), 2);

        std::vector<TypeData> types = LibraryFixture::catalogue();
        // Renames one story that did not match before, so the unchanged query should now find
        // three.
        types[0].categories[1].audio_stories[0].title = u"New Moon Tide"_s;
        QVERIFY(fixture.load(types));
        // Created after the reload, so it counts only what handing over the new list does: one
        // reset, with the query still in force.
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        model.setAudioStories(fixture.model().sleepStories());
        QCOMPARE(resets.size(), 1);
        QCOMPARE(titles(model.results()),
            (QStringList { u"Full Moon Lullaby"_s, u"Moonlight Harbour"_s, u"New Moon Tide"_s }));
    }

    // Given the published list itself, the search follows each republication.
    void followsThePublishedList()
    {
        LibraryFixture fixture;
        QVERIFY(fixture.load());
        SearchFilterModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // Attaching the list model must announce the stories once, although no plain list was ever
        // set.
        QSignalSpy published(&model, &SearchFilterModel::audioStoriesChanged);
        model.setAudioStoriesModel(fixture.model().sleepStoriesModel());
        QCOMPARE(published.size(), 1);
        model.setSearchText(u"moon"_s);
        QCOMPARE(titles(model.results()), (QStringList { u"Full Moon Lullaby"_s, u"Moonlight Harbour"_s }));

        std::vector<TypeData> types = LibraryFixture::catalogue();
        types[0].categories[1].audio_stories[0].title = u"New Moon Tide"_s;
        // Nothing is set on the search model between this load and the check, so the new title can
        // only arrive through the attached list.
        QVERIFY(fixture.load(types));
        QCOMPARE(titles(model.results()),
            (QStringList { u"Full Moon Lullaby"_s, u"Moonlight Harbour"_s, u"New Moon Tide"_s }));
        QCOMPARE(model.audioStories(), fixture.model().sleepStories());

        // Detaching empties the result even though a query is still set.
        model.setAudioStoriesModel(nullptr);
        QCOMPARE(model.count(), 0);
    }
};

QTEST_MAIN(TestSearchFilter)
#include "tst_searchfilter.moc"
