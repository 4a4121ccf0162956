#include "app/HushdeckApp.h"
#include "platform/console/Console.h"
#include "support/BackendProcess.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

using namespace Qt::StringLiterals;

namespace {
HushdeckApp::Settings settingsIn(const QString &folder)
{
    HushdeckApp::Settings settings;
    settings.dataDirectory = folder;
    return settings;
}
} // namespace

class TestHushdeckApp : public QObject {
    Q_OBJECT

private slots:
    void storeThatCannotOpenStopsTheStart()
    {
        QTemporaryDir data;
        QVERIFY(QDir(data.path()).mkdir(u"Velmo.sqlite"_s)); // a folder where the store should be
        QString error;
        QVERIFY(!HushdeckApp::create(settingsIn(data.path()), &error));
        QVERIFY(!error.isEmpty());
    }

    void outsideClientsStartInOrder_data()
    {
        QTest::addColumn<QString>("token");
        QTest::addColumn<QString>("attributionStart");
        QTest::newRow("valid token") << u"abcdef123456"_s << u"start(production, level 1)"_s;
        QTest::newRow("refused token") << u"NOT-A-TOKEN"_s << u"start(unconfigured)"_s;
        QTest::newRow("no token") << QString() << u"start(unconfigured)"_s;
    }

    void outsideClientsStartInOrder()
    {
        QFETCH(QString, token);
        QFETCH(QString, attributionStart);
        QTemporaryDir data;
        Console::Capture console;
        HushdeckApp::Settings settings = settingsIn(data.path());
        settings.backendBaseUrl = u"http://127.0.0.1:9"_s;
        settings.attributionToken = token;
        QString error;
        const auto app = HushdeckApp::create(settings, &error);
        QVERIFY2(app, qPrintable(error));
        QCOMPARE(app->attribution().calls(), QStringList { attributionStart });
        QCOMPARE(app->socialAppEvents().calls(),
            (QStringList {
                u"didFinishLaunching"_s, u"autoLogAppEvents=1"_s, u"advertiserIDCollection=1"_s }));
        QCOMPARE(console.lines().first(), u"✅ Social app events client initialised"_s);

        app->setActive(true);
        app->setActive(false);
        QCOMPARE(
            app->attribution().calls().mid(1), (QStringList { u"subsessionStart"_s, u"subsessionEnd"_s }));
        QCOMPARE(app->socialAppEvents().calls().last(), u"activateApp"_s);
        QVERIFY(console.contains(u"📱 Social app events activated"_s));
    }

    void mediaControlsRaiseTheWindow()
    {
        QTemporaryDir data;
        QString error;
        HushdeckApp::Settings settings = settingsIn(data.path());
        settings.backendBaseUrl = u"http://127.0.0.1:9"_s;
        const auto app = HushdeckApp::create(settings, &error);
        QVERIFY2(app, qPrintable(error));
        const QString name = app->mpris().registeredName();
        if (name.isEmpty())
            QSKIP("no session bus");
        QWindow window;
        window.resize(200, 300);
        app->setWindow(&window);
        QVERIFY(!window.isVisible());

        // The desktop is another client of the bus.
        QDBusConnection desktop = QDBusConnection::connectToBus(QDBusConnection::SessionBus, u"desktop"_s);
        const QDBusMessage raise = desktop.call(QDBusMessage::createMethodCall(name, MprisService::objectPath,
                                                    u"org.mpris.MediaPlayer2"_s, u"Raise"_s),
            QDBus::BlockWithGui);
        QCOMPARE(raise.type(), QDBusMessage::ReplyMessage);
        QTRY_VERIFY(window.isVisible());
        QDBusConnection::disconnectFromBus(u"desktop"_s);
    }

    void startTaskLoadsStreaksThenRefreshes()
    {
        QTemporaryDir data;
        BackendProcess backend;
        QString error;
        const QByteArray catalogue = R"({"status":true,"data":[{"type_id":1,"type_name":"Music","categories":[
            {"category":{"id":1,"title":"Ambient","image":"","rank":1},"audio_stories":[
            {"id":1,"title":"Drift","image":"","male_audio_url":"{{BASE_URL}}/media/a.mp3","sort_id":1}]}]}]})";
        QDir().mkpath(data.filePath(u"content"_s));
        QFile file(data.filePath(u"content/catalogue.json"_s));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(catalogue);
        file.close();
        QVERIFY2(backend.start(data.filePath(u"content"_s), &error), qPrintable(error));

        HushdeckApp::Settings settings = settingsIn(data.filePath(u"velmo"_s));
        settings.backendBaseUrl = backend.baseUrl();
        QDir().mkpath(settings.dataDirectory);
        const auto app = HushdeckApp::create(settings, &error);
        QVERIFY2(app, qPrintable(error));
        Console::Capture console;
        bool done = false;
        app->start([&done] { done = true; });
        QTRY_VERIFY(done);
        QTRY_COMPARE(app->homeViewModel().sleepMusic().size(), 1);
        QCOMPARE(
            app->homeViewModel().sleepMusic().first()->maleAudio(), backend.baseUrl() + u"/media/a.mp3"_s);
        QVERIFY(console.contains(u"Picked Drift for lastMusicIndex"_s));
    }
};

QTEST_MAIN(TestHushdeckApp)
#include "tst_hushdeckapp.moc"
