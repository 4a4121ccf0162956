/*
 * Checks how picture addresses are told apart, fetched, limited in size, cached on disk and
 * finally shown by the QML RemoteImage. The network tests build an ImageNetworkFactory over a
 * cache folder, take a manager from it directly or through a QQmlEngine, and let a ScriptedServer
 * play the remote side. What the server received, what lies in the cache folder and how the reply
 * ended are the evidence. The cache folders sit in one temporary directory that outlives the
 * single test functions, so a folder's name decides whether two tests share entries.
 */
#include "platform/images/ImageNetworkAccessManager.h"
#include "platform/images/ImageNetworkFactory.h"
#include "platform/network/ReplyLimits.h"
#include "support/ScriptedServer.h"
#include "ui/ImageResource.h"
#include "ui/RoundedArtworkProvider.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QNetworkDiskCache>
#include <QNetworkReply>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

// Refers to the statically linked QML module so that it ends up in the test program; `import
// Velmo` in the scenes below depends on it.
Q_IMPORT_QML_PLUGIN(VelmoPlugin)

using namespace Qt::StringLiterals;

namespace {

// PNG keeps colours exactly, so a test can compare a pixel of the decoded answer with the colour
// given here.
QByteArray pngBytes(QColor colour)
{
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Returns once the reply has finished or ten seconds have passed, whichever comes first, so
// callers check isFinished() or error() themselves. The manager is the reply's parent, yet callers
// hold the reply in a unique_ptr: declare that after the manager's, so that the reply goes first
// and is not deleted twice.
QNetworkReply *get(QNetworkAccessManager &manager, const QUrl &url)
{
    QNetworkReply *reply = manager.get(QNetworkRequest(url));
    QSignalSpy finished(reply, &QNetworkReply::finished);
    // The spy sees only signals sent after it was attached. Asking the state first keeps a reply
    // that is already finished from costing the whole wait.
    if (!reply->isFinished())
        finished.wait(10'000);
    return reply;
}

} // namespace

class TestRemoteArtwork : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this before each test function, so a temporary directory that could not be made
    // is reported here and not as a puzzling cache failure.
    void init() { QVERIFY(m_data.isValid()); }

    void onlyRemoteUrlsCount_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("remote");
        QTest::newRow("https") << u"https://cdn.example.com/art/moon.png"_s << true;
        QTest::newRow("http on loopback with port") << u"http://127.0.0.1:8080/a.jpg?v=2"_s << true;
        QTest::newRow("surrounding blanks") << u"  https://cdn.example.com/a.png \n"_s << true;
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("file") << u"file:///etc/passwd"_s << false;
        QTest::newRow("qrc resource of the app") << u"qrc:/Velmo/resources/images/homeIcon.svg"_s << false;
        QTest::newRow("data") << u"data:image/png;base64,iVBORw0KGgo="_s << false;
        QTest::newRow("ftp") << u"ftp://example.com/a.png"_s << false;
        QTest::newRow("relative path") << u"art/moon.png"_s << false;
        // This parses as a URL but its host is empty, so the scheme alone is not enough to count
        // as remote.
        QTest::newRow("no host") << u"https:///moon.png"_s << false;
        // A blank inside the host makes the whole QUrl invalid, unlike the outer blanks above,
        // which are trimmed.
        QTest::newRow("not a url") << u"http://exa mple.com/a b"_s << false;
    }

    void onlyRemoteUrlsCount()
    {
        QFETCH(QString, text);
        QFETCH(bool, remote);
        const ImageResource images(nullptr);
        const QUrl url = images.remoteUrl(text);
        // A refused text comes back as an empty QUrl, so emptiness is the verdict. An accepted one
        // must also equal its trimmed text: nothing else may be rewritten, neither port nor query.
        QCOMPARE(!url.isEmpty(), remote);
        if (remote)
            QCOMPARE(url, QUrl(text.trimmed()));
    }

    void managerRefusesOtherSchemes_data()
    {
        QTest::addColumn<QUrl>("url");
        QTest::newRow("file") << QUrl::fromLocalFile(QDir::temp().filePath(u"velmo-secret.png"_s));
        QTest::newRow("qrc") << QUrl(u"qrc:/Velmo/resources/images/homeIcon.svg"_s);
        QTest::newRow("data") << QUrl(u"data:text/plain,hello"_s);
    }

