#include "browse/LibraryRules.h"
#include "catalogue/AudioStory.h"
#include "support/AppWindow.h"
#include "support/FakeNotificationServer.h"
#include "support/PrivateBus.h"
#include "support/QuickInput.h"

#include <QQuickItem>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(VelmoPlugin)

using namespace Qt::StringLiterals;
using Status = NotificationCenter::AuthorizationStatus;

// The reminder the running window showed, answered on the desktop: its click
// brings the window back, its "Play tonight's pick" opens the player on Home's
// story pick. The whole app over the sample content; the desktop's notification
// server is a fake on the test's session bus.
class TestReminderActions : public QObject {
    Q_OBJECT

private:
    AppWindow m_app;
    FakeNotificationServer m_server;

    [[nodiscard]] QQuickItem *find(const QString &name) const
    {
        return QuickInput::findNamed(m_app.window()->contentItem(), name);
    }

    // The daily reminder, set a few minutes ago, shown now as a closed Velmo's
    // timer run would: the listener answers it on the desktop.
    void showReminder()
    {
        NotificationCenter &center = m_app.app().notificationCenter();
        center.setAuthorizationStatus(Status::Authorized);
        const QTime time = QTime::currentTime().addSecs(-5 * 60);
        std::optional<QString> error;
        center.add({ u"evening"_s, { u"Velmo"_s, u"Your bedtime story is waiting."_s },
                       { time.hour(), time.minute(), true } },
            [&error](const QString &text) { error = text; });
        QTRY_VERIFY(error.has_value());
        QCOMPARE(*error, QString());
        const qsizetype before = m_server.shown.size();
        QCOMPARE(center.deliverRecent(), 1);
        QTRY_COMPARE(m_server.shown.size(), before + 1);
    }

private slots:
    void initTestCase()
    {
        const QString content = qEnvironmentVariable("VELMO_SAMPLE_CONTENT");
        if (content.isEmpty() || !QFile::exists(content + u"/catalogue.json"_s))
            QSKIP("VELMO_SAMPLE_CONTENT does not name a generated content folder");
        QDBusConnection server
            = QDBusConnection::connectToBus(QDBusConnection::SessionBus, u"notifications"_s);
        if (!server.isConnected())
            QSKIP("no session bus (the test runner starts one)");
        QVERIFY(PrivateBus::publish(
            server, u"org.freedesktop.Notifications"_s, u"/org/freedesktop/Notifications"_s, &m_server));
        QString error;
        QVERIFY2(m_app.start(content, &ComposedWindow::skipOnboarding, &error), qPrintable(error));
        QTRY_VERIFY_WITH_TIMEOUT(m_app.app().homeViewModel().sleepStories().size() > 0, 15'000);
    }

    void cleanupTestCase() { QDBusConnection::disconnectFromBus(u"notifications"_s); }

    void theClickBringsTheWindowBack()
    {
        showReminder();
        m_app.window()->showMinimized();
        QTRY_COMPARE(m_app.window()->visibility(), QWindow::Minimized);
        m_server.invoke(m_server.shown.size() - 1, u"default"_s);
        QTRY_VERIFY(m_app.window()->visibility() != QWindow::Minimized);
        QVERIFY(m_app.window()->isVisible());
    }

    void tonightsPickOpensInThePlayer()
    {
        const AudioStory *pick = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(
            (pick = LibraryRules::dailyPickOfType(m_app.app().homeViewModel().dailyPicks(), u"Stories"_s)),
            15'000);
        // The listener had left Velmo on another tab.
        QuickInput::click(m_app.window(), find(u"tab:Settings"_s));
        QTRY_VERIFY(find(u"tab:Settings"_s)->opacity() == 1);

        showReminder();
        m_server.invoke(m_server.shown.size() - 1, u"play-daily-pick"_s);
        auto *main = find(u"mainView"_s);
        QVERIFY(main);
        QQuickItem *player = nullptr;
        QTRY_VERIFY((player = main->property("navigationStack")
                                  .value<QQuickItem *>()
                                  ->property("currentItem")
                                  .value<QQuickItem *>())
            && player->property("audioStory").value<QObject *>() == pick);
        QTRY_VERIFY(QuickInput::findText(player, pick->title()));
        QCOMPARE(main->property("selectedTab").toInt(), 0);
        QVERIFY(!m_app.app().appModels().dailyPickRequested());
    }
};

QTEST_MAIN(TestReminderActions)
#include "tst_reminderactions.moc"
