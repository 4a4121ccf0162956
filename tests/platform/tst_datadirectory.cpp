/*
 * Tests the paths DataDirectory hands out and what its ensure() does on disk: it makes the folders
 * with owner-only modes, moves the caches out of the older layout, and fails when a plain file
 * takes the folder's place. The tests that touch folders work in a QTemporaryDir of their own, so
 * they share no files. The migration test lays out old and new files by hand, runs ensure(),
 * compares both places and then runs it a second time. One more test, of Console::Capture, has
 * nothing to do with folders.
 */
#include "platform/console/Console.h"
#include "platform/paths/DataDirectory.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {
using TestFiles::readFile;
using TestFiles::writeFile;

// Owner, group and other bits; Qt's "user" bits describe the current user instead.
QFileDevice::Permissions modeOf(const QString &path)
{
    // The mask keeps the owner digit (0x7000), the group digit (0x0070) and the others' digit
    // (0x0007) and drops the user digit (0x0700). A folder with mode 0700 that belongs to the
    // current user reports 0x7700 and comes out as 0x7000, which is just the three owner flags.
    return QFileInfo(path).permissions() & QFileDevice::Permissions(0x7077);
}
} // namespace

class TestDataDirectory : public QObject {
    Q_OBJECT

private slots:
    void createsPrivateFolders()
    {
        QTemporaryDir temporary;
        // The parent "nested" does not exist yet either, so ensure() has to create the whole path.
        const DataDirectory data(temporary.filePath(u"nested/velmo"_s));
        QString error;
        QVERIFY2(data.ensure(&error), qPrintable(error));
        for (const QString &folder : { data.root(), data.documents(), data.imageCache(), data.outbox() }) {
            const QFileInfo info(folder);
            QVERIFY2(info.isDir(), qPrintable(folder));
            // Compared for equality, so a single group or other bit left on a folder fails the
            // test.
            QCOMPARE(
                modeOf(folder), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        }
        QCOMPARE(QFileInfo(data.storeFile()).fileName(), u"Velmo.sqlite"_s);
        QCOMPARE(QFileInfo(data.preferencesFile()).fileName(), u"preferences.ini"_s);

        // Once restricted, files the process creates are private too.
        DataDirectory::restrictNewFilesToOwner();
        // The file must not exist before the restriction is set, because a mode is given when
        // open() creates the file.
        QFile file(data.preferencesFile());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        QCOMPARE(modeOf(file.fileName()), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }

    void cachesLiveInTheCacheFolder()
    {
        QTemporaryDir temporary;
        // With one path the caches go below the root; with two, documents and images follow the
        // second path while the store and the outbox stay in the first.
        const DataDirectory demo(temporary.filePath(u"demo"_s));
        QCOMPARE(demo.cacheRoot(), temporary.filePath(u"demo/cache"_s));
        const DataDirectory user(temporary.filePath(u"data"_s), temporary.filePath(u"cache"_s));
        QCOMPARE(user.documents(), temporary.filePath(u"cache/audio"_s));
        QCOMPARE(user.imageCache(), temporary.filePath(u"cache/images"_s));
        QCOMPARE(user.storeFile(), temporary.filePath(u"data/Velmo.sqlite"_s));
        QCOMPARE(user.outbox(), temporary.filePath(u"data/outbox"_s));
    }

    // The caches an earlier Velmo kept in the data folder move to the cache folder at
    // the next start with every file, also when a move was cut short before: some
    // files already moved, one moved but its old copy not yet removed.
    void startMovesTheOldCachesKeepingEveryFile_data()
    {
        // Both columns hold paths as they were in the old layout, relative to the data folder.
        QTest::addColumn<QStringList>("alreadyMoved");
        QTest::addColumn<QStringList>("copiedNotRemoved");
        QTest::newRow("first start") << QStringList() << QStringList();
        QTest::newRow("cut short") << QStringList { u"documents/a.mp3"_s, u"image-cache/data8/1/x.d"_s }
                                   << QStringList { u"documents/b.m4a"_s };
    }

    void startMovesTheOldCachesKeepingEveryFile()
    {
        QFETCH(QStringList, alreadyMoved);
        QFETCH(QStringList, copiedNotRemoved);
        QTemporaryDir temporary;
        const DataDirectory data(temporary.filePath(u"data"_s), temporary.filePath(u"cache"_s));
        const QHash<QString, QString> newPlace {
            { u"documents"_s, u"audio"_s },
            { u"image-cache"_s, u"images"_s },
        };
        // Three files for each old folder, some of them two levels deep, so a move that handles
        // only the top level loses files.
        const QStringList files { u"documents/a.mp3"_s, u"documents/b.m4a"_s, u"documents/c"_s,
            u"image-cache/data8/1/x.d"_s, u"image-cache/data8/2/y.d"_s, u"image-cache/mpris-art.png"_s };
        // Maps an old path to its new one. For "documents/a.mp3" the slash is at 9, so "documents"
        // becomes "audio" and "/a.mp3" is appended, slash included.
        const auto movedPath = [&](const QString &old) {
            const qsizetype slash = old.indexOf(u'/');
            return data.cacheRoot() + u'/' + newPlace.value(old.left(slash)) + old.mid(slash);
        };
        for (const QString &file : files) {
            // The content begins with the file's own old path, so two files swapped during the
            // move would be noticed.
            const QByteArray content = file.toUtf8() + QByteArray(3000, '.');
            // The two conditions are independent: a file already moved exists only in the new
            // place, a file copied but not removed exists in both, and the rest only in the old
            // one.
            if (alreadyMoved.contains(file) || copiedNotRemoved.contains(file))
                QVERIFY(writeFile(movedPath(file), content));
            if (!alreadyMoved.contains(file))
                QVERIFY(writeFile(data.root() + u'/' + file, content));
        }

        QString error;
        QVERIFY2(data.ensure(&error), qPrintable(error));
        for (const QString &file : files) {
            QCOMPARE(readFile(movedPath(file)), file.toUtf8() + QByteArray(3000, '.'));
            QVERIFY2(!QFile::exists(data.root() + u'/' + file), qPrintable(file));
        }
        // The emptied folders have to go as well, not only the files in them.
        QVERIFY(!QFileInfo::exists(data.legacyDocuments()));
        QVERIFY(!QFileInfo::exists(data.legacyImageCache()));
        // Nothing else appeared beside the moved files.
        QCOMPARE(QDir(data.documents()).entryList(QDir::Files | QDir::Hidden).size(), 3);

        // Again: nothing to do, nothing lost.
        QVERIFY(data.ensure(&error));
        for (const QString &file : files)
            QVERIFY(QFile::exists(movedPath(file)));
    }

    void refusesAFileInTheWay()
    {
        QTemporaryDir temporary;
        QFile blocker(temporary.filePath(u"velmo"_s));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        QString error;
        // The root itself is an existing regular file here, so ensure() must return false and name
        // that path in its message.
        QVERIFY(!DataDirectory(blocker.fileName()).ensure(&error));
        QVERIFY(error.contains(blocker.fileName()));
    }

    void consoleLinesCanBeCaptured()
    {
        Console::Capture outer;
        {
            // Captures nest: while the inner one lives it takes the line, and the outer one gets
            // only what is printed after the inner one is gone.
            Console::Capture inner;
            Console::line(u"✅ inner"_s);
            QCOMPARE(inner.lines(), QStringList { u"✅ inner"_s });
        }
        Console::line(u"⚠️ outer"_s);
        QCOMPARE(outer.lines(), QStringList { u"⚠️ outer"_s });
    }
};

QTEST_GUILESS_MAIN(TestDataDirectory)
#include "tst_datadirectory.moc"