    // A plain QNetworkAccessManager answers file, qrc and data URLs itself. The factory's manager
    // has to refuse them with a protocol error and hand over no bytes.
    void managerRefusesOtherSchemes()
    {
        QFETCH(QUrl, url);
        // The local file really exists and holds a picture, so the refusal cannot be mistaken for
        // a file that was not found.
        if (url.isLocalFile()) {
            QFile secret(url.toLocalFile());
            QVERIFY(secret.open(QIODevice::WriteOnly));
            secret.write(pngBytes(Qt::red));
        }
        ImageNetworkFactory factory(m_data.filePath(u"image-cache"_s));
        // Created without a parent, so the unique_ptr is the manager's one owner.
        std::unique_ptr<QNetworkAccessManager> manager(factory.create(nullptr));
        std::unique_ptr<QNetworkReply> reply(get(*manager, url));
        QVERIFY(reply->isFinished());
        QCOMPARE(reply->error(), QNetworkReply::ProtocolUnknownError);
        QVERIFY(reply->readAll().isEmpty());
        if (url.isLocalFile())
            QFile::remove(url.toLocalFile());
    }

    // A picture body beyond 32 MiB is refused as it arrives, or at once when its
    // length is announced, and the picture fails rather than the memory filling.
    void oversizeArtworkIsRefused_data()
    {
        // The server mode travels through the table as an int and is cast back to the enum in the
        // test.
        QTest::addColumn<int>("mode");
        QTest::addColumn<QByteArray>("answer");
        // No length is announced here, so the limit can only be noticed by counting what arrives.
        QTest::newRow("endless body")
            << int(ScriptedServer::Mode::Endless) << headersWithoutLength(200, "image/png");
        // One byte over the limit, the smallest announced length that must be refused.
        QTest::newRow("Content-Length over the limit") << int(
            ScriptedServer::Mode::Answer) << announcing(ImageNetworkAccessManager::maxArtworkBytes + 1);
    }

    void oversizeArtworkIsRefused()
    {
        QFETCH(int, mode);
        QFETCH(QByteArray, answer);
        ScriptedServer server;
        QVERIFY(server.listen());
        server.mode = ScriptedServer::Mode(mode);
        server.answer = answer;
        server.holdOpen = true;
        ImageNetworkFactory factory(m_data.filePath(u"image-cache"_s));
        std::unique_ptr<QNetworkAccessManager> manager(factory.create(nullptr));
        std::unique_ptr<QNetworkReply> reply(get(*manager, QUrl(server.origin() + u"/art/huge.png"_s)));
        QVERIFY(reply->isFinished());
        // A cancelled reply says nothing of the cause; the readable reason comes from
        // ReplyLimits::failure().
        QCOMPARE(reply->error(), QNetworkReply::OperationCanceledError);
        QCOMPARE(ReplyLimits::failure(reply.get()), u"the answer is larger than 32 MiB"_s);
        // The server learns that the client has gone through the event loop, some time after the
        // reply ended, hence the retrying check.
        if (server.mode == ScriptedServer::Mode::Endless)
            QTRY_VERIFY(server.endlessClientLeft); // it stopped reading
    }

    // Fetches a picture over the network, reads its entry with a separate QNetworkDiskCache, then
    // asks a second manager for the same URL. The request count staying at 1 proves that the
    // second answer did not come from the server.
    void picturesAreKeptOnDisk()
    {
        ScriptedServer server;
        QVERIFY(server.listen());
        // The headers name a type but no lifetime, so the expiry date found later is one the
        // artwork network chose itself.
        server.answer = response(200, pngBytes(Qt::blue), "Content-Type: image/png\r\n");
        const QUrl url(server.origin() + u"/art/moon.png"_s);
        const QString cacheFolder = m_data.filePath(u"image-cache"_s);
        ImageNetworkFactory factory(cacheFolder);

        {
            // The first manager and its cache are gone at the end of this block, so whatever is
            // found afterwards was really written to the folder.
            std::unique_ptr<QNetworkAccessManager> manager(factory.create(nullptr));
            QVERIFY(qobject_cast<QNetworkDiskCache *>(manager->cache()));
            QCOMPARE(qobject_cast<QNetworkDiskCache *>(manager->cache())->cacheDirectory(),
                QDir(cacheFolder).absolutePath() + u'/');
            std::unique_ptr<QNetworkReply> reply(get(*manager, url));
            QCOMPARE(reply->error(), QNetworkReply::NoError);
            QCOMPARE(reply->attribute(QNetworkRequest::SourceIsFromCacheAttribute).toBool(), false);
            QVERIFY(!QImage::fromData(reply->readAll()).isNull());
        }
        QCOMPARE(server.received.size(), 1);
        // Kept on disk, fresh for a month since the server named no lifetime.
        QNetworkDiskCache onDisk;
        onDisk.setCacheDirectory(cacheFolder);
        const QNetworkCacheMetaData kept = onDisk.metaData(url);
        QVERIFY(kept.isValid());
        // A day less than 30, which leaves room for the time that passed since the answer was
        // stored.
        QVERIFY(kept.expirationDate() > QDateTime::currentDateTimeUtc().addDays(29));

        // A later manager (another engine thread, the next start) takes it from the disk.
        std::unique_ptr<QNetworkAccessManager> later(factory.create(nullptr));
        // By default a request takes a stored answer as long as it is fresh, so this also relies
        // on the expiry date checked above.
        std::unique_ptr<QNetworkReply> again(get(*later, url));
        QCOMPARE(again->error(), QNetworkReply::NoError);
        QCOMPARE(again->attribute(QNetworkRequest::SourceIsFromCacheAttribute).toBool(), true);
        QCOMPARE(QImage::fromData(again->readAll()).pixelColor(0, 0), QColor(Qt::blue));
        QCOMPARE(server.received.size(), 1);
    }

