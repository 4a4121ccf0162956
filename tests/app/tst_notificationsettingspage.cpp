/*
 * Builds the app over a temporary data folder with the permission already denied, loads the main
 * QML view without a window, opens the settings page through the notification manager and emits
 * the page's answer. The answer must close the page and reach both the notification center and the
 * manager.
 */
#include "app/HushdeckApp.h"
#include "platform/paths/DataDirectory.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(VelmoPlugin)

using namespace Qt::StringLiterals;

// The reminder screens send the listener to Velmo's notification-permission page;
// what is chosen there is what the notification center allows from then on.
class TestNotificationSettingsPage : public QObject {
    Q_OBJECT

private slots:
    void pageChangesThePermission_data()
    {
        QTest::addColumn<bool>("allow");
        // Denied becomes Authorized and the manager reports true; in the other row Denied stays
        // and it reports false.
        QTest::newRow("allow") << true;
        QTest::newRow("do not allow") << false;
    }

    void pageChangesThePermission()
    {
        QFETCH(bool, allow);
        QTemporaryDir data;
        DataDirectory(data.path()).ensure();
        HushdeckApp::Settings settings;
        settings.dataDirectory = data.path();
        settings.backendBaseUrl = u"http://127.0.0.1:9"_s;
        QString error;
        auto app = HushdeckApp::create(settings, &error);
        QVERIFY2(app, qPrintable(error));
        // Refused before: only the page can change it now.
        app->notificationCenter().setAuthorizationStatus(NotificationCenter::AuthorizationStatus::Denied);

        // Qt Quick Controls takes its style only before the first QML importing it loads.
        QQuickStyle::setStyle(u"Basic"_s);
        QQmlEngine engine;
        engine.addImportPath(u"qrc:/"_s);
        app->provideTo(&engine);
        QQmlComponent component(&engine, QUrl(u"qrc:/Velmo/app/ContentView.qml"_s));
        // Declared after the app and the engine, so the item tree is destroyed before what its
        // bindings use.
        std::unique_ptr<QQuickItem> root(qobject_cast<QQuickItem *>(component.create()));
        QVERIFY2(root, qPrintable(component.errorString()));
        auto *page = root->findChild<QQuickItem *>(u"notificationSettingsPage"_s);
        QVERIFY(page);
        QVERIFY(!page->isVisible());

        app->notificationManager().openSettings();
        QVERIFY(page->property("visible").toBool());
        // Called by name, this fails unless the page has an "answered" taking one bool; it runs
        // synchronously, so the next checks need no wait.
        QVERIFY(QMetaObject::invokeMethod(page, "answered", Q_ARG(bool, allow)));
        QVERIFY(!page->property("visible").toBool());
        QCOMPARE(app->notificationCenter().authorizationStatus(),
            allow ? NotificationCenter::AuthorizationStatus::Authorized
                  : NotificationCenter::AuthorizationStatus::Denied);
        // Retried, since the manager's copy may follow the center's status later.
        QTRY_COMPARE(app->notificationManager().allowPermission(), allow);
    }
};

QTEST_MAIN(TestNotificationSettingsPage)
#include "tst_notificationsettingspage.moc"
