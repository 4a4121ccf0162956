/*
 * Runs DesktopMotionPreference against a fake settings portal on a private bus. The portal and the
 * preference each get their own connection, as two programs would. A test lets the portal answer
 * the first read or send a change, calls settle() so that the message has arrived and been
 * handled, and then compares reduced(). The cases cover both portal versions, values of the wrong
 * type, a change that overtakes the first answer, and a desktop without a portal or a bus.
 */
#include "platform/system/DesktopMotionPreference.h"
#include "support/FakeSettingsPortal.h"
#include "support/PrivateBus.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

const QString &appearance = FakeSettingsPortal::appearance;
const QString &reducedMotion = FakeSettingsPortal::reducedMotion;

QVariant wrapped(const QVariant &value)
{
    return FakeSettingsPortal::wrapped(value);
}

} // namespace

class TestDesktopMotionPreference : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<PrivateBus> m_bus;
    // Numbers the connection names, app-1 and portal-1 for the first test and so on, so no test
    // picks up a named connection of the one before it.
    int m_round = 0;
    QString m_appName;
    QString m_portalName;

    // Everything the portal sent so far has reached the preference and been handled.
    void settle()
    {
        // The order matters: the portal's messages must have reached the bus before the
        // application's side is flushed, or that flush could finish too early and miss them.
        PrivateBus::flush(QDBusConnection(m_portalName));
        PrivateBus::flush(QDBusConnection(m_appName));
    }

    // A portal of `version` answering `value`, on a connection of its own.
    QDBusConnection servePortal(FakeSettingsPortal &portal)
    {
        // Serves the object under the portal's real service name and path, where the preference
        // looks for it.
        return m_bus->serve(m_portalName, FakeSettingsPortal::service, FakeSettingsPortal::path, &portal);
    }

