/*
 * Checks, mostly through data tables, how an item's length is chosen and put into words. One group
 * covers which of three stored lengths is shown for a content type and voice, another how a
 * written length is spoken, and the last how title, category and length join into a card's name.
 * The model objects are built by hand on the stack, so no store or window is involved.
 */
#include "browse/ItemDuration.h"
#include "catalogue/AudioStory.h"
#include "catalogue/SubCategory.h"
#include "catalogue/Type.h"

#include <QTest>

using namespace Qt::StringLiterals;

using Text = std::optional<QString>;
// Lets the optional travel through QVariant, which addColumn() and QFETCH rely on.
Q_DECLARE_METATYPE(Text)

class TestItemDuration : public QObject {
    Q_OBJECT

private slots:
    void byTypeAndVoice_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("voice");
        QTest::addColumn<Text>("male");
        QTest::addColumn<Text>("female");
        QTest::addColumn<QString>("general");
        QTest::addColumn<QString>("shown");

        // The three lengths differ, so the result shows which one was picked.
        const Text m = u"20 min"_s;
        const Text f = u"22 min"_s;
        const QString g = u"21 min"_s;
        QTest::newRow("story, no voice chosen") << u"Stories"_s << QString() << m << f << g << *m;
        QTest::newRow("story, male") << u"Stories"_s << u"male"_s << m << f << g << *m;
        QTest::newRow("story, Female in any case") << u"Stories"_s << u"FeMale"_s << m << f << g << *f;
        QTest::newRow("meditation, female") << u"Meditation"_s << u"female"_s << m << f << g << *f;
        QTest::newRow("unknown voice counts as male") << u"Stories"_s << u"robot"_s << m << f << g << *m;
        // An absent female length falls back to the general one, not to the male one.
        QTest::newRow("female length absent: general length")
            << u"Stories"_s << u"Female"_s << m << Text() << g << g;
        QTest::newRow("female length absent, general empty")
            << u"Stories"_s << u"Female"_s << m << Text() << QString() << QString();
        // Present but empty differs from absent: the empty text is kept and the general length is
        // not used.
        QTest::newRow("an empty length stays empty")
            << u"Stories"_s << u"male"_s << Text(u""_s) << f << g << QString();
        // Music takes the male length whatever the voice, and without it goes to the general
        // length even if a female one exists.
        QTest::newRow("music ignores the voice") << u"Music"_s << u"female"_s << m << f << g << *m;
        QTest::newRow("music without male length") << u"Music"_s << u"female"_s << Text() << f << g << g;
    }

    void byTypeAndVoice()
    {
        QFETCH(QString, type);
        QFETCH(QString, voice);
        QFETCH(Text, male);
        QFETCH(Text, female);
        QFETCH(QString, general);
        QFETCH(QString, shown);

        // Story, category and type are linked by pointer, so each is declared before the object
        // that refers to it and outlives it.
        Type contentType;
        contentType.setName(type);
        SubCategory category;
        category.setType(&contentType);
        AudioStory story;
        story.setCategory(&category);
        story.setMaleDuration(male);
        story.setFemaleDuration(female);
        story.setAudioDuration(general);
        QCOMPARE(ItemDuration::of(story, voice), shown);
    }

    void spokenLength_data()
    {
        QTest::addColumn<QString>("length");
        QTest::addColumn<QString>("spoken");
        QTest::newRow("minutes and seconds") << u"11:00"_s << u"11 minutes"_s;
        // 90 seconds is 1.5 minutes, and the half rounds up.
        QTest::newRow("rounded to the nearest minute") << u"01:30"_s << u"2 minutes"_s;
        // 67 seconds rounds down to 1, which also needs the singular.
        QTest::newRow("just over a minute") << u"01:07"_s << u"1 minute"_s;
        QTest::newRow("under a minute") << u"00:45"_s << u"45 seconds"_s;
        // Hours are folded into minutes: 5399 seconds is just short of 90 minutes and rounds up to
        // it.
        QTest::newRow("hours") << u"1:29:59"_s << u"90 minutes"_s;
        // Text that is not in clock form is only trimmed.
        QTest::newRow("another form is said as written") << u" 20 min "_s << u"20 min"_s;
        QTest::newRow("empty") << QString() << QString();
    }

    void spokenLength()
    {
        QFETCH(QString, length);
        QFETCH(QString, spoken);
        QCOMPARE(ItemDuration::spoken(length), spoken);
    }

    void cardNameIsTitleCategoryAndLength_data()
    {
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("length");
        QTest::addColumn<QString>("name");
        QTest::newRow("all three") << u"Travel"_s << u"11:00"_s
                                   << u"The Slow Train to the Coast, Travel, 11 minutes"_s;
        // A missing part takes its comma with it.
        QTest::newRow("no length") << u"Travel"_s << QString() << u"The Slow Train to the Coast, Travel"_s;
        QTest::newRow("no category title")
            << QString() << u"11:00"_s << u"The Slow Train to the Coast, 11 minutes"_s;
    }

    void cardNameIsTitleCategoryAndLength()
    {
        QFETCH(QString, category);
        QFETCH(QString, length);
        QFETCH(QString, name);
        Type contentType;
        contentType.setName(u"Stories"_s);
        SubCategory subCategory;
        subCategory.setType(&contentType);
        subCategory.setTitle(category);
        AudioStory story;
        story.setTitle(u"The Slow Train to the Coast"_s);
        story.setCategory(&subCategory);
        story.setMaleDuration(length);
        // Both lengths get the same value, so this test does not depend on which one is chosen.
        story.setAudioDuration(length);
        ItemDuration duration;
        QCOMPARE(duration.cardName(&story, u"Male"_s), name);
        QCOMPARE(duration.cardName(nullptr, u"Male"_s), QString());
    }

    // With no category there is no type to ask, and the voice still counts: the music rule would
    // have given "5 min".
    void withoutCategoryItIsNotMusic()
    {
        AudioStory story;
        story.setMaleDuration(u"5 min"_s);
        story.setFemaleDuration(u"6 min"_s);
        QCOMPARE(ItemDuration::of(story, u"female"_s), u"6 min"_s);
        ItemDuration duration;
        QCOMPARE(duration.text(nullptr, u"female"_s), QString());
    }
};

// No window is opened, so an application object without GUI support is enough.
QTEST_GUILESS_MAIN(TestItemDuration)
#include "tst_itemduration.moc"
