/*
 * Checks how ShareSheet names, saves, copies and presents a streak picture, without opening a
 * window. init() gives each test a temporary home and points the Pictures location into it. The
 * tests present a small generated picture, call the sheet, and then compare the returned path, the
 * signals and the picture read back. A FixedClock supplies the day used in the file names.
 */
#include "platform/calendar/Clock.h"
#include "streaks/ShareSheet.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// One plain colour with a white square covering 10 to 14 in both directions. Pixel (0, 0)
// therefore tells the pictures apart, and (12, 12) shows that detail survived.
QImage picture(QColor colour)
{
    QImage image(40, 60, QImage::Format_ARGB32_Premultiplied);
    image.fill(colour);
    // The painter is a temporary that ends with this statement, so drawing is finished before the
    // image is returned.
    QPainter(&image).fillRect(10, 10, 5, 5, Qt::white);
    return image;
}

} // namespace

class TestShareSheet : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        // The Pictures folder of this test: XDG user dirs in a temporary config home.
        m_home.emplace();
        const QString config = m_home->filePath(u"config"_s);
        QVERIFY(QDir().mkpath(config));
        m_pictures = m_home->filePath(u"My Pictures"_s);
        QFile dirs(config + u"/user-dirs.dirs"_s);
        QVERIFY(dirs.open(QIODevice::WriteOnly));
        // QStandardPaths takes the Pictures folder from this file on Linux. The quotes let the
        // path contain a space.
        dirs.write(u"XDG_PICTURES_DIR=\"%1\"\n"_s.arg(m_pictures).toUtf8());
        // Closing flushes the text to disk before QStandardPaths reads it.
        dirs.close();
        qputenv("XDG_CONFIG_HOME", config.toUtf8());
        // Stops the test if the redirection did not work, since the pictures would otherwise land
        // in the user's real folder.
        QCOMPARE(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation), m_pictures);
    }

    // The first copy of a day carries no number; from the second on, the number follows in
    // brackets.
    void fileNamesCarryTheDate_data()
    {
        QTest::addColumn<QDate>("day");
        QTest::addColumn<int>("copy");
        QTest::addColumn<QString>("name");
        QTest::newRow("first") << QDate(2026, 12, 14) << 1 << u"Velmo Streak 2026-12-14.png"_s;
        QTest::newRow("second") << QDate(2026, 12, 14) << 2 << u"Velmo Streak 2026-12-14 (2).png"_s;
        QTest::newRow("twelfth") << QDate(2027, 1, 3) << 12 << u"Velmo Streak 2027-01-03 (12).png"_s;
    }

    void fileNamesCarryTheDate()
    {
        QFETCH(QDate, day);
        QFETCH(int, copy);
        QFETCH(QString, name);
        QCOMPARE(ShareSheet::fileName(day, copy), name);
    }

    void savingNeverOverwrites()
    {
        // The clock stands still, so each save wants the same name. The foreign file holds the
        // plain one, which leaves (2) and then (3) for the two pictures.
        FixedClock clock(QDateTime(QDate(2026, 12, 14), QTime(12, 0)));
        ShareSheet sheet(clock);
        QVERIFY(sheet.saveToPictures().isEmpty()); // nothing presented
        sheet.present(ImageShareTransferable { picture(Qt::darkBlue), u"Velmo"_s });
        QSignalSpy saved(&sheet, &ShareSheet::saved);

        // Another program's file under the first name stays as it is.
        QVERIFY(QDir().mkpath(m_pictures));
        QFile other(m_pictures + u"/Velmo Streak 2026-12-14.png"_s);
        QVERIFY(other.open(QIODevice::WriteOnly));
        other.write("not ours");
        other.close();

        const QString second = sheet.saveToPictures();
        QCOMPARE(second, m_pictures + u"/Velmo Streak 2026-12-14 (2).png"_s);
        sheet.present(ImageShareTransferable { picture(Qt::darkRed), u"Velmo"_s });
        const QString third = sheet.saveToPictures();
        QCOMPARE(third, m_pictures + u"/Velmo Streak 2026-12-14 (3).png"_s);
        QCOMPARE(saved.count(), 2);
        QCOMPARE(sheet.lastSavedPath(), third);

        QVERIFY(other.open(QIODevice::ReadOnly));
        QCOMPARE(other.readAll(), QByteArray("not ours"));
        // The corner colours show that each file holds the picture presented last before its save.
        QCOMPARE(QImage(second).pixelColor(0, 0), QColor(Qt::darkBlue));
        QCOMPARE(QImage(third).pixelColor(0, 0), QColor(Qt::darkRed));
        QCOMPARE(QImage(third).size(), QSize(40, 60));
    }

    void theFolderIsMadeWhenMissing()
    {
        FixedClock clock(QDateTime(QDate(2027, 1, 3), QTime(23, 30)));
        ShareSheet sheet(clock);
        sheet.present(ImageShareTransferable { picture(Qt::darkGreen), u"Velmo"_s });
        // init() only names the folder in the configuration, so it does not exist until the first
        // save creates it.
        QVERIFY(!QFileInfo::exists(m_pictures));
        QCOMPARE(sheet.saveToPictures(), m_pictures + u"/Velmo Streak 2027-01-03.png"_s);
    }

    void anUnusableFolderFailsOpenly()
    {
        // A file where the folder should be.
        QFile blocker(m_pictures);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        FixedClock clock(QDateTime(QDate(2026, 12, 14), QTime(12, 0)));
        ShareSheet sheet(clock);
        sheet.present(ImageShareTransferable { picture(Qt::darkBlue), u"Velmo"_s });
        QSignalSpy failed(&sheet, &ShareSheet::saveFailed);
        QSignalSpy saved(&sheet, &ShareSheet::saved);
        // The failure has to be visible three ways: an empty path, one saveFailed() and no
        // saved().
        QVERIFY(sheet.saveToPictures().isEmpty());
        QCOMPARE(failed.count(), 1);
        QCOMPARE(saved.count(), 0);
        QVERIFY(sheet.lastSavedPath().isEmpty());

        QString error;
        // Here the folder is usable and the image is null, so the image alone causes the failure,
        // and the error text must be filled in.
        QVERIFY(ShareSheet::saveImage(QImage(), m_home->path(), QDate(2026, 12, 14), &error).isEmpty());
        QVERIFY(!error.isEmpty());
    }

    void copyingPutsThePictureOnTheClipboard()
    {
        FixedClock clock(QDateTime(QDate(2026, 12, 14), QTime(12, 0)));
        ShareSheet sheet(clock);
        QVERIFY(!sheet.copyToClipboard()); // nothing presented
        const QImage image = picture(Qt::darkMagenta);
        sheet.present(ImageShareTransferable { image, u"Velmo"_s });
        QSignalSpy copied(&sheet, &ShareSheet::copied);
        QVERIFY(sheet.copyToClipboard());
        QCOMPARE(copied.count(), 1);
        const QImage pasted = QGuiApplication::clipboard()->image();
        QCOMPARE(pasted.size(), image.size());
        QCOMPARE(pasted.pixelColor(0, 0), QColor(Qt::darkMagenta));
        QCOMPARE(pasted.pixelColor(12, 12), QColor(Qt::white));
    }

    void presentingTakesOnlyAShareItem()
    {
        FixedClock clock(QDateTime(QDate(2026, 12, 14), QTime(12, 0)));
        ShareSheet sheet(clock);
        QSignalSpy presented(&sheet, &ShareSheet::isPresentedChanged);
        // present() accepts a QVariant, so a value of another type can be passed; a plain path
        // must be turned down and change nothing. The two signals counted at the end come from the
        // accepted item and from dismiss().
        QVERIFY(!sheet.present(QVariant(u"/etc/passwd"_s)));
        QVERIFY(!sheet.isPresented());
        QVERIFY(
            sheet.present(QVariant::fromValue(ImageShareTransferable { picture(Qt::black), u"Velmo"_s })));
        QVERIFY(sheet.isPresented());
        QCOMPARE(sheet.itemValue().value<ImageShareTransferable>().caption, u"Velmo"_s);
        sheet.dismiss();
        QVERIFY(!sheet.isPresented());
        QVERIFY(sheet.itemValue().isNull());
        QCOMPARE(presented.count(), 2);
    }

private:
    // An optional, so that emplace() in init() removes the previous test's folder and makes a new
    // one.
    std::optional<QTemporaryDir> m_home;
    QString m_pictures;
};

QTEST_MAIN(TestShareSheet)
#include "tst_sharesheet.moc"
