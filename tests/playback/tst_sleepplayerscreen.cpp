// The real player screen in a window over the real engine with fake players: what
// the listener can touch while loading, playing, locked and after a failed load,
// the hold that unlocks, and leaving through the back button.

#include "PlayerRig.h"
#include "app/AppModels.h"
#include "browse/ScreenScale.h"
#include "platform/qml/QmlServices.h"

#include <QQmlEngine>
#include <QQmlExtensionPlugin>
#include <QQuickItem>
#include <QQuickView>
#include <QSignalSpy>

Q_IMPORT_QML_PLUGIN(VelmoPlugin)

namespace {

const QUrl screen(u"qrc:/Velmo/playback/SleepPlayerDetailView.qml"_s);

AppModels::Models modelsOf(Rig &rig)
{
    AppModels::Models models;
    models.streakTracker = rig.tracker.get();
    models.audioPlayerManager = rig.engine.get();
    models.listenBookkeeper = rig.bookkeeper.get();
    return models;
}

// A window showing the player screen for the rig's story.
struct Screen {
    Rig &rig;
    AppModels models;
    QObject rated; // the rating trigger renames it
    QQuickView view;

    explicit Screen(Rig &rig)
        : rig(rig)
        , models(modelsOf(rig))
    {
        QmlServices::provide(view.engine(), &models);
        QmlServices::provide(view.engine(), rig.preferences.get());
        view.engine()->addImportPath(u"qrc:/"_s);
        view.setResizeMode(QQuickView::SizeRootObjectToView);
        view.resize(375, 812);
        view.setInitialProperties({ { u"audioStory"_s, QVariant::fromValue(&rig.story) } });
        view.setSource(screen);
        if (auto *scale = ScreenScale::of(view.engine()))
            scale->setWindow(&view);
        view.show();
    }

    [[nodiscard]] QQuickItem *root() const { return view.rootObject(); }
    [[nodiscard]] QQuickItem *item(const char *name) const
    {
        return root()->findChild<QQuickItem *>(QString::fromLatin1(name));
    }
    [[nodiscard]] QPoint centre(const char *name) const
    {
        QQuickItem *target = item(name);
        return target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint();
    }
    void tap(const char *name) { QTest::mouseClick(&view, Qt::LeftButton, {}, centre(name)); }
    [[nodiscard]] bool isLock() const { return root()->property("isLock").toBool(); }
    [[nodiscard]] QString text(const char *name) const { return item(name)->property("text").toString(); }
    // Whether the listener can use it (an item is usable only when all its parents are).
    [[nodiscard]] bool usable(const char *name) const { return item(name)->isEnabled(); }

    void setRatingTrigger()
    {
        QJSEngine &js = *view.engine();
        QJSEngine::setObjectOwnership(&rated, QJSEngine::CppOwnership);
        QJSValue make = js.evaluate(u"(function(marker) { return function() { marker.objectName = 'rated' } })"_s);
        const QJSValue trigger = make.call({ js.newQObject(&rated) });
        QVERIFY(trigger.isCallable());
        root()->setProperty("ratingPopupAction", QVariant::fromValue(trigger));
    }
};

} // namespace

class TestSleepPlayerScreen : public QObject {
    Q_OBJECT

private slots:
    void loadingDisablesEverythingButTheSky()
    {
        Rig rig;
        rig.media.add(QUrl(rig.remote(u"male.mp3"_s)), {});
        Screen screen(rig);
        QVERIFY2(screen.root(), qPrintable(screen.view.errors().isEmpty() ? QString()
                                                                          : screen.view.errors().first().toString()));
        QVERIFY(QTest::qWaitForWindowExposed(&screen.view));
        QSignalSpy back(screen.root(), SIGNAL(backButtonAction()));
        QVERIFY(screen.root()->property("isAudioLoading").toBool());
        for (const char *name : { "backButton", "playPauseButton", "skipBackButton", "skipForwardButton", "slider",
                 "lockButton", "elapsedText" })
            QVERIFY2(!screen.usable(name), name);
        screen.tap("backButton");
        QCOMPARE(back.count(), 0);

        QTRY_VERIFY(!screen.root()->property("isAudioLoading").toBool());
        for (const char *name : { "backButton", "playPauseButton", "skipBackButton", "skipForwardButton", "slider",
                 "lockButton", "elapsedText" })
            QVERIFY2(screen.usable(name), name);
        QCOMPARE(screen.text("durationText"), u"10:00"_s);
        QCOMPARE(screen.item("playPauseIcon")->property("name").toString(), u"sleepPauseIcon"_s);
        screen.tap("playPauseButton");
        QVERIFY(!rig.engine->isPlaying());
        QCOMPARE(screen.item("playPauseIcon")->property("name").toString(), u"sleepPlayIcon"_s);
    }

