/*
 * Tests that the computer is kept awake while a story plays and released when it pauses or ends.
 * Each test feeds NowPlaying records to a SleepInhibitor and watches fake desktop services on a
 * private bus: the portal, logind and the screen saver, tried in that order. Requests are answered
 * through the event loop, so results are mostly awaited, and some tests change the playback before
 * an answer can arrive. Connections are registered by name and must be dropped before the next
 * test reuses the names.
 */
#include "FakeSleepServices.h"
#include "platform/nowplaying/NowPlaying.h"
#include "platform/nowplaying/SleepInhibitor.h"
#include "support/DebugLines.h"
#include "support/PrivateBus.h"

#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusUnixFileDescriptor>
#include <QMetaEnum>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <fcntl.h>
#include <memory>
#include <poll.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using Method = SleepInhibitor::Method;

namespace {
const QString reason = u"Playing a sleep story"_s;

// A rate of 0 stands for a paused story and 1 for a playing one.
NowPlaying::Info story(double rate, double elapsed = 10)
{
    return { u"Rain on a Tin Roof"_s, u"Velmo Stories"_s, elapsed, 600, rate, std::nullopt };
}

// Gives the held method as text, with "none" for no hold, so a failed comparison prints names
// instead of numbers.
QString heldName(const SleepInhibitor &inhibitor)
{
    if (!inhibitor.heldBy())
        return u"none"_s;
    return QString::fromLatin1(QMetaEnum::fromType<Method>().valueToKey(int(*inhibitor.heldBy())));
}

} // namespace

class TestSleepInhibitor : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<PrivateBus> m_bus;
    // Counts the connections made by serve() and numbers their names: the first is "fake-1".
    int m_connections = 0;

    // A fresh connection owning `service`, with `object` at `path`.
    QDBusConnection serve(const QString &service, const QString &path, QObject *object)
    {
        return m_bus->serve(u"fake-"_s + QString::number(++m_connections), service, path, object);
    }

    // Rebuilds the names from the counter, last one first, and leaves it at 0 so that the next
    // test starts from "fake-1" again.
    void releaseFakes()
    {
        for (; m_connections > 0; --m_connections)
            m_bus->disconnect(u"fake-"_s + QString::number(m_connections));
    }

