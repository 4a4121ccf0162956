/*
 * Tests random UUIDs, the mapping of a 64-bit random word to a number below a bound, and a
 * shuffle. The mapping takes its word as an argument, so exact results can be checked, while the
 * UUIDs and the shuffle are judged by properties of many runs.
 */
#include "platform/random/SecureRandom.h"
#include "platform/random/SecureShuffle.h"

#include <QSet>
#include <QTest>
#include <limits>

class TestSecureRandom : public QObject {
    Q_OBJECT

private slots:
    void identitiesAreNewRandomUuids()
    {
        const QList<QUuid> ids = SecureRandom::uuids(1000);
        QCOMPARE(ids.size(), 1000);
        QSet<QUuid> distinct;
        for (const QUuid &id : ids) {
            QCOMPARE(id.version(), QUuid::Random);
            QCOMPARE(id.variant(), QUuid::DCE);
            distinct.insert(id);
        }
        QCOMPARE(distinct.size(), ids.size());
        QVERIFY(SecureRandom::uuids(0).isEmpty());
    }

    // The expected values equal word * bound / 2^64, rounded down. For 2^63 and 10 that is 5,
    // where a remainder would give 8. The largest word with the largest bound gives top - 1, so
    // the bound itself is not reached.
    void drawsStayBelowTheirBound_data()
    {
        QTest::addColumn<quint64>("word");
        QTest::addColumn<quint64>("bound");
        QTest::addColumn<quint64>("expected");
        constexpr quint64 top = std::numeric_limits<quint64>::max();
        QTest::newRow("zero word") << quint64(0) << quint64(7) << quint64(0);
        QTest::newRow("largest word") << top << quint64(7) << quint64(6);
        QTest::newRow("half way") << (quint64(1) << 63) << quint64(10) << quint64(5);
        QTest::newRow("bound of one") << top << quint64(1) << quint64(0);
        QTest::newRow("largest bound") << top << top << top - 1;
    }
    void drawsStayBelowTheirBound()
    {
        QFETCH(quint64, word);
        QFETCH(quint64, bound);
        QFETCH(quint64, expected);
        QCOMPARE(SecureRandom::below(word, bound), expected);
    }

    void shuffleReachesEveryOrder()
    {
        // Three items have six orders; a shuffle that misses one (an off-by-one
        // in the draw makes only the two rotations) fails here. 1,200 shuffles
        // leave a fair one missing an order with odds below 1e-80.
        QSet<QList<int>> seen;
        for (int run = 0; run < 1200; ++run) {
            QList<int> items { 1, 2, 3 };
            secureShuffle(items);
            // Sorting a copy shows that no item was lost or doubled, and leaves the shuffled order
            // for the set.
            QList<int> sorted = items;
            std::sort(sorted.begin(), sorted.end());
            QCOMPARE(sorted, QList<int>({ 1, 2, 3 }));
            seen.insert(items);
        }
        QCOMPARE(seen.size(), 6);

        // Lists with nothing to swap must come through unchanged.
        QList<int> none;
        secureShuffle(none);
        QList<int> one { 42 };
        secureShuffle(one);
        QCOMPARE(one, QList<int> { 42 });
    }
};

QTEST_GUILESS_MAIN(TestSecureRandom)
#include "tst_securerandom.moc"
