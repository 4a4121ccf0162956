/*
 * Runs the built Velmo binary as a child process against a local content backend and judges it
 * from outside, by its standard error output and the SQLite store it leaves behind. One backend
 * serves the generated sample content for the whole run, while the artwork test starts a second
 * one on an edited copy. Each launch gets its own temporary data folder, so neither test sees
 * state stored by the other.
 */
#include "catalogue/CatalogueDecoder.h"
#include "support/BackendProcess.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace {

// Returns -1 when the store cannot be opened or queried, so a failure stays distinct from an empty
// table's 0. Opening read-only also keeps a missing store from being created here.
qint64 count(const QString &database, const char *sql)
{
    sqlite3 *handle = nullptr;
    qint64 result = -1;
    if (sqlite3_open_v2(database.toUtf8().constData(), &handle, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt *statement = nullptr;
        if (sqlite3_prepare_v2(handle, sql, -1, &statement, nullptr) == SQLITE_OK
            && sqlite3_step(statement) == SQLITE_ROW)
            result = sqlite3_column_int64(statement, 0);
        sqlite3_finalize(statement);
    }
    sqlite3_close(handle);
    return result;
}

} // namespace

// Velmo as a listener starts it: the real binary against the real backend serving
// the sample content.
class TestEndToEnd : public QObject {
    Q_OBJECT

private slots:
    // A skip or failure here keeps the test functions from running, so they may rely on the
    // content folder and the backend being there.
    void initTestCase()
    {
        m_content = qEnvironmentVariable("VELMO_SAMPLE_CONTENT");
        if (m_content.isEmpty() || !QFile::exists(m_content + u"/catalogue.json"_s))
            QSKIP("VELMO_SAMPLE_CONTENT does not name a generated content folder");
        QString error;
        QVERIFY2(m_backend.start(m_content, &error), qPrintable(error));
        m_baseUrl = m_backend.baseUrl();
        QVERIFY(m_baseUrl.startsWith(u"http://127.0.0.1:"_s));
    }

    void firstLaunchStoresTheWholeCatalogue()
    {
        QFile file(m_content + u"/catalogue.json"_s);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The expected counts come from the same catalogue, decoded here with the placeholder
        // filled in, so they follow whatever content was generated.
        const DecodeResult decoded
            = CatalogueDecoder::decode(file.readAll().replace("{{BASE_URL}}", m_baseUrl.toUtf8()));
        QVERIFY(std::holds_alternative<HomeData>(decoded));
        qint64 types = 0, categories = 0, items = 0;
        for (const TypeData &type : std::get<HomeData>(decoded).data) {
            ++types;
            for (const CategoryData &category : type.categories) {
                ++categories;
                items += qint64(category.audio_stories.size());
            }
        }

        // Declared before the process: on an early return the process is destroyed, and thereby
        // killed, before its data folder is removed.
        QTemporaryDir data;
        QProcess velmo;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
        velmo.setProcessEnvironment(environment);
        velmo.start(
            QStringLiteral(VELMO_BINARY), { u"--data-dir"_s, data.path(), u"--backend"_s, m_baseUrl });
        QVERIFY(velmo.waitForStarted());
        QString console;
        // The macro evaluates this repeatedly, and each pass appends only the output that arrived
        // since the last. The count must be exactly 3: a fourth pick read in the same pass would
        // let the wait time out.
        QTRY_VERIFY_WITH_TIMEOUT(
            (console += QString::fromUtf8(velmo.readAllStandardError()), console.count(u"Picked "_s) == 3),
            30'000);
        // The process is stopped before its store is counted, so the numbers are not taken while
        // it is still writing.
        velmo.terminate();
        velmo.waitForFinished();

        for (const QString &key : { u"lastMusicIndex"_s, u"lastMeditateIndex"_s, u"lastStoryIndex"_s })
            QVERIFY2(console.contains(u" for "_s + key + u'\n'), qPrintable(console));
        const QString store = data.filePath(u"Velmo.sqlite"_s);
        QCOMPARE(count(store, "SELECT count(*) FROM Type"), types);
        QCOMPARE(count(store, "SELECT count(*) FROM SubCategory"), categories);
        QCOMPARE(count(store, "SELECT count(*) FROM AudioStory"), items);
        // Equality with the item count means that every stored row has an expanded loopback
        // address; the wildcard covers the port, which follows the prefix.
        QCOMPARE(
            count(store, "SELECT count(*) FROM AudioStory WHERE maleAudio LIKE 'http://127.0.0.1:%'"), items);
    }

    // Offline artwork fails for every card on the screen: the log says so once.
    void artworkThatCannotBeLoadedIsToldOnce()
    {
        QTemporaryDir content;
        for (const QString &name : { u"VERSION"_s, u"config.json"_s })
            QVERIFY(QFile::copy(m_content + u'/' + name, content.filePath(name)));
        QFile catalogue(m_content + u"/catalogue.json"_s);
        QVERIFY(catalogue.open(QIODevice::ReadOnly));
        QFile unreachable(content.filePath(u"catalogue.json"_s));
        QVERIFY(unreachable.open(QIODevice::WriteOnly));
        // Only the artwork prefix is redirected, to a port where the test expects the connection
        // to be refused. Other placeholders stay in the copy.
        unreachable.write(catalogue.readAll().replace("{{BASE_URL}}/media/art/", "http://127.0.0.1:9/art/"));
        unreachable.close();
        BackendProcess backend;
        QString error;
        QVERIFY2(backend.start(content.path(), &error), qPrintable(error));

        QTemporaryDir data;
        QFile preferences(data.filePath(u"preferences.ini"_s));
        QVERIFY(preferences.open(QIODevice::WriteOnly));
        // With these values the launch goes past onboarding to the home screen, whose cards
        // request the artwork. Closing the file flushes them before Velmo starts.
        preferences.write(
            "[values]\nhasFinishedOnboarding=bool:true\nhasFinishedAccountDetailView=bool:true\n"
            "username=text:\"Ann\"\ntrackingAuthorizationStatus=text:\"authorized\"\n");
        preferences.close();
        QProcess velmo;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
        velmo.setProcessEnvironment(environment);
        velmo.start(QStringLiteral(VELMO_BINARY),
            { u"--data-dir"_s, data.path(), u"--backend"_s, backend.baseUrl() });
        QVERIFY(velmo.waitForStarted());
        QString console;
        QTRY_VERIFY_WITH_TIMEOUT((console += QString::fromUtf8(velmo.readAllStandardError()),
                                     console.contains(u"QQuickImage: Connection refused"_s)),
            30'000);
        // The home screen's other cards fail meanwhile.
        QTest::qWait(1000);
        // Collects what was logged during the extra second; without it, repeated reports would go
        // unseen and the count below would prove little.
        console += QString::fromUtf8(velmo.readAllStandardError());
        velmo.terminate();
        velmo.waitForFinished();
        QCOMPARE(console.count(u"QQuickImage"_s), 1);
        QVERIFY2(console.contains(u"further artwork that cannot be loaded is not reported"_s),
            qPrintable(console));
    }

private:
    QString m_content;
    QString m_baseUrl;
    BackendProcess m_backend;
};

QTEST_GUILESS_MAIN(TestEndToEnd)
#include "tst_endtoend.moc"
