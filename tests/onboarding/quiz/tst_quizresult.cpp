/*
 * Checks how two optional quiz answers become a sleep score, and how that score becomes a
 * percentage. Data-driven tests feed answer pairs through the setters and read the results both
 * from C++ and by property name; another passes bare scores to the static overload to pin the band
 * edges. The remaining tests cover the text side: answers written as raw-value strings, and the
 * option titles and lookups that those strings depend on.
 */
#include "onboarding/quiz/QuizItem.h"
#include "onboarding/quiz/QuizResultData.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

using FallAsleep = std::optional<QuizFirst>;
using Relax = std::optional<QuizThird>;
// Makes both optionals known to the meta-type system, which the QTest data columns rely on to
// carry them from the data function to QFETCH.
Q_DECLARE_METATYPE(FallAsleep)
Q_DECLARE_METATYPE(Relax)

class TestQuizResult : public QObject {
    Q_OBJECT

private slots:
    void scoreAndPercentage_data()
    {
        QTest::addColumn<FallAsleep>("fallAsleep");
        QTest::addColumn<Relax>("relax");
        QTest::addColumn<int>("score");
        QTest::addColumn<int>("percentage");
        // The typed parameters turn a plain enum case or nullopt into the exact optional type of
        // the column; streaming the bare value would not match the column's declared type.
        const auto add = [](const char *name, FallAsleep f, Relax r, int score, int percentage) {
            QTest::newRow(name) << f << r << score << percentage;
        };
        add("no answer", std::nullopt, std::nullopt, 0, 36);
        // The two answers add up. Taken alone, lessTen and veryRefress each give 40 in the rows
        // below, so together they give 80, which lies in the top band and yields 84.
        add("lessTen + veryRefress", QuizFirst::lessTen, QuizThird::veryRefress, 80, 84);
        add("lessTen + someWhatRefress", QuizFirst::lessTen, QuizThird::someWhatRefress, 70, 84);
        add("tenToTwnety + someWhatRefress", QuizFirst::tenToTwnety, QuizThird::someWhatRefress, 60, 63);
        // 40 for lessTen plus 10 for veryTired gives 50, the same percentage as the 60 of the row
        // before: different scores share a band.
        add("lessTen + veryTired", QuizFirst::lessTen, QuizThird::veryTired, 50, 63);
        add("twentyToFourty + littleTired", QuizFirst::twentyToFourty, QuizThird::littleTired, 40, 47);
        add("morethanFourty + littleTired", QuizFirst::morethanFourty, QuizThird::littleTired, 30, 36);
        add("morethanFourty + veryTired", QuizFirst::morethanFourty, QuizThird::veryTired, 20, 36);
        // A single answer still counts over both questions.
        add("only twentyToFourty", QuizFirst::twentyToFourty, std::nullopt, 20, 36);
        add("only lessTen", QuizFirst::lessTen, std::nullopt, 40, 47);
        add("only veryRefress", std::nullopt, QuizThird::veryRefress, 40, 47);
        add("only veryTired", std::nullopt, QuizThird::veryTired, 10, 36);
    }

    void scoreAndPercentage()
    {
        QFETCH(FallAsleep, fallAsleep);
        QFETCH(Relax, relax);
        QFETCH(int, score);
        QFETCH(int, percentage);
        QuizResultData data;
        data.setFallAsleep(fallAsleep);
        data.setRelax(relax);
        QCOMPARE(data.sleepScore(), score);
        QCOMPARE(data.resultPercentage(), percentage);
        // As QML reads it.
        QCOMPARE(data.property("sleepScore").toInt(), score);
        QCOMPARE(data.property("resultPercentage").toInt(), percentage);
    }

    void percentageBands_data()
    {
        QTest::addColumn<int>("score");
        QTest::addColumn<int>("percentage");
        // Scores come in pairs on either side of each band edge: 35 gives 36 but 36 gives 47, 46
        // stays at 47 while 47 gives 63, and 62 stays at 63 while 63 gives 84. 0 and 100 check the
        // outer ends.
        for (const auto &[score, percentage] : std::initializer_list<std::pair<int, int>> { { 0, 36 },
                 { 35, 36 }, { 36, 47 }, { 46, 47 }, { 47, 63 }, { 62, 63 }, { 63, 84 }, { 100, 84 } })
            QTest::addRow("%d", score) << score << percentage;
    }

    void percentageBands()
    {
        QFETCH(int, score);
        QFETCH(int, percentage);
        QCOMPARE(QuizResultData::resultPercentage(score), percentage);
    }

    void answersAsRawValues()
    {
        QuizResultData data;
        QSignalSpy changed(&data, &QuizResultData::answersChanged);
        QCOMPARE(data.property("fallAsleep").toString(), QString());
        // setProperty returns false for an undeclared property, so this also proves that the
        // answer is writable by name.
        QVERIFY(data.setProperty("fallAsleep", u"tenToTwnety"_s));
        QCOMPARE(data.fallAsleep(), QuizFirst::tenToTwnety);
        QVERIFY(data.setProperty("relax", u"littleTired"_s));
        QCOMPARE(data.relax(), QuizThird::littleTired);
        QCOMPARE(data.property("relax").toString(), u"littleTired"_s);
        QCOMPARE(changed.size(), 2);
        // 30 for tenToTwnety plus 20 for littleTired.
        QCOMPARE(data.sleepScore(), 50);
        // A title is not a raw value: the answer is cleared rather than misread.
        QVERIFY(data.setProperty("fallAsleep", u"10-20 minutes"_s));
        QCOMPARE(data.fallAsleep(), std::nullopt);
        // Only the 20 of littleTired is left, so clearing one answer leaves the other untouched.
        QCOMPARE(data.sleepScore(), 20);
    }

    void optionTitlesAreTheStoredTexts()
    {
        QCOMPARE(QuizItems::item(QuizFirst::tenToTwnety).title, u"10-20 minutes"_s);
        QCOMPARE(QuizItems::item(QuizSecond::sleepMusic).title, u"Sleep Music"_s);
        QCOMPARE(QuizItems::item(QuizThird::littleTired).title, u"A little tired"_s);
        QCOMPARE(QuizItems::item(QuizFourth::noise).title, u"Noise"_s);
        QCOMPARE(QuizItems::item(QuizFifth::troubleFalling).title, u"Trouble falling asleep"_s);
        // Every case's raw value is its own; lists without pictures carry the stand-in.
        QCOMPARE(QuizItems::quizFirst(u"morethanFourty"_s), QuizFirst::morethanFourty);
        QCOMPARE(QuizItems::quizThird(u"veryTired"_s), QuizThird::veryTired);
        // The lookup is case-sensitive: one capital letter is enough to get no answer.
        QCOMPARE(QuizItems::quizThird(u"VeryTired"_s), std::nullopt);
        for (const QuizItem &item : QuizItems::fourth())
            QCOMPARE(item.image, u"ambientIcon"_s);
    }
};

QTEST_GUILESS_MAIN(TestQuizResult)
#include "tst_quizresult.moc"
