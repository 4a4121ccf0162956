#include "platform/console/Console.h"
#include "platform/paths/DataDirectory.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {
// Owner, group and other bits; Qt's "user" bits describe the current user instead.
QFileDevice::Permissions modeOf(const QString &path)
{
    return QFileInfo(path).permissions() & QFileDevice::Permissions(0x7077);
}
} // namespace

class TestDataDirectory : public QObject {
    Q_OBJECT

private slots:
    void createsPrivateFolders()
    {
        QTemporaryDir temporary;
        const DataDirectory data(temporary.filePath(u"nested/velmo"_s));
        QString error;
        QVERIFY2(data.ensure(&error), qPrintable(error));
        for (const QString &folder : { data.root(), data.documents(), data.imageCache(), data.outbox() }) {
            const QFileInfo info(folder);
            QVERIFY2(info.isDir(), qPrintable(folder));
            QCOMPARE(
                modeOf(folder), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        }
        QCOMPARE(QFileInfo(data.storeFile()).fileName(), u"Velmo.sqlite"_s);
        QCOMPARE(QFileInfo(data.preferencesFile()).fileName(), u"preferences.ini"_s);

        // Once restricted, files the process creates are private too.
        DataDirectory::restrictNewFilesToOwner();
        QFile file(data.preferencesFile());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        QCOMPARE(modeOf(file.fileName()), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }

    void refusesAFileInTheWay()
    {
        QTemporaryDir temporary;
        QFile blocker(temporary.filePath(u"velmo"_s));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        QString error;
        QVERIFY(!DataDirectory(blocker.fileName()).ensure(&error));
        QVERIFY(error.contains(blocker.fileName()));
    }

    void consoleLinesCanBeCaptured()
    {
        Console::Capture outer;
        {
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
