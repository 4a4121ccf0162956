/*
 * Tests a file-backed store of typed preferences, mostly by writing through one Preferences object
 * and reading through a second one on the same path, so that the values compared come from disk
 * and not from memory. The temporary directory is shared by all tests, and the preferences file in
 * it is removed after each. Besides round trips, the tests cover conversion between types, change
 * signals, grouped writes, damaged lines, a write that fails and a writer process killed at work.
 */
#include "platform/prefs/Preferences.h"

#include <QFile>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

Q_IMPORT_QML_PLUGIN(VelmoPlugin)

using namespace Qt::StringLiterals;

class TestPreferences : public QObject {
    Q_OBJECT

private slots:
    void init() { QVERIFY(m_dir.isValid()); }
    // Qt Test runs this after each data row too. Without it, the keys() check in the round trip
    // would also find the keys of earlier rows.
    void cleanup() { QFile::remove(path()); }

    void roundTripKeepsValueAndType_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<Preferences::Type>("type");

        QTest::newRow("text") << u"username"_s << QVariant(u"Ada"_s) << Preferences::Type::Text;
        QTest::newRow("text with line breaks, quotes, unicode")
            << u"note"_s << QVariant(u"a\nb \"c\" = ; [x] \\ é 🌙"_s) << Preferences::Type::Text;
        // The value has the form of a typed entry in the file, such as int:4, and must still come
        // back as text.
        QTest::newRow("text that looks typed") << u"t"_s << QVariant(u"int:5"_s) << Preferences::Type::Text;
        QTest::newRow("empty text") << u"reminderTime"_s << QVariant(QString()) << Preferences::Type::Text;
        QTest::newRow("bool") << u"hasFinishedOnboarding"_s << QVariant(true) << Preferences::Type::Bool;
        // The smallest 64-bit value is written as a subtraction because 9223372036854775808 does
        // not fit a long long literal.
        QTest::newRow("int 64-bit") << u"big"_s << QVariant(qlonglong(-9223372036854775807LL - 1))
                                    << Preferences::Type::Int;
        // The sum is 0.30000000000000004 as a double, so it takes 17 significant digits in the
        // file to read back exactly.
        QTest::newRow("double") << u"d"_s << QVariant(0.1 + 0.2) << Preferences::Type::Double;
        // The length of 5 is given because the first byte is zero, where a plain C string would
        // end.
        QTest::newRow("binary data") << u"cachedHomeCategories"_s << QVariant(QByteArray("\0\x01\xff[]", 5))
                                     << Preferences::Type::Data;
        // Joined with bare commas, these three items would be "1,a,b," and split back into four.
        QTest::newRow("list") << u"playedStories"_s << QVariant(QStringList { u"1"_s, u"a,b"_s, QString() })
                              << Preferences::Type::TextList;
        QTest::newRow("odd key") << u"a=b [c];\nd é"_s << QVariant(u"v"_s) << Preferences::Type::Text;
    }

    void roundTripKeepsValueAndType()
    {
        QFETCH(QString, key);
        QFETCH(QVariant, value);
        QFETCH(Preferences::Type, type);
        {
            // The inner block destroys the writer before the file is opened again.
            Preferences preferences(path());
            QVERIFY(preferences.setValue(key, value));
            QVERIFY(preferences.lastError().isEmpty());
        }
        Preferences reopened(path());
        // Comparing the whole list also catches a key whose line break splits it into two entries.
        QCOMPARE(reopened.keys(), QStringList { key });
        QCOMPARE(reopened.storedType(key), type);
        QCOMPARE(reopened.value(key), value);
    }

    void absentAndMismatchedReadAsDefault()
    {
        Preferences preferences(path());
        QCOMPARE(preferences.string(u"username"_s, u"none"_s), u"none"_s);
        QCOMPARE(preferences.integer(u"totalPlayCount"_s, 7), 7);
        QCOMPARE(preferences.storedType(u"username"_s), std::nullopt);

        preferences.setString(u"username"_s, u"5"_s);
        QCOMPARE(preferences.integer(u"username"_s, 7), 7); // text is not a number
        QCOMPARE(preferences.data(u"username"_s, "x"), QByteArray("x"));

        // Numbers convert among themselves, like the platform's store.
        preferences.setInteger(u"n"_s, 3);
        QCOMPARE(preferences.boolean(u"n"_s), true);
        QCOMPARE(preferences.real(u"n"_s), 3.0);
        preferences.setDouble(u"n"_s, 2.9);
        // The fraction is dropped, not rounded: 2.9 reads as 2.
        QCOMPARE(preferences.integer(u"n"_s), 2);
        preferences.setBool(u"n"_s, true);
        QCOMPARE(preferences.integer(u"n"_s), 1);

        // A point is none of the storable types, so the call reports false and leaves no entry
        // behind.
        QVERIFY(!preferences.setValue(u"bad"_s, QVariant(QPointF(1, 2))));
        QVERIFY(!preferences.contains(u"bad"_s));
    }

    void oneKeyHoldsDataOrTextAndReadersTellThemApart()
    {
        Preferences preferences(path());
        preferences.setData(u"cachedHomeCategories"_s, "[\"A\"]");
        QCOMPARE(preferences.storedType(u"cachedHomeCategories"_s), Preferences::Type::Data);
        // Bytes are not decoded for a text reader, even when they would be valid text, so the
        // fallback is returned.
        QCOMPARE(preferences.string(u"cachedHomeCategories"_s, u"-"_s), u"-"_s);
        preferences.setString(u"cachedHomeCategories"_s, u"[\"A\"]"_s);
        QCOMPARE(Preferences(path()).storedType(u"cachedHomeCategories"_s), Preferences::Type::Text);
    }

    void changeSignalNamesTheKeyOnce()
    {
        Preferences preferences(path());
        QSignalSpy spy(&preferences, &Preferences::valueChanged);
        preferences.setInteger(u"totalPlayCount"_s, 1);
        preferences.setInteger(u"totalPlayCount"_s, 1); // unchanged: no signal
        preferences.setDouble(u"totalPlayCount"_s, 1.0); // same number, new type: a change
        preferences.remove(u"totalPlayCount"_s);
        preferences.remove(u"totalPlayCount"_s); // already gone: no signal
        // Five calls give three signals: the first integer, the change to double and the first
        // removal.
        QCOMPARE(spy.count(), 3);
        for (const auto &arguments : spy)
            QCOMPARE(arguments.at(0).toString(), u"totalPlayCount"_s);
        QVERIFY(!Preferences(path()).contains(u"totalPlayCount"_s));
    }

    void deferredWriteLandsOnceAtTheEnd()
    {
        Preferences preferences(path());
        QSignalSpy spy(&preferences, &Preferences::valueChanged);
        {
            // While this guard lives, setters change the values in memory and emit signals, but
            // the file is written when the guard is destroyed.
            const Preferences::DeferredWrite oneWrite(preferences);
            preferences.setInteger(u"lastMusicIndex"_s, 1);
            preferences.setString(u"lastMusicDate"_s, u"2026-12-14"_s);
            QCOMPARE(preferences.integer(u"lastMusicIndex"_s), 1); // readable at once
            QCOMPARE(spy.count(), 2);
            QVERIFY(!QFile::exists(path()));
        }
        // The first object is still alive here, so the values were written by the end of the guard
        // and not by the end of Preferences.
        const Preferences reopened(path());
        QCOMPARE(reopened.integer(u"lastMusicIndex"_s), 1);
        QCOMPARE(reopened.string(u"lastMusicDate"_s), u"2026-12-14"_s);
    }

    void unreadableLinesCostOnlyThemselves()
    {
        QFile file(path());
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Two entries are readable. The others have a word for a number, no type, and a list item
        // that is not text. The good line after them shows that reading goes on past a bad one.
        file.write("[values]\ngood=int:4\nbroken=int:four\nnotype=5\nlist=list:[1]\nalso=bool:true\n");
        file.close();
        Preferences preferences(path());
        // Keys come back sorted, not in file order.
        QCOMPARE(preferences.keys(), (QStringList { u"also"_s, u"good"_s }));
        QCOMPARE(preferences.integer(u"good"_s), 4);
    }

    void failedWriteKeepsTheValueAndSaysWhy()
    {
        // The folder does not exist, which makes the write fail.
        Preferences preferences(m_dir.filePath(u"missing-folder/preferences.ini"_s));
        preferences.setString(u"username"_s, u"Ada"_s);
        QVERIFY(!preferences.lastError().isEmpty());
        QCOMPARE(preferences.string(u"username"_s), u"Ada"_s);
    }

    void killedWriterNeverLeavesAHalfFile()
    {
        // A child rewrites a large file as fast as it can and is killed at a random
        // moment; whatever is on disk must be one whole version.
        const QString file = path();
        for (int attempt = 0; attempt < 5; ++attempt) {
            const pid_t child = fork();
            QVERIFY(child >= 0);
            if (child == 0) {
                Preferences preferences(file);
                // The child never leaves this loop, so it cannot return into the test runner it
                // inherited from the parent.
                for (qint64 i = 0;; ++i) {
                    // The counter is set before the blob, so any file holding a blob must hold a
                    // counter too.
                    preferences.setInteger(u"counter"_s, i);
                    // Each version repeats a single letter, 'b' for i = 27 for example, so a mix
                    // of two versions shows up as a second letter.
                    preferences.setData(u"blob"_s, QByteArray(200'000, char('a' + i % 26)));
                }
            }
            QTest::qWait(30 + attempt * 17);
            ::kill(child, SIGKILL);
            ::waitpid(child, nullptr, 0);

            Preferences reopened(file);
            // The file is kept between attempts, so an empty result is expected just until some
            // attempt has completed a write.
            if (reopened.keys().isEmpty())
                continue; // killed before the first write finished
            const QByteArray blob = reopened.data(u"blob"_s);
            // A kill between the first two writes leaves a counter without a blob, which is still
            // a whole version.
            if (reopened.contains(u"blob"_s)) {
                QCOMPARE(blob.size(), 200'000);
                QCOMPARE(blob.count(blob.at(0)), blob.size());
            }
            QVERIFY(reopened.contains(u"counter"_s));
        }
    }

private:
    QString path() const { return m_dir.filePath(u"preferences.ini"_s); }
    QTemporaryDir m_dir;
};

QTEST_MAIN(TestPreferences)
#include "tst_preferences.moc"
