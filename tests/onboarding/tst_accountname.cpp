/*
 * Pins which typed names are accepted: the text is trimmed, then kept only if it contains at least
 * one ASCII letter or digit. Each row gives the typed text and the text to store, with an empty
 * result meaning refusal.
 */
#include "onboarding/AccountName.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestAccountName : public QObject {
    Q_OBJECT

private slots:
    void acceptsOnlyNamesWithAnAsciiLetterOrDigit_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored"); // empty: refused

        QTest::newRow("plain") << u"Mia"_s << u"Mia"_s;
        QTest::newRow("trimmed") << u"  Mia Lou \t"_s << u"Mia Lou"_s;
        QTest::newRow("trailing line break") << u"\nMia\r\n"_s << u"Mia"_s;
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("only spaces") << u"     "_s << QString();
        QTest::newRow("only white space and line breaks") << u" \n\t "_s << QString();
        QTest::newRow("punctuation only") << u"?!.-_'"_s << QString();
        // Letters of other scripts do not count by themselves, and neither do the accented or
        // full-width Latin letters below.
        QTest::newRow("non-Latin letters only") << u"Άννα Кира 美咲"_s << QString();
        QTest::newRow("accented Latin only") << u"Éèï"_s << QString();
        QTest::newRow("full-width Latin") << u"Ｍｉａ"_s << QString();
        QTest::newRow("one letter and one digit") << u"a1"_s << u"a1"_s;
        QTest::newRow("a digit alone") << u"7"_s << u"7"_s;
        // A single ASCII letter is enough, and the whole name is then kept, not just its ASCII
        // part.
        QTest::newRow("non-Latin with one Latin letter") << u"Кира K"_s << u"Кира K"_s;
        // Only the ends are trimmed.
        QTest::newRow("inner spaces kept") << u" Mia   Lou "_s << u"Mia   Lou"_s;
    }

    void acceptsOnlyNamesWithAnAsciiLetterOrDigit()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QCOMPARE(AccountName::accepted(typed), stored);
    }
};

QTEST_APPLESS_MAIN(TestAccountName)
#include "tst_accountname.moc"