    void lockAndHoldToUnlock()
    {
        Rig rig;
        rig.media.add(QUrl(rig.remote(u"male.mp3"_s)), {});
        Screen screen(rig);
        QVERIFY(screen.root());
        QVERIFY(QTest::qWaitForWindowExposed(&screen.view));
        QSignalSpy back(screen.root(), SIGNAL(backButtonAction()));
        QTRY_VERIFY(!screen.root()->property("isAudioLoading").toBool());
        rig.media.advance(90);
        QTRY_COMPARE(screen.text("elapsedText"), u"01:30"_s);

        QCOMPARE(screen.text("lockText"), u"Lock"_s);
        screen.tap("lockButton");
        QVERIFY(screen.isLock());
        QCOMPARE(screen.text("lockText"), u"Hold to Unlock"_s);
        for (const char *name : { "backButton", "playPauseButton", "skipBackButton", "skipForwardButton", "slider",
                 "elapsedText", "durationText" })
            QVERIFY2(!screen.usable(name), name);
        QVERIFY(screen.usable("lockButton"));

        // Locked controls do nothing.
        screen.tap("playPauseButton");
        QVERIFY(rig.engine->isPlaying());
        screen.tap("backButton");
        QCOMPARE(back.count(), 0);
        QVERIFY(rig.engine->hasPlayer());

        // A tap, a short hold and a hold that wanders keep the lock.
        screen.tap("lockButton");
        QVERIFY(screen.isLock());
        const QPoint lock = screen.centre("lockButton");
        QTest::mousePress(&screen.view, Qt::LeftButton, {}, lock);
        QTest::qWait(250);
        QTest::mouseRelease(&screen.view, Qt::LeftButton, {}, lock);
        QVERIFY(screen.isLock());
        QTest::mousePress(&screen.view, Qt::LeftButton, {}, lock);
        QTest::qWait(50);
        QTest::mouseMove(&screen.view, lock + QPoint(12, 0));
        QTest::qWait(600);
        QVERIFY(screen.isLock());
        QTest::mouseRelease(&screen.view, Qt::LeftButton, {}, lock + QPoint(12, 0));
        QVERIFY(screen.isLock());

        // Half a second held still unlocks, before the finger lifts; lifting does not lock again.
        QTest::mousePress(&screen.view, Qt::LeftButton, {}, lock);
        QTest::mouseMove(&screen.view, lock + QPoint(4, 3));
        QTRY_VERIFY_WITH_TIMEOUT(!screen.isLock(), 1000);
        QTest::mouseRelease(&screen.view, Qt::LeftButton, {}, lock + QPoint(4, 3));
        QVERIFY(!screen.isLock());
        QCOMPARE(screen.text("lockText"), u"Lock"_s);
        QVERIFY(screen.usable("backButton"));

        // Leaving before two minutes counts nothing.
        screen.setRatingTrigger();
        screen.tap("backButton");
        QCOMPARE(back.count(), 1);
        QCOMPARE(rig.engine->player(), nullptr);
        QTest::qWait(ListenBookkeeper::delayMilliseconds + 200);
        QCOMPARE(screen.rated.objectName(), QString());
        QCOMPARE(rig.streakDays(), 0);
    }

    void countedListenRunsTheTriggerAfterTheScreenIsGone()
    {
        Rig rig;
        rig.media.add(QUrl(rig.remote(u"male.mp3"_s)), {});
        Screen screen(rig);
        QVERIFY(screen.root());
        QVERIFY(QTest::qWaitForWindowExposed(&screen.view));
        QSignalSpy back(screen.root(), SIGNAL(backButtonAction()));
        QTRY_VERIFY(!screen.root()->property("isAudioLoading").toBool());
        rig.media.advance(125);
        screen.setRatingTrigger();
        screen.tap("backButton");
        QCOMPARE(back.count(), 1);
        // The opener pops the screen at once.
        screen.view.setSource(QUrl());
        QCOMPARE(screen.view.rootObject(), nullptr);
        QCOMPARE(screen.rated.objectName(), QString());
        QTRY_COMPARE(screen.rated.objectName(), u"rated"_s);
        QCOMPARE(rig.streakDays(), 1);
        QCOMPARE(rig.preferences->stringList(playedStories), QStringList { u"42"_s });
    }

    void failedLoadLeavesTheBackButtonWorking()
    {
        Rig rig;
        rig.story.setMaleAudio(u""_s);
        rig.story.setAudio(u""_s);
        Screen screen(rig);
        QVERIFY(screen.root());
        QVERIFY(QTest::qWaitForWindowExposed(&screen.view));
        QSignalSpy back(screen.root(), SIGNAL(backButtonAction()));
        QTRY_VERIFY(screen.root()->property("loadFailed").toBool());
        QVERIFY(!screen.root()->property("isAudioLoading").toBool());
        for (const char *name : { "playPauseButton", "skipBackButton", "skipForwardButton", "slider" })
            QVERIFY2(!screen.usable(name), name);
        QCOMPARE(screen.item("playPauseIcon")->property("name").toString(), u"sleepPlayIcon"_s);
        QVERIFY(screen.usable("backButton"));
        screen.tap("backButton");
        QCOMPARE(back.count(), 1);
    }
};

QTEST_MAIN(TestSleepPlayerScreen)
#include "tst_sleepplayerscreen.moc"