private slots:
    void initTestCase()
    {
        m_bus = PrivateBus::startForTestCase();
        if (!m_bus)
            return;
    }

    // Runs after each data row, so a row without logind does not find the service of the row
    // before.
    void cleanup() { releaseFakes(); }

    void cleanupTestCase() { m_bus.reset(); }

    void holdsWhilePlaying_data()
    {
        QTest::addColumn<bool>("portal");
        QTest::addColumn<bool>("portalRefuses");
        QTest::addColumn<bool>("login");
        QTest::addColumn<bool>("screenSaver");
        QTest::addColumn<Method>("expected");

        // Each row also offers the services that come after the expected one, so the result shows
        // the order of preference and not just what was available.
        QTest::newRow("the portal first") << true << false << true << true << Method::Portal;
        QTest::newRow("logind when the portal refuses") << true << true << true << true << Method::Login;
        QTest::newRow("logind without a portal") << false << false << true << true << Method::Login;
        QTest::newRow("the screen saver last") << false << false << false << true << Method::ScreenSaver;
    }

    void holdsWhilePlaying()
    {
        QFETCH(bool, portal);
        QFETCH(bool, portalRefuses);
        QFETCH(bool, login);
        QFETCH(bool, screenSaver);
        QFETCH(Method, expected);
        const QString expectedName
            = QString::fromLatin1(QMetaEnum::fromType<Method>().valueToKey(int(expected)));

        // The fake portal needs its connection when it is constructed, so it does not go through
        // serve(). The connection is declared first and outlives the fake.
        QDBusConnection portalBus { u"unset"_s };
        std::unique_ptr<FakePortal> fakePortal;
        FakeLogin fakeLogin;
        FakeScreenSaver fakeScreenSaver;
        if (portal) {
            portalBus = m_bus->connect(u"fake-portal"_s);
            fakePortal = std::make_unique<FakePortal>(portalBus, portalRefuses);
            QVERIFY(PrivateBus::publish(portalBus, u"org.freedesktop.portal.Desktop"_s,
                u"/org/freedesktop/portal/desktop"_s, fakePortal.get()));
        }
        if (login)
            serve(u"org.freedesktop.login1"_s, u"/org/freedesktop/login1"_s, &fakeLogin);
        if (screenSaver)
            serve(u"org.freedesktop.ScreenSaver"_s, u"/org/freedesktop/ScreenSaver"_s, &fakeScreenSaver);

        // One bus stands for both the session and the system bus.
        const QDBusConnection app = m_bus->connect(u"velmo"_s);
        NowPlaying nowPlaying;
        nowPlaying.setInfo(story(0));
        SleepInhibitor inhibitor(&nowPlaying, app, app);
        QCOMPARE(heldName(inhibitor), u"none"_s);

        // Position updates while playing do not ask again.
        for (double elapsed : { 10.0, 10.5, 11.0 })
            nowPlaying.setInfo(story(1, elapsed));
        // The three updates ran without a return to the event loop, so the later two came while
        // the first request was still unanswered.
        QTRY_COMPARE(heldName(inhibitor), expectedName);

        if (portal) {
            // A refused request counts as well, so this holds for the row in which logind takes
            // over.
            QCOMPARE(fakePortal->inhibits, 1);
            QCOMPARE(fakePortal->flags, 4u); // suspend, not idle: the screen may go dark
            QCOMPARE(fakePortal->options.value(u"reason"_s), QVariant(reason));
        }
        switch (expected) {
        // The portal's own checks are above because they also apply when it refuses.
        case Method::Portal:
            break;
        case Method::Login:
            QCOMPARE(fakeLogin.inhibits(), 1);
            QCOMPARE(fakeLogin.arguments, (QStringList { u"sleep:idle"_s, u"Velmo"_s, reason, u"block"_s }));
            // A logind lock lasts as long as the descriptor handed out for it stays open, so
            // release is seen on the descriptor and not through a call.
            QVERIFY(!fakeLogin.isReleased(0));
            break;
        case Method::ScreenSaver:
            QCOMPARE(fakeScreenSaver.cookies.size(), 1);
            QCOMPARE(fakeScreenSaver.arguments, (QStringList { u"Velmo"_s, reason }));
            break;
        }
        // Nothing further down the list was asked.
        if (expected == Method::Portal)
            QCOMPARE(fakeLogin.inhibits(), 0);
        // The screen saver is the last resort, so in the other rows it must not have been asked at
        // all.
        if (expected != Method::ScreenSaver)
            QVERIFY(fakeScreenSaver.cookies.isEmpty());

        // The pause is reported twice; the counts of closes and released cookies further down show
        // that the hold was given back once.
        nowPlaying.setInfo(story(0, 11.0));
        nowPlaying.setInfo(story(0, 11.0));
        QTRY_COMPARE(heldName(inhibitor), u"none"_s);
        switch (expected) {
        case Method::Portal:
            QTRY_COMPARE(fakePortal->closes, 1);
            break;
        case Method::Login:
            QTRY_VERIFY(fakeLogin.isReleased(0));
            break;
        case Method::ScreenSaver:
            // The cookie returned must be the very one the fake handed out.
            QTRY_COMPARE(fakeScreenSaver.released, QList<uint> { fakeScreenSaver.cookies.first() });
            break;
        }

        // A later story asks again, once.
        nowPlaying.setInfo(story(1, 12.0));
        QTRY_COMPARE(heldName(inhibitor), expectedName);
        // A refusal is not remembered: the portal is asked first again for the second story, so it
        // counts 2 in each row that has one.
        QCOMPARE(fakePortal ? fakePortal->inhibits : 0, portal ? 2 : 0);
        QCOMPARE(fakeLogin.inhibits(), expected == Method::Login ? 2 : 0);
        QCOMPARE(fakeScreenSaver.cookies.size(), expected == Method::ScreenSaver ? 2 : 0);
        // The second hold is still in place, so the releases remain at one.
        QCOMPARE(fakePortal ? fakePortal->closes : 0, expected == Method::Portal ? 1 : 0);
        QCOMPARE(fakeScreenSaver.released.size(), expected == Method::ScreenSaver ? 1 : 0);

        // This connection is not in the counter that releaseFakes() works from, so it has to be
        // dropped here.
        if (portal)
            m_bus->disconnect(u"fake-portal"_s);
        m_bus->disconnect(u"velmo"_s);
    }

    void releasesWhatArrivesAfterThePause()
    {
        QDBusConnection portalBus = m_bus->connect(u"fake-portal"_s);
        FakePortal fakePortal(portalBus, false);
        QVERIFY(PrivateBus::publish(portalBus, u"org.freedesktop.portal.Desktop"_s,
            u"/org/freedesktop/portal/desktop"_s, &fakePortal));
        const QDBusConnection app = m_bus->connect(u"velmo"_s);
        NowPlaying nowPlaying;
        SleepInhibitor inhibitor(&nowPlaying, app, app);

        // Paused before the answer came back: what was granted is given back.
        nowPlaying.setInfo(story(1));
        // Both records are set before the event loop runs, so the request is already on its way
        // when the pause comes. Its grant must be closed on arrival and never show as held.
        nowPlaying.setInfo(story(0));
        QTRY_COMPARE(fakePortal.closes, 1);
        QCOMPARE(fakePortal.inhibits, 1);
        QCOMPARE(heldName(inhibitor), u"none"_s);

        // Stopping altogether (no record) releases as well.
        nowPlaying.setInfo(story(1));
        QTRY_COMPARE(heldName(inhibitor), u"Portal"_s);
        nowPlaying.setInfo(std::nullopt);
        // No wait is needed: the hold is dropped on the application's side at once, and the portal
        // sees the close a little later.
        QCOMPARE(heldName(inhibitor), u"none"_s);
        QTRY_COMPARE(fakePortal.closes, 2);
        QCOMPARE(fakePortal.inhibits, 2);
        m_bus->disconnect(u"velmo"_s);
        m_bus->disconnect(u"fake-portal"_s);
    }

    void goesOnWithoutAnyService_data()
    {
        QTest::addColumn<bool>("buses");
        QTest::newRow("buses without the services") << true;
        QTest::newRow("no buses") << false;
    }

    void goesOnWithoutAnyService()
    {
        QFETCH(bool, buses);

        QTemporaryDir folder;
        // In the second row the address names a socket that does not exist in the new folder, so
        // the connection is never established.
        const QDBusConnection app = buses
            ? m_bus->connect(u"velmo"_s)
            : QDBusConnection::connectToBus(u"unix:path="_s + folder.filePath(u"no-bus"_s), u"nowhere"_s);
        NowPlaying nowPlaying;
        SleepInhibitor inhibitor(&nowPlaying, app, app);
        QSignalSpy held(&inhibitor, &SleepInhibitor::heldChanged);

        // Set up before the first story so that the line about the failed attempt is caught.
        const DebugLines debugLines("velmo.nowplaying");

        // One line for the whole attempt, naming each method.
        nowPlaying.setInfo(story(1));
        QTRY_COMPARE(debugLines.lines().size(), 1);
        QVERIFY2(debugLines.lines()[0].contains(
                     QRegularExpression(u"Cannot keep the computer awake.*Portal.*Login.*ScreenSaver"_s)),
            qPrintable(debugLines.lines()[0]));
        // Still playing, so this position update must not start another attempt; the resume below
        // brings the count to 2.
        nowPlaying.setInfo(story(1, 11));

        // The next story tries again.
        nowPlaying.setInfo(story(0, 11));
        nowPlaying.setInfo(story(1, 11));
        QTRY_COMPARE(debugLines.lines().size(), 2);
        // Nothing was ever held, so neither the failures nor the pause between them may report a
        // change.
        QCOMPARE(held.count(), 0);
        QCOMPARE(heldName(inhibitor), u"none"_s);
        // The two kinds of connection were opened in different ways, and each is closed through
        // its counterpart.
        if (buses)
            m_bus->disconnect(u"velmo"_s);
        else
            QDBusConnection::disconnectFromBus(u"nowhere"_s);
    }
};

QTEST_GUILESS_MAIN(TestSleepInhibitor)
#include "tst_sleepinhibitor.moc"