    // The month is only a fallback: a lifetime the server names must win over it. With max-age=60
    // the entry expires a minute after the fetch, and the bound of 120 seconds leaves another
    // minute for a slow run.
    void serverLifetimeIsKept()
    {
        ScriptedServer server;
        QVERIFY(server.listen());
        server.answer
            = response(200, pngBytes(Qt::blue), "Content-Type: image/png\r\nCache-Control: max-age=60\r\n");
        const QUrl url(server.origin() + u"/art/short.png"_s);
        const QString cacheFolder = m_data.filePath(u"short-cache"_s);
        ImageNetworkFactory factory(cacheFolder);
        std::unique_ptr<QNetworkAccessManager> manager(factory.create(nullptr));
        std::unique_ptr<QNetworkReply> reply(get(*manager, url));
        QCOMPARE(reply->error(), QNetworkReply::NoError);
        QNetworkDiskCache onDisk;
        onDisk.setCacheDirectory(cacheFolder);
        QVERIFY(onDisk.metaData(url).expirationDate() < QDateTime::currentDateTimeUtc().addSecs(120));
    }

    void remoteImageShowsIndicatorUntilLoaded()
    {
        ScriptedServer server;
        QVERIFY(server.listen());
        server.answer = response(200, pngBytes(Qt::green), "Content-Type: image/png\r\n");
        // Declared before the engine, which does not own its factory: locals are destroyed in
        // reverse order, so the factory outlives the engine that uses it.
        ImageNetworkFactory factory(m_data.filePath(u"image-cache"_s));
        QQmlEngine engine;
        engine.addImportPath(u"qrc:/"_s);
        engine.setNetworkAccessManagerFactory(&factory);

        // The url goes in as an initial property, so it is set before the item completes. The
        // items get no window; loading does not need one.
        auto create = [&](const QString &url) {
            QQmlComponent component(&engine);
            component.setData(R"(
                import QtQuick
                import Velmo
                RemoteImage { width: 72; height: 72 }
            )",
                QUrl(u"qrc:/remote.qml"_s));
            std::unique_ptr<QQuickItem> item(
                qobject_cast<QQuickItem *>(component.createWithInitialProperties({ { u"url"_s, url } })));
            return item;
        };
        // Looks through the direct children for one with a `running` property. Without such a
        // child the answer is false, the same as for an indicator that stands still.
        auto indicatorRunning = [](QQuickItem *item) {
            for (QQuickItem *child : item->childItems()) {
                if (child->property("running").isValid())
                    return child->property("running").toBool();
            }
            return false;
        };

        const auto loaded = create(server.origin() + u"/art/green.png"_s);
        QVERIFY(loaded);
        QTRY_VERIFY(loaded->property("loaded").toBool());
        QVERIFY(!indicatorRunning(loaded.get()));
        QCOMPARE(server.received.size(), 1);

        // An empty or local URL is never loaded: the indicator stays.
        QFile local(m_data.filePath(u"local.png"_s));
        QVERIFY(local.open(QIODevice::WriteOnly));
        local.write(pngBytes(Qt::red));
        local.close();
        for (const QString &url : { QString(), QUrl::fromLocalFile(local.fileName()).toString() }) {
            const auto refused = create(url);
            QVERIFY(refused);
            QCOMPARE(refused->property("status").toInt(), 0); // Image.Null
            QVERIFY(indicatorRunning(refused.get()));
        }