private slots:
    void initTestCase() { m_bus = PrivateBus::startForTestCase(); }

    void init()
    {
        ++m_round;
        m_appName = u"app-%1"_s.arg(m_round);
        m_portalName = u"portal-%1"_s.arg(m_round);
        // No portal, or an answer of the wrong kind, is an ordinary desktop: not a warning.
        QTest::failOnWarning(QRegularExpression(u".*"_s));
    }

    void cleanup()
    {
        // Runs after the test body, when the portal and the preference that used these connections
        // are already destroyed.
        m_bus->disconnect(m_portalName);
        m_bus->disconnect(m_appName);
    }

    void cleanupTestCase() { m_bus.reset(); }

    void readsTheDesktopsPreferenceAtStart_data()
    {
        QTest::addColumn<FakeSettingsPortal::Version>("version");
        QTest::addColumn<QVariant>("value");
        // A text here makes the portal answer with an error instead of the value.
        QTest::addColumn<QString>("error");
        QTest::addColumn<bool>("reduced");
        using Version = FakeSettingsPortal::Version;
        // Only an unsigned 1 means reduce. The same 1 as a string, a boolean or a signed number
        // counts as no preference, and so does an unsigned 2.
        QTest::newRow("reduce") << Version::Two << QVariant(uint(1)) << QString() << true;
        QTest::newRow("no preference") << Version::Two << QVariant(uint(0)) << QString() << false;
        QTest::newRow("older portal, Read: reduce") << Version::One << QVariant(uint(1)) << QString() << true;
        QTest::newRow("older portal, Read: no preference")
            << Version::One << QVariant(uint(0)) << QString() << false;
        QTest::newRow("a string") << Version::Two << QVariant(u"1"_s) << QString() << false;
        QTest::newRow("a boolean") << Version::Two << QVariant(true) << QString() << false;
        QTest::newRow("a signed number") << Version::Two << QVariant(int(1)) << QString() << false;
        QTest::newRow("older portal, a string") << Version::One << QVariant(u"1"_s) << QString() << false;
        QTest::newRow("a value not known yet") << Version::Two << QVariant(uint(2)) << QString() << false;
        // The value is 1 on purpose: the result is false only if the error is respected.
        QTest::newRow("key unknown to the portal") << Version::Two << QVariant(uint(1)) << u"x"_s << false;
    }

    void readsTheDesktopsPreferenceAtStart()
    {
        QFETCH(FakeSettingsPortal::Version, version);
        QFETCH(QVariant, value);
        QFETCH(QString, error);
        QFETCH(bool, reduced);
        FakeSettingsPortal portal(version, value);
        // Set before the portal is put on the bus, so the first read already meets it.
        portal.error = error;
        const QDBusConnection portalConnection = servePortal(portal);
        DesktopMotionPreference preference(m_bus->connect(m_appName));
        QSignalSpy changed(&preference, &DesktopMotionPreference::reducedChanged);

        // A portal of version two is asked once with ReadOne. With version one ReadOne is tried
        // first and Read follows, so both counters end at 1.
        if (version == FakeSettingsPortal::Version::Two) {
            QTRY_COMPARE(portal.readOnes, 1);
        } else {
            QTRY_COMPARE(portal.reads, 1);
            QCOMPARE(portal.readOnes, 1);
        }
        // The counters only tell that the call reached the portal; its answer may still be on the
        // way.
        settle();
        QCOMPARE(preference.reduced(), reduced);
        // The preference starts at false, so an answer of "no preference" changes nothing and
        // sends no signal. The spy is attached after construction, so the one signal for "reduce"
        // also shows that the answer is handled later than the constructor.
        QCOMPARE(changed.size(), reduced ? 1 : 0);
        // A portal that does not know the key is not asked again the old way.
        if (!error.isEmpty())
            QCOMPARE(portal.reads, 0);
        Q_UNUSED(portalConnection)
    }

    void followsTheDesktopLive_data()
    {
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("reduced");
        QTest::newRow("reduce") << appearance << reducedMotion << QVariant(uint(1)) << true;
        QTest::newRow("no preference") << appearance << reducedMotion << QVariant(uint(0)) << false;
        QTest::newRow("another key") << appearance << u"color-scheme"_s << QVariant(uint(1)) << false;
        // Name and namespace must both match: the right key in a foreign namespace is ignored, as
        // is a foreign key in the right one.
        QTest::newRow("another namespace")
            << u"org.gnome.desktop.interface"_s << reducedMotion << QVariant(uint(1)) << false;
        QTest::newRow("a string") << appearance << reducedMotion << QVariant(u"1"_s) << false;
        // An additional variant layer around the value is taken off, so this 1 still counts.
        QTest::newRow("wrapped twice") << appearance << reducedMotion << wrapped(uint(1)) << true;
        QTest::newRow("a value not known yet") << appearance << reducedMotion << QVariant(uint(7)) << false;
    }

    // Starting with no preference, one change, then back.
    void followsTheDesktopLive()
    {
        QFETCH(QString, group);
        QFETCH(QString, key);
        QFETCH(QVariant, value);
        QFETCH(bool, reduced);
        FakeSettingsPortal portal(FakeSettingsPortal::Version::Two, uint(0));
        const QDBusConnection portalConnection = servePortal(portal);
        DesktopMotionPreference preference(m_bus->connect(m_appName));
        QTRY_COMPARE(portal.readOnes, 1);
        // The first answer has to be in before the change is sent, otherwise this would test the
        // race of aChangeOutrunsTheFirstAnswer() instead.
        settle();
        QVERIFY(!preference.reduced());

        portal.changeSetting(portalConnection, group, key, value);
        settle();
        QCOMPARE(preference.reduced(), reduced);

        // For the rows that never left false this checks that the ignored change did not leave
        // anything behind.
        portal.changeSetting(portalConnection, appearance, reducedMotion, uint(0));
        settle();
        QVERIFY(!preference.reduced());
    }

    // A change that comes while the first read is on its way is the newer word.
    void aChangeOutrunsTheFirstAnswer()
    {
        FakeSettingsPortal portal(FakeSettingsPortal::Version::Two, uint(0));
        QDBusConnection portalConnection = servePortal(portal);
        DesktopMotionPreference preference(m_bus->connect(m_appName));
        // Sent before the portal has even seen the read.
        portal.changeSetting(portalConnection, appearance, reducedMotion, uint(1));
        // The read is answered after the signal was sent, and messages from one sender keep their
        // order. The answer therefore arrives last, and the 1 from the signal must still stand.
        QTRY_COMPARE(portal.readOnes, 1);
        settle();
        QVERIFY(preference.reduced());
    }

    // No portal at all: no preference, no warning; one that starts later is followed.
    void noPortalIsNoPreference()
    {
        DesktopMotionPreference preference(m_bus->connect(m_appName));
        PrivateBus::flush(QDBusConnection(m_appName));
        QVERIFY(!preference.reduced());

        FakeSettingsPortal portal(FakeSettingsPortal::Version::Two, uint(0));
        // The portal appears after the preference was built, so the change gets through only if
        // the preference subscribed without finding a portal.
        const QDBusConnection portalConnection = servePortal(portal);
        portal.changeSetting(portalConnection, appearance, reducedMotion, uint(1));
        settle();
        QVERIFY(preference.reduced());
    }

    void noBusIsNoPreference()
    {
        // Asking for a connection name that was never opened gives a disconnected connection; the
        // constructor has to accept it and stay at false.
        DesktopMotionPreference preference(QDBusConnection(u"never connected"_s));
        QVERIFY(!preference.reduced());
    }
};

QTEST_GUILESS_MAIN(TestDesktopMotionPreference)
#include "tst_desktopmotionpreference.moc"
