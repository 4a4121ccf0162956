/*
 * Pins down what the command line and environment may ask for, first in process and then from
 * outside. The table-driven part hands AppOptions::parse a made-up argument list and environment
 * and compares the action, the backend address and the failure text. The last part runs the built
 * binary and reads its exit code and output, which shows that the parsed answer also reaches the
 * terminal. Neither part depends on a display or on a backend being up.
 */
#include "app/AppOptions.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class TestAppOptions : public QObject {
    Q_OBJECT

private slots:
    void parse_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("environmentBackend");
        QTest::addColumn<int>("action");
        QTest::addColumn<QString>("backend");

        const int run = int(AppOptions::Action::Run);
        const int fail = int(AppOptions::Action::Fail);
        // Stands for two things: an unset variable in the environment column, and no expectation
        // in the backend column, which is read only for Run rows.
        const QString none;
        QTest::newRow("defaults") << QStringList {} << none << run << Endpoints::defaultBackendBaseUrl;
        QTest::newRow("help") << QStringList { u"--help"_s } << none << int(AppOptions::Action::ShowHelp)
                              << none;
        QTest::newRow("version") << QStringList { u"--version"_s } << none
                                 << int(AppOptions::Action::ShowVersion) << none;
        QTest::newRow("https anywhere") << QStringList { u"--backend"_s, u"https://api.example.org"_s }
                                        << none << run << u"https://api.example.org"_s;
        QTest::newRow("trailing slash kept as typed")
            << QStringList { u"--backend=https://api.example.org/"_s } << none << run
            << u"https://api.example.org/"_s;
        QTest::newRow("http on 127.0.0.1") << QStringList { u"--backend"_s, u"http://127.0.0.1:8080"_s }
                                           << none << run << u"http://127.0.0.1:8080"_s;
        // Plain http is allowed for the whole 127.x.x.x loopback range, not just 127.0.0.1.
        QTest::newRow("http on 127.1.2.3")
            << QStringList { u"--backend"_s, u"http://127.1.2.3"_s } << none << run << u"http://127.1.2.3"_s;
        QTest::newRow("http on ::1") << QStringList { u"--backend"_s, u"http://[::1]:9000"_s } << none << run
                                     << u"http://[::1]:9000"_s;
        // The host is matched without regard to case, yet the address comes back with the capitals
        // it was typed with.
        QTest::newRow("http on localhost") << QStringList { u"--backend"_s, u"http://LocalHost:1"_s } << none
                                           << run << u"http://LocalHost:1"_s;
        QTest::newRow("http elsewhere")
            << QStringList { u"--backend"_s, u"http://example.org"_s } << none << fail << none;
        QTest::newRow("http on a private address")
            << QStringList { u"--backend"_s, u"http://192.168.1.2"_s } << none << fail << none;
        // The whole host has to match: a test for a leading "localhost" would let this one
        // through.
        QTest::newRow("http on localhost lookalike")
            << QStringList { u"--backend"_s, u"http://localhost.example.org"_s } << none << fail << none;
        QTest::newRow("other scheme")
            << QStringList { u"--backend"_s, u"ftp://127.0.0.1"_s } << none << fail << none;
        QTest::newRow("file url") << QStringList { u"--backend"_s, u"file:///etc"_s } << none << fail << none;
        // Without a scheme QUrl reads this as a relative path, so there is no https to accept.
        QTest::newRow("not a url") << QStringList { u"--backend"_s, u"api.example.org"_s } << none << fail
                                   << none;
        QTest::newRow("missing value") << QStringList { u"--backend"_s } << none << fail << none;
        QTest::newRow("environment") << QStringList {} << u"http://127.0.0.1:5"_s << run
                                     << u"http://127.0.0.1:5"_s;
        QTest::newRow("option beats environment") << QStringList { u"--backend"_s, u"https://a.example"_s }
                                                  << u"http://127.0.0.1:5"_s << run << u"https://a.example"_s;
        // The variable is held to the same rule as the option: http to an outside host fails from
        // either source.
        QTest::newRow("bad environment") << QStringList {} << u"http://example.org"_s << fail << none;
        QTest::newRow("unknown option") << QStringList { u"--bogus"_s } << none << fail << none;
        QTest::newRow("stray argument") << QStringList { u"extra"_s } << none << fail << none;
        QTest::newRow("empty data dir") << QStringList { u"--data-dir="_s } << none << fail << none;
        // No QGuiApplication has taken Qt's own options out of this list, so the parser has to let
        // them by.
        QTest::newRow("qt platform option passes") << QStringList { u"-platform"_s, u"offscreen"_s } << none
                                                   << run << Endpoints::defaultBackendBaseUrl;
    }

    void parse()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, environmentBackend);
        QFETCH(int, action);
        // Starts empty rather than from the system, so a VELMO_BACKEND_URL set in the tester's
        // shell cannot change a row.
        QProcessEnvironment environment;
        if (!environmentBackend.isEmpty())
            environment.insert(u"VELMO_BACKEND_URL"_s, environmentBackend);
        const AppOptions options = AppOptions::parse(QStringList { u"velmo"_s } + arguments, environment);
        QCOMPARE(int(options.action), action);
        if (options.action == AppOptions::Action::Run)
            QTEST(options.backendBaseUrl, "backend");
        // A failure carries exit code 2 and a single line without its newline; the binary's output
        // below does end in one, so that is added when printing.
        if (options.action == AppOptions::Action::Fail) {
            QCOMPARE(options.exitCode(), 2);
            QVERIFY(options.message.startsWith(u"velmo: "_s));
            QVERIFY(!options.message.contains(u'\n'));
        }
    }

    void dataDirMustBeAFolder()
    {
        QTemporaryDir temporary;
        const QString file = temporary.filePath(u"file"_s);
        QFile(file).open(QIODevice::WriteOnly);
        const QProcessEnvironment environment;
        QCOMPARE(AppOptions::parse({ u"velmo"_s, u"--data-dir"_s, file }, environment).action,
            AppOptions::Action::Fail);
        // A folder that does not exist yet is accepted, and its path comes back unchanged.
        const AppOptions fresh
            = AppOptions::parse({ u"velmo"_s, u"--data-dir"_s, temporary.filePath(u"new"_s) }, environment);
        QCOMPARE(fresh.action, AppOptions::Action::Run);
        QCOMPARE(fresh.dataDir, temporary.filePath(u"new"_s));
    }

    void binaryAnswersWithoutADisplay_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("output");
        QTest::newRow("version") << QStringList { u"--version"_s } << 0 << u"velmo " VELMO_VERSION "\n"_s;
        QTest::newRow("unknown option")
            << QStringList { u"--nope"_s } << 2 << u"velmo: Unknown option 'nope'.\n"_s;
        // An empty output skips the comparison of the text; the exit code and the one-line rule
        // still apply.
        QTest::newRow("bad backend") << QStringList { u"--backend"_s, u"http://example.org"_s } << 2
                                     << QString();
    }

    void binaryAnswersWithoutADisplay()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, output);
        QProcess velmo;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // With no display and no platform named, the binary has to answer before it needs a window
        // system.
        environment.remove(u"DISPLAY"_s);
        environment.remove(u"WAYLAND_DISPLAY"_s);
        environment.remove(u"QT_QPA_PLATFORM"_s);
        velmo.setProcessEnvironment(environment);
        velmo.start(QStringLiteral(VELMO_BINARY), arguments);
        QVERIFY(velmo.waitForFinished(20'000));
        QCOMPARE(velmo.exitCode(), exitCode);
        // Answers are expected on standard output and complaints on standard error, so a message
        // on the wrong stream reads as zero lines.
        const QString printed = QString::fromLocal8Bit(
            exitCode == 0 ? velmo.readAllStandardOutput() : velmo.readAllStandardError());
        QCOMPARE(printed.count(u'\n'), 1);
        if (!output.isEmpty())
            QCOMPARE(printed, output);
    }
};

QTEST_GUILESS_MAIN(TestAppOptions)
#include "tst_appoptions.moc"