        // A server that fails leaves the indicator too.
        server.answer = response(404, "missing");
        // A path not asked for before, so that a picture cached earlier cannot stand in for the
        // 404.
        const auto failed = create(server.origin() + u"/art/missing.png"_s);
        QTRY_COMPARE(failed->property("status").toInt(), 3); // Image.Error
        QVERIFY(indicatorRunning(failed.get()));
    }

    void roundedArtworkCutsItsCorners()
    {
        QImage square(40, 40, QImage::Format_RGB32);
        square.fill(Qt::green);
        // The source has no alpha channel, so transparent pixels in the result come from the
        // rounding. With radius 10 the centre of pixel (0, 0) lies about 13.4 from the arc's
        // centre at (10, 10), well outside the arc.
        const QImage rounded = RoundedArtworkProvider::rounded(square, QSize(100, 60), 10);
        QCOMPARE(rounded.size(), QSize(100, 60));
        for (const QPoint corner : { QPoint(0, 0), QPoint(99, 0), QPoint(0, 59), QPoint(99, 59) })
            QCOMPARE(rounded.pixelColor(corner).alpha(), 0);
        QCOMPARE(rounded.pixelColor(50, 30), QColor(Qt::green));
        QCOMPARE(rounded.pixelColor(50, 0), QColor(Qt::green)); // only the corners go
    }

    void aWideFrameCutsThePictureRatherThanSquashIt_data()
    {
        QTest::addColumn<QSize>("frame");
        QTest::addColumn<QColor>("nearTheTop");
        // The picture: a red top quarter, a green middle, a blue bottom quarter.
        // Up to twice as wide as high it is stretched, its red top at the top.
        QTest::newRow("within the widest aspect") << QSize(200, 100) << QColor(Qt::red);
        QTest::newRow("narrower than that") << QSize(100, 100) << QColor(Qt::red);
        // Four times as wide: stretched to 2:1 at the frame's width (400 x 200) and
        // cut to the frame, so its middle shows and the red quarter is cut away.
        QTest::newRow("twice as flat as allowed") << QSize(400, 100) << QColor(Qt::green);
    }

    void aWideFrameCutsThePictureRatherThanSquashIt()
    {
        QFETCH(QSize, frame);
        QFETCH(QColor, nearTheTop);
        QImage picture(100, 100, QImage::Format_RGB32);
        picture.fill(Qt::green);
        // Fills rows 0 to 24 red and, mirrored, rows 99 down to 75 blue; rows 25 to 74 stay green.
        for (int y = 0; y < 25; ++y) {
            for (int x = 0; x < 100; ++x) {
                picture.setPixelColor(x, y, Qt::red);
                picture.setPixelColor(x, 99 - y, Qt::blue);
            }
        }
        const QImage shown = RoundedArtworkProvider::rounded(picture, frame, 0, 2.0);
        QCOMPARE(shown.size(), frame);
        // Row 5 tells stretching from cutting. In a 200 x 100 frame it shows picture row 5, which
        // is red. At 400 x 100 the picture is stretched to 400 x 200 and loses 50 rows at the top,
        // so row 5 shows row 55 of 200, about row 27 of the picture, which is green.
        QCOMPARE(shown.pixelColor(frame.width() / 2, 5), nearTheTop);
        QCOMPARE(shown.pixelColor(frame.width() / 2, frame.height() / 2), QColor(Qt::green));
        // Without a widest aspect every frame stretches the whole picture.
        QCOMPARE(RoundedArtworkProvider::rounded(picture, frame, 0).pixelColor(frame.width() / 2, 5),
            QColor(Qt::red));
    }

    void roundedRemoteImageLoadsThroughTheArtworkNetwork()
    {
        ScriptedServer server;
        QVERIFY(server.listen());
        server.answer = response(200, pngBytes(Qt::green), "Content-Type: image/png\r\n");
        // A folder no other test uses, so finding something in it at the end shows that this
        // picture went through the factory's manager.
        ImageNetworkFactory factory(m_data.filePath(u"rounded-cache"_s));
        QQmlEngine engine;
        engine.addImportPath(u"qrc:/"_s);
        engine.setNetworkAccessManagerFactory(&factory);
        QQmlComponent component(&engine);
        component.setData(R"(
            import QtQuick
            import Velmo
            RemoteImage { width: 72; height: 48; radius: 8 }
        )",
            QUrl(u"qrc:/rounded.qml"_s));
        for (const QString &url : { server.origin() + u"/art/green.png"_s, u"file:///etc/hostname"_s }) {
            std::unique_ptr<QQuickItem> item(
                qobject_cast<QQuickItem *>(component.createWithInitialProperties({ { u"url"_s, url } })));
            QVERIFY(item);
            if (url.startsWith(u"file"_s)) {
                QCOMPARE(item->property("status").toInt(), 0); // never asked for
                continue;
            }
            QTRY_VERIFY(item->property("loaded").toBool());
        }
        // Two items were made, but the file URL must not have led to a request.
        QCOMPARE(server.received.size(), 1);
        QVERIFY(!QDir(m_data.filePath(u"rounded-cache"_s)).isEmpty());
    }

private:
    // Made once for the whole test object and removed with it, so the test functions share what
    // they leave inside.
    QTemporaryDir m_data;
};

QTEST_MAIN(TestRemoteArtwork)
#include "tst_remoteartwork.moc"
