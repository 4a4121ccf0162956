/*
 * Installs the finished build into a temporary prefix once, then checks the result from several
 * sides: files present, icon pixels, the desktop and metainfo validators, the licence text and a
 * run of the installed binary. Those checks share that one tree through m_prefix and only read
 * from it, so their order does not matter. The component test makes a second install in a prefix
 * of its own.
 */
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// `cmake --install` of this build into a fresh prefix, as a packager runs it, and
// the desktop's own validators over what it put there.
class TestInstall : public QObject {
    Q_OBJECT

    QTemporaryDir m_prefix;

    // True only when cmake ended by itself with code 0. A failed start or a timeout makes
    // waitForFinished return false. `extra` goes after the prefix, so a caller can narrow the
    // install, and `output` is filled on failure too, for the test's message.
    static bool install(const QString &prefix, const QStringList &extra, QString *output)
    {
        QProcess cmake;
        cmake.setProcessChannelMode(QProcess::MergedChannels);
        cmake.start(QStringLiteral(CMAKE_COMMAND),
            QStringList { u"--install"_s, QStringLiteral(VELMO_BUILD_DIR), u"--prefix"_s, prefix } + extra);
        const bool finished = cmake.waitForFinished(120'000);
        *output = QString::fromLocal8Bit(cmake.readAll());
        return finished && cmake.exitStatus() == QProcess::NormalExit && cmake.exitCode() == 0;
    }

    // Runs a validator; its output when it refused.
    static void validate(const QString &tool, const QStringList &arguments)
    {
        // Searches PATH and gives an empty string when the tool is not there.
        const QString program = QStandardPaths::findExecutable(tool);
        // scripts/install-deps.sh installs it; a machine without it cannot vouch.
        QVERIFY2(!program.isEmpty(), qPrintable(tool + u" is not installed"_s));
        QProcess process;
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(program, arguments);
        // A failed check returns from this helper only, not from the test that called it, so
        // callers keep the call as their last statement.
        QVERIFY(process.waitForFinished(60'000));
        QVERIFY2(process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0,
            process.readAll().constData());
    }

    [[nodiscard]] QString installed(const QString &path) const { return m_prefix.filePath(path); }

private slots:
    void initTestCase()
    {
        // Qt Test runs this before the other tests and skips them all if it fails, so none of them
        // looks at a half-filled prefix.
        QString output;
        QVERIFY2(install(m_prefix.path(), {}, &output), qPrintable(output));
    }

    void installsTheExpectedFiles_data()
    {
        QTest::addColumn<QString>("path");
        for (const char *path : { "bin/velmo", "bin/velmo-backend",
                 "share/applications/app.velmo.Velmo.desktop", "share/metainfo/app.velmo.Velmo.metainfo.xml",
                 "share/icons/hicolor/scalable/apps/app.velmo.Velmo.svg", "share/licenses/velmo/LICENSE",
                 "share/licenses/velmo/OFL-Lexend.txt", "share/licenses/velmo/OFL-Pacifico.txt" })
            QTest::newRow(path) << QString::fromLatin1(path);
    }

    void installsTheExpectedFiles()
    {
        QFETCH(QString, path);
        QVERIFY2(QFile::exists(installed(path)), qPrintable(path));
        // An existing but empty file fails too.
        QVERIFY(QFileInfo(installed(path)).size() > 0);
    }

    void iconsHaveTheirSizes_data()
    {
        QTest::addColumn<int>("size");
        for (int size : { 16, 24, 32, 48, 64, 128, 256, 512 })
            QTest::newRow(qPrintable(QString::number(size))) << size;
    }

    // Each PNG is the size its folder names, and the night sky fills its middle.
    void iconsHaveTheirSizes()
    {
        QFETCH(int, size);
        const QString path = installed(u"share/icons/hicolor/%1x%1/apps/app.velmo.Velmo.png"_s.arg(size));
        // A missing or unreadable file gives a null image, so the next check covers both.
        const QImage icon(path);
        QVERIFY2(!icon.isNull(), qPrintable(path));
        QCOMPARE(icon.size(), QSize(size, size));
        // Only alpha is compared, not colour: the corner must be fully transparent and the middle
        // fully opaque. For size 16 the middle is pixel (8, 8).
        const QColor corner = icon.pixelColor(0, 0);
        const QColor middle = icon.pixelColor(size / 2, size / 2);
        QCOMPARE(corner.alpha(), 0);
        QCOMPARE(middle.alpha(), 255);
    }

    void desktopEntryValidates()
    {
        validate(u"desktop-file-validate"_s, { installed(u"share/applications/app.velmo.Velmo.desktop"_s) });
    }

    void metainfoValidates()
    {
        validate(u"appstreamcli"_s,
            { u"validate"_s, u"--no-net"_s, installed(u"share/metainfo/app.velmo.Velmo.metainfo.xml"_s) });
    }

    void licenceIsMit()
    {
        QFile licence(installed(u"share/licenses/velmo/LICENSE"_s));
        QVERIFY(licence.open(QIODevice::ReadOnly));
        const QByteArray text = licence.readAll();
        QVERIFY(text.startsWith("MIT License"));
        QVERIFY(text.contains("Velmo developers"));
    }

    // The program runs from where it was installed, without the build tree.
    void installedProgramRuns()
    {
        QProcess velmo;
        velmo.start(installed(u"bin/velmo"_s), { u"--version"_s });
        QVERIFY(velmo.waitForFinished(20'000));
        QCOMPARE(velmo.exitCode(), 0);
        // The whole output must match, newline included. Standard error is a separate channel here
        // and is not compared.
        QCOMPARE(velmo.readAllStandardOutput(), QByteArray("velmo " VELMO_VERSION "\n"));
    }

    // A desktop package takes the app alone; the server is a component of its own.
    void backendIsAComponentOfItsOwn()
    {
        // m_prefix already holds the backend from the full install, so its absence can only be
        // shown in a fresh folder.
        QTemporaryDir prefix;
        QString output;
        QVERIFY2(install(prefix.path(), { u"--component"_s, u"velmo"_s }, &output), qPrintable(output));
        QVERIFY(QFile::exists(prefix.filePath(u"bin/velmo"_s)));
        QVERIFY(QFile::exists(prefix.filePath(u"share/applications/app.velmo.Velmo.desktop"_s)));
        QVERIFY(!QFile::exists(prefix.filePath(u"bin/velmo-backend"_s)));
    }
};

// No GUI application is created, so the test needs no display; QImage reads the icons without one.
QTEST_GUILESS_MAIN(TestInstall)
#include "tst_install.moc"
