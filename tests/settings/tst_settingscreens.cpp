/*
 * Tests the settings screen and its account view by loading the real QML into a window, tapping
 * and filling it in, and then reading back preferences, recorded links, files and item geometry.
 * Before each test, init() builds the models on top of the reminder fixture and hands them over as
 * plain pointers; show() passes them to a new QML engine, and cleanup() takes things apart with
 * the view first. Links never reach a browser, because a handler records them and answers as the
 * test wishes. A few tests skip the window and call the link classes directly.
 */
#include "app/AppModels.h"
#include "app/Endpoints.h"
#include "platform/FakeSystemdManager.h"
#include "platform/calendar/Calendar.h"
#include "platform/calendar/Clock.h"
#include "platform/notifications/DeliveryWhileClosed.h"
#include "platform/notifications/NotificationCenter.h"
#include "platform/prefs/Preferences.h"
#include "playback/AudioCache.h"
#include "playback/DownloadStorage.h"
#include "preferences/AppSettings.h"
#include "reminders/NotificationManager.h"
#include "settings/SettingsLinks.h"
#include "settings/UrlOpener.h"
#include "streaks/ShareSheet.h"
#include "support/PrivateBus.h"
#include "support/QuickInput.h"
#include "support/ReminderFixture.h"
#include "ui/ScreenScale.h"
#include "voice/FakeSamplePlayerBackend.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeData>
#include <QQmlEngine>
#include <QQmlExtensionPlugin>
#include <QQuickItem>
#include <QQuickView>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>
#include <memory>

using namespace Qt::StringLiterals;
using Answer = PermissionPrompter::Answer;

// Refers to the statically linked QML plugin by name so that the linker keeps it and it registers
// at startup; show() loads its screens from that module.
Q_IMPORT_QML_PLUGIN(VelmoPlugin)

namespace {

// The first item under `root` (itself included) whose `property` reads `value`.
QQuickItem *findItem(QQuickItem *root, const char *property, const QVariant &value)
{
    if (!root)
        return nullptr;
    // isVisible() is the effective state, false also when a parent is hidden, so a closed alert or
    // page is not found even if its items already exist. A property the item lacks reads as an
    // invalid variant and does not match a text.
    if (root->property(property) == value && root->isVisible())
        return root;
    const auto children = root->childItems();
    // Depth first: an item is tested before its children, and a match deep in an earlier child
    // wins over a later sibling.
    for (QQuickItem *child : children) {
        if (QQuickItem *found = findItem(child, property, value))
            return found;
    }
    return nullptr;
}

// Shares the rules of findItem(): hidden items are passed over, and a null root gives null, so
// lookups can be chained and checked once at the end.
QQuickItem *findNamed(QQuickItem *root, const QString &name)
{
    return findItem(root, "objectName", name);
}

// Matches by class name, which needs no private Qt Quick header. Unlike findItem() it needs a
// non-null item and does not look at visibility.
QQuickItem *findButton(QQuickItem *item)
{
    if (item->inherits("QQuickAbstractButton"))
        return item;
    const auto children = item->childItems();
    for (QQuickItem *child : children) {
        if (QQuickItem *found = findButton(child))
            return found;
    }
    return nullptr;
}

bool writeFile(const QString &path, qint64 size)
{
    // Opening a file for writing creates the file but not its folders, so the folders come first.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // True only when the full size was taken. The file closes as the function returns, which
    // flushes it, so the size on disk is exact for the storage total.
    return file.open(QIODevice::WriteOnly) && file.write(QByteArray(size, 'x')) == size;
}

} // namespace

// QObject has to be the first base for moc. The fixture is a private base and supplies the clock,
// preferences, settings, notification manager and temporary folder used below. Qt Test runs init()
// and cleanup() around each test function, and around each data row of it.
class TestSettingScreens : public QObject, ReminderFixture {
    Q_OBJECT

private:
    std::unique_ptr<ShareSheet> m_shareSheet;
    std::unique_ptr<AppModels> m_models;
    std::unique_ptr<FakeSamplePlayerBackend> m_backend;
    std::unique_ptr<UrlOpener> m_opener;
    // Each address handed to the opener's handler, in order, including those the handler then
    // refuses.
    QList<QUrl> m_opened;
    // What the handler answers; false plays a desktop that cannot open the page.
    bool m_desktopAccepts = true;
    std::unique_ptr<QQuickView> m_view;
    std::unique_ptr<QTemporaryDir> m_downloads;
    std::unique_ptr<AudioCache> m_audioCache;
    std::unique_ptr<DownloadStorage> m_storage;
    // Stays null except in reminderDeliveryLine(), which builds it and adds it to the models.
    std::unique_ptr<DeliveryWhileClosed> m_deliveryWhileClosed;

    void show(const QString &file)
    {
        m_view = std::make_unique<QQuickView>();
        m_view->engine()->addImportPath(u"qrc:/"_s);
        // The models and the scale's window are set before setSource(), because the QML objects
        // are created there and their first bindings already read them.
        AppModels::provide(m_view->engine(), m_models.get());
        m_view->resize(375, 812);
        if (auto *scale = ScreenScale::of(m_view->engine()))
            scale->setWindow(m_view.get());
        // The root follows the window's size; narratorVoiceSheetHeight() relies on this when it
        // resizes the view.
        m_view->setResizeMode(QQuickView::SizeRootObjectToView);
        m_view->setSource(QUrl(u"qrc:/Velmo/settings/"_s + file));
        QVERIFY2(m_view->status() == QQuickView::Ready, qPrintable(file));
        m_view->show();
        // Taps are sent to positions in the window, so it has to be on screen before any test goes
        // on.
        QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
    }

    void tap(QQuickItem *item) { QuickInput::click(m_view.get(), item); }

    // Finds the row by its visible title, not by object name, so the wording on screen is part of
    // what the tests check. The row is scrolled first because a tap on a row below the window's
    // edge would miss it.
    void tapRow(const QString &title)
    {
        QQuickItem *row = findItem(m_view->rootObject(), "title", title);
        QVERIFY2(row, qPrintable(title));
        scrollIntoView(row);
        tap(row);
    }

    // Scrolls the list that holds `item` until the item is on screen, as a
    // listener would before tapping it.
    static void scrollIntoView(QQuickItem *item)
    {
        // Climbs to the nearest flickable ancestor; an item outside any list needs no scrolling
        // and is left alone.
        QQuickItem *list = item->parentItem();
        while (list && !list->inherits("QQuickFlickable"))
            list = list->parentItem();
        if (!list)
            return;
        auto *content = list->property("contentItem").value<QQuickItem *>();
        // Measured in the content's own coordinates, so the result does not depend on how far the
        // list is already scrolled.
        const qreal top = item->mapToItem(content, QPointF(0, 0)).y();
        // The furthest the list can scroll, or 0 when the content is shorter than the list.
        const qreal end = qMax<qreal>(0, list->property("contentHeight").toReal() - list->height());
        // Aims to put the item a third of the way down, within the scroll range. With a list 600
        // high, content 1000 high and an item at 700, the aim is 500 but the end is 400, so the
        // item lands 300 below the list's top.
        list->setProperty("contentY", qBound<qreal>(0, top - list->height() / 3, end));
    }

    // Returns null when the tap did not bring up an account view, so callers check it before use.
    // The short wait keeps the event loop turning, so that queued work of the new view can run
    // before a test reads its fields.
    QQuickItem *openAccount()
    {
        tapRow(u"My Account"_s);
        auto *account = m_view->rootObject()->property("myAccountView").value<QQuickItem *>();
        if (account)
            QTest::qWait(20);
        return account;
    }

    // Sets the text through the field that the account view exposes, without key presses. It
    // replaces the whole text, so an empty string clears the field.
    void typeInto(QQuickItem *account, const char *field, const QString &text)
    {
        auto *box = account->property(field).value<QQuickItem *>();
        QVERIFY(box);
        box->setProperty("text", text);
    }

private slots:
    void init()
    {
        // The fixture comes first because the objects below take its clock, manager and settings.
        // Permission prompts are answered with a refusal, which
        // accountScreenFirstVisitAsksForPermission() counts on.
        setUpReminders(QDateTime(QDate(2024, 6, 10), QTime(14, 0), QTimeZone::utc()),
            Calendar(u"en_US"_s, u"UTC"_s), Answer::DontAllow);
        m_shareSheet = std::make_unique<ShareSheet>(*m_clock);
        // Holds plain pointers; the members of this class and the fixture stay the owners, so they
        // have to outlive the models and any view that shows them.
        AppModels::Models models;
        models.notificationManager = m_manager.get();
        models.shareSheet = m_shareSheet.get();
        m_backend = std::make_unique<FakeSamplePlayerBackend>();
        m_opener = std::make_unique<UrlOpener>(Endpoints().linkAddresses());
        models.settings = m_settings.get();
        models.urlOpener = m_opener.get();
        models.samplePlayerBackend = m_backend.get();
        // A new folder for each test, so files written by one test do not count towards the
        // storage size of the next.
        m_downloads = std::make_unique<QTemporaryDir>();
        m_audioCache = std::make_unique<AudioCache>(m_downloads->filePath(u"audio"_s));
        m_storage = std::make_unique<DownloadStorage>(*m_audioCache, m_downloads->filePath(u"images"_s));
        models.storage = m_storage.get();
        m_models = std::make_unique<AppModels>(models);
        m_opened.clear();
        m_desktopAccepts = true;
        // Stands in for the desktop. The answer is read at the time of the call, so a test can
        // change m_desktopAccepts after init() and still have it obeyed.
        m_opener->setHandler([this](const QUrl &url) {
            m_opened.append(url);
            return m_desktopAccepts;
        });
    }

    void cleanup()
    {
        // Users go before what they use: the view reads the models, the models point at the
        // storage, and the storage refers to the audio cache. The temporary folder goes after
        // both, and the fixture last, since the delivery object refers to its notification center.
        m_view.reset();
        m_models.reset();
        m_deliveryWhileClosed.reset();
        m_storage.reset();
        m_audioCache.reset();
        m_downloads.reset();
        tearDownReminders();
    }

    // The account screen says how the reminder arrives while Velmo is closed: through
    // systemd's timer, through Velmo started at login, or not at all.
    void reminderDeliveryLine_data()
    {
        QTest::addColumn<bool>("systemd");
        QTest::addColumn<bool>("autostartUsable");
        QTest::addColumn<QString>("line");
        // Both ways are usable in this row, so it also fixes their order: the system timer is
        // named ahead of the login start.
        QTest::newRow("systemd user manager")
            << true << true << u"Reminders arrive through the system timer, also while Velmo is closed"_s;
        QTest::newRow("no systemd, autostart folder")
            << false << true
            << u"Reminders arrive through Velmo started at login, also while its window is closed"_s;
        QTest::newRow("neither") << false << false << u"Reminders need Velmo to be open on this system"_s;
    }

    void reminderDeliveryLine()
    {
        QFETCH(bool, systemd);
        QFETCH(bool, autostartUsable);
        QFETCH(QString, line);
        const auto bus = PrivateBus::startForTestCase();
        // Without a private bus there is nothing to connect to, so the test ends here.
        if (!bus)
            return;
        FakeSystemdManager manager(m_folder->filePath(u"units"_s));
        // When the fake is not served, nothing in this test answers as systemd on the private bus,
        // which makes the "no systemd" rows.
        if (systemd)
            QVERIFY(manager.serveOn(*bus));
        if (!autostartUsable) {
            // The folder's place is taken by a file.
            QFile blocker(m_folder->filePath(u"config"_s));
            // With a plain file named "config", the folder "config/autostart" cannot be created
            // below it, whatever rights the user running the test has.
            QVERIFY(blocker.open(QIODevice::WriteOnly));
        }
        m_deliveryWhileClosed = std::make_unique<DeliveryWhileClosed>(*m_center,
            DeliveryWhileClosed::Settings {
                u"app.velmo.Velmo"_s,
                { u"velmo"_s, u"--deliver-reminder"_s },
                m_folder->filePath(u"units"_s),
                { u"velmo"_s, u"--background"_s },
                m_folder->filePath(u"config/autostart"_s),
            },
            bus->connect(u"velmo"_s));
        // Copies the models made by init(), adds the delivery object and rebuilds the holder. This
        // has to happen before show(), which passes the holder to the engine.
        AppModels::Models models = m_models->models();
        models.deliveryWhileClosed = m_deliveryWhileClosed.get();
        m_models = std::make_unique<AppModels>(models);

        show(u"SettingView.qml"_s);
        QQuickItem *account = openAccount();
        QVERIFY(account);
        QQuickItem *shown = findNamed(account, u"reminderDeliveryLine"_s);
        QVERIFY(shown);
        QCOMPARE(shown->property("text").toString(), line);
        // The bus and the fake manager are locals that end with this function, before cleanup()
        // runs, so the delivery object connected to them is dropped here, after the view that
        // reads it.
        m_view.reset();
        m_deliveryWhileClosed.reset();
    }

    // A typed "-" means the field is not touched, while an empty typed text means it is cleared.
    // An empty stored goal means no goal is stored at all. The last column counts writes to the
    // two text keys.
    void backButtonSaveRules_data()
    {
        QTest::addColumn<QString>("storedName");
        QTest::addColumn<QString>("storedGoal");
        QTest::addColumn<QString>("typedName");
        QTest::addColumn<QString>("typedGoal");
        QTest::addColumn<QString>("savedName");
        QTest::addColumn<QString>("savedGoal");
        QTest::addColumn<int>("writes");

        QTest::newRow("both changed")
            << u"Ann"_s << u"Rest"_s << u"Bob"_s << u"Sleep deeper"_s << u"Bob"_s << u"Sleep deeper"_s << 2;
        // Only the goal differs from what is stored, so one write is expected and the unchanged
        // name adds none.
        QTest::newRow("first goal") << u"Ann"_s << QString() << u"Ann"_s << u"Wake up rested"_s << u"Ann"_s
                                    << u"Wake up rested"_s << 1;
        QTest::newRow("cleared fields keep the stored texts")
            << u"Ann"_s << u"Rest"_s << QString() << QString() << u"Ann"_s << u"Rest"_s << 0;
        QTest::newRow("same texts write nothing")
            << u"Ann"_s << u"Rest"_s << u"Ann"_s << u"Rest"_s << u"Ann"_s << u"Rest"_s << 0;
        QTest::newRow("untouched fields write nothing")
            << u"Ann"_s << u"Rest"_s << u"-"_s << u"-"_s << u"Ann"_s << u"Rest"_s << 0;
    }

    void backButtonSaveRules()
    {
        QFETCH(QString, storedName);
        QFETCH(QString, storedGoal);
        QFETCH(QString, typedName);
        QFETCH(QString, typedGoal);
        QFETCH(QString, savedName);
        QFETCH(QString, savedGoal);
        QFETCH(int, writes);

        m_preferences->setString(u"username"_s, storedName);
        // Leaves the key unset rather than storing an empty text, as for a listener who never gave
        // a goal.
        if (!storedGoal.isEmpty())
            m_preferences->setString(u"mainReasonForSleep"_s, storedGoal);
        show(u"SettingView.qml"_s);
        QQuickItem *account = openAccount();
        QVERIFY(account);
        // The fields start from the stored texts; an unsaved goal shows the placeholder.
        QCOMPARE(
            account->property("nameField").value<QQuickItem *>()->property("text").toString(), storedName);
        QCOMPARE(
            account->property("goalField").value<QQuickItem *>()->property("text").toString(), storedGoal);

        if (typedName != u"-")
            typeInto(account, "nameField", typedName);
        if (typedGoal != u"-")
            typeInto(account, "goalField", typedGoal);
        // Starts after the texts were stored and the screen opened, so that only writes made on
        // leaving are counted.
        QSignalSpy written(m_preferences.get(), &Preferences::valueChanged);
        tap(findNamed(account, u"backButton"_s));
        QTRY_VERIFY(!m_view->rootObject()->property("isShowMyAccountView").toBool());
        QCOMPARE(m_preferences->string(u"username"_s), savedName);
        QCOMPARE(m_preferences->string(u"mainReasonForSleep"_s), savedGoal);
        int textWrites = 0;
        for (const auto &args : std::as_const(written)) {
            const QString key = args.first().toString();
            // Other keys may change in the same visit and must not count. Each comparison adds 1
            // or 0, so "both changed" comes to 2.
            textWrites += key == u"username" || key == u"mainReasonForSleep";
        }
        QCOMPARE(textWrites, writes);

        // The next visit shows what was saved.
        QQuickItem *again = openAccount();
        QVERIFY(again);
        QCOMPARE(again->property("goalField").value<QQuickItem *>()->property("text").toString(), savedGoal);
    }

    void leavingWithoutTheBackButtonSavesNothing()
    {
        m_preferences->setString(u"username"_s, u"Ann"_s);
        show(u"SettingView.qml"_s);
        QQuickItem *account = openAccount();
        QVERIFY(account);
        typeInto(account, "nameField", u"Bob"_s);
        typeInto(account, "goalField", u"Rest"_s);
        // Destroys the screen with the edited texts still in its fields and the back button
        // untouched.
        m_view.reset();
        QCOMPARE(m_preferences->string(u"username"_s), u"Ann"_s);
        // Stricter than comparing with an empty text: the key must not have been written at all.
        QVERIFY(!m_preferences->contains(u"mainReasonForSleep"_s));
    }

    void accountScreenFirstVisitAsksForPermission()
    {
        show(u"SettingView.qml"_s);
        QVERIFY(openAccount());
        // The prompt and its answer may arrive after the view has opened, so both are waited for.
        // The refusal set up in init() then shows as a disabled permission, and the setup flag
        // stays false.
        QTRY_COMPARE(m_prompter->prompts(), 1);
        QTRY_VERIFY(m_manager->disablePermission());
        QVERIFY(!m_preferences->boolean(u"isNotificationSetup"_s));
    }

    void voiceBlockSavesAtOnce()
    {
        show(u"SettingView.qml"_s);
        QQuickItem *account = openAccount();
        QVERIFY(account);
        tap(findItem(account, "title", u"Female"_s));
        // Compared straight after the tap, without a back button and without waiting: the choice
        // has to be stored as part of the tap.
        QCOMPARE(m_preferences->string(u"selectedGenderVoice"_s), u"Female"_s);
    }

    void deleteConfirmation()
    {
        m_preferences->setString(u"username"_s, u"Ann"_s);
        m_preferences->setString(u"mainReasonForSleep"_s, u"Rest"_s);
        show(u"SettingView.qml"_s);
        // The signal is declared in QML and has no C++ member to point at, so the spy takes it by
        // its text signature.
        QSignalSpy deletions(m_view->rootObject(), SIGNAL(deleteAccountAction()));
        QQuickItem *account = openAccount();
        QVERIFY(account);
        QVERIFY(!findItem(account, "text", u"Are you sure you want to delete account?"_s));

        tap(findNamed(account, u"deleteAccountButton"_s));
        QTRY_VERIFY(findItem(account, "text", u"Are you sure you want to delete account?"_s));
        // Created with the alert already open, so it covers Cancel alone: no deletion signal, no
        // preference written, and the account view still showing.
        QSignalSpy written(m_preferences.get(), &Preferences::valueChanged);
        tap(findNamed(account, u"cancelButton"_s));
        QTRY_VERIFY(!account->property("isShowDeleteAlert").toBool());
        QCOMPARE(deletions.size(), 0);
        QCOMPARE(written.size(), 0);
        QCOMPARE(m_view->rootObject()->property("isShowMyAccountView").toBool(), true);

        tap(findNamed(account, u"deleteAccountButton"_s));
        QTRY_VERIFY(findNamed(account, u"deleteButton"_s));
        tap(findNamed(account, u"deleteButton"_s));
        QCOMPARE(deletions.size(), 1);
    }

    void rowsOpenTheirPages_data()
    {
        // Default endpoints, as for the opener in init(), so the expected pages and the opened
        // ones have the same source.
        const Endpoints defaults;
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("url");

        QTest::newRow("Rate US") << u"Rate US"_s << defaults.storeReviewUrl();
        QTest::newRow("About App") << u"About App"_s << defaults.homePageUrl;
        QTest::newRow("Contact Us") << u"Contact Us"_s << defaults.contactUsUrl;
        QTest::newRow("Support") << u"Support"_s << defaults.supportPageUrl;
        QTest::newRow("Privacy Policy") << u"Privacy Policy"_s << defaults.privacyPolicyUrl;
        QTest::newRow("Terms and Conditions") << u"Terms and Conditions"_s << defaults.termsUrl;
    }

    void rowsOpenTheirPages()
    {
        QFETCH(QString, row);
        QFETCH(QString, url);
        show(u"SettingView.qml"_s);
        tapRow(row);
        // Compares the whole list, so a second opened page fails the test just as a missing one
        // does.
        QCOMPARE(m_opened, QList<QUrl> { QUrl(url) });
    }

    // The design frame is 375 by 812. For the tall phone the ratios are 390 / 375 = 1.04 and 1015
    // / 812 = 1.25; the smaller one counts, so the sheet is 1.04 * 250 = 260 high.
    void narratorVoiceSheetHeight_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<qreal>("height");

        QTest::newRow("short phone") << QSize(375, 700) << 200.0;
        QTest::newRow("design phone") << QSize(375, 812) << 250.0;
        // One scale for both axes: the smaller of the two ratios to the design frame,
        // at most the tablet's 1.4.
        QTest::newRow("tall phone") << QSize(390, 1015) << 390.0 / 375 * 250;
        // The ratios are about 2.19 and 1.45, both above the cap, so the scale is 1.4 and the
        // height 1.4 * 320 = 448.
        QTest::newRow("tablet") << QSize(820, 1180) << 1.4 * 320;
    }

    void narratorVoiceSheetHeight()
    {
        QFETCH(QSize, window);
        QFETCH(qreal, height);
        show(u"SettingView.qml"_s);
        m_view->resize(window);
        // The resize reaches the root item through window events, so the tap waits until the new
        // height has arrived.
        QTRY_COMPARE(m_view->rootObject()->height(), qreal(window.height()));
        tapRow(u"Narration Voice"_s);
        QVERIFY(m_view->rootObject()->property("isShowNarratorVoice").toBool());
        QQuickItem *sheet = findNamed(m_view->rootObject(), u"narratorVoiceSheet"_s);
        QVERIFY(sheet);
        // Never shorter than the content, so that Save is on screen.
        const auto loaded = [sheet]() -> QQuickItem * {
            // Looks for the child whose "item" property holds an item, as a Loader's does once it
            // has loaded; until then the result is null.
            for (QQuickItem *child : sheet->childItems()) {
                if (auto *item = child->property("item").value<QQuickItem *>())
                    return item;
            }
            return nullptr;
        };
        QQuickItem *content = nullptr;
        // The assignment is inside the retried expression, so each try looks again and content is
        // set once this passes.
        QTRY_VERIFY((content = loaded()));
        // The content may still grow as its voices and fonts arrive: read it each try.
        const auto shown = [&] { return qMax(height, content->implicitHeight()); };
        // The sheet is taller than its visible part by its corner radius, which hangs below the
        // window and hides the lower round corners. In an 812 high window showing 250, the top
        // settles at 562 and the bottom lies one radius past the edge.
        const qreal radius = sheet->property("radius").toReal();
        QTRY_COMPARE(sheet->height() - radius, shown());
        // Settled at the bottom edge, showing exactly that height.
        QTRY_COMPARE(sheet->y(), window.height() - shown());
    }

    void contactUsAndSupportOpenTheSamePage()
    {
        const Endpoints defaults;
        // The "Contact Us" and "Support" rows of rowsOpenTheirPages() therefore expect the same
        // address.
        QCOMPARE(defaults.contactUsUrl, defaults.supportPageUrl);
    }

    void linksOpenOnlyWebPages_data()
    {
        QTest::addColumn<QUrl>("url");
        QTest::addColumn<bool>("opens");

        QTest::newRow("https") << QUrl(u"https://velmo.app/terms"_s) << true;
        QTest::newRow("http") << QUrl(u"http://velmo.app"_s) << true;
        QTest::newRow("file") << QUrl(u"file:///etc/passwd"_s) << false;
        QTest::newRow("javascript") << QUrl(u"javascript:alert(1)"_s) << false;
        // The scheme is a web one but the host is empty, so the scheme alone is not enough.
        QTest::newRow("no host") << QUrl(u"https:///x"_s) << false;
        // Without a scheme this parses as a relative path, not as a host name.
        QTest::newRow("relative") << QUrl(u"velmo.app"_s) << false;
    }

    void linksOpenOnlyWebPages()
    {
        QFETCH(QUrl, url);
        QFETCH(bool, opens);
        SettingsLinks links;
        links.setOpener(m_opener.get());
        QCOMPARE(links.openLink(url), opens);
        // A refused link must not reach the handler at all, not merely return false.
        QCOMPARE(m_opened.size(), opens ? 1 : 0);
        // Sharing follows the same rule as opening, so each row is checked against both.
        QCOMPARE(m_shareSheet->shareLink(url), opens);
    }

    void rateUsDoesNothingWhenTheDesktopCannotOpenIt()
    {
        m_desktopAccepts = false;
        SettingsLinks links;
        links.setOpener(m_opener.get());
        QSignalSpy opened(m_opener.get(), &UrlOpener::opened);
        QVERIFY(!links.openStoreReview());
        // The handler was asked once and said no; the refusal has to come back as false and
        // without the opened signal.
        QCOMPARE(m_opened.size(), 1);
        QCOMPARE(opened.size(), 0);
    }

    // Storage: the row shows what the downloads take; "Clear downloads" asks first,
    // then empties the recordings and the pictures, and the row shows it.
    void storageRowClearsTheDownloads()
    {
        const QString audio = m_downloads->filePath(u"audio"_s);
        const QString images = m_downloads->filePath(u"images"_s);
        QVERIFY(writeFile(audio + u"/a.mp3"_s, 3'000'000));
        // Lies several folders deep, so both the size and the clearing have to go down into
        // subfolders. Together the files take 3,400,000 bytes, shown as 3.4 MB in decimal units;
        // counting by 1024 would give about 3.2.
        QVERIFY(writeFile(images + u"/data8/1/x.d"_s, 400'000));
        show(u"SettingView.qml"_s);
        QQuickItem *size = findNamed(m_view->rootObject(), u"storageUsedText"_s);
        QVERIFY(size);
        QTRY_COMPARE(size->property("text").toString(), u"3.4 MB"_s);

        // "Cancel" keeps everything.
        tapRow(u"Storage"_s);
        QQuickItem *alert = nullptr;
        QTRY_VERIFY((alert = findNamed(m_view->rootObject(), u"clearDownloadsAlert"_s)));
        QTRY_VERIFY(findItem(alert, "title", u"Clear downloads"_s));
        tap(findNamed(alert, u"cancelButton"_s));
        QTRY_VERIFY(!m_view->rootObject()->property("isShowClearDownloads").toBool());
        QVERIFY(QFile::exists(audio + u"/a.mp3"_s));
        QCOMPARE(size->property("text").toString(), u"3.4 MB"_s);

        tapRow(u"Storage"_s);
        // Looked up again instead of reusing the earlier pointer, since the first alert has been
        // closed in between.
        QTRY_VERIFY((alert = findNamed(m_view->rootObject(), u"clearDownloadsAlert"_s)));
        QQuickItem *confirm = nullptr;
        QTRY_VERIFY((confirm = findItem(alert, "title", u"Clear downloads"_s)));
        tap(confirm);
        // Waits for the row to show the new size, and only then checks that the files are gone.
        QTRY_COMPARE(size->property("text").toString(), u"0 bytes"_s);
        QVERIFY(!QFile::exists(audio + u"/a.mp3"_s));
        QVERIFY(!QFile::exists(images + u"/data8/1/x.d"_s));
        QVERIFY(!m_view->rootObject()->property("isShowClearDownloads").toBool());
    }

    // "Share usage statistics" is on until the listener turns it off.
    void usageStatisticsSwitch()
    {
        show(u"SettingView.qml"_s);
        QQuickItem *row = findNamed(m_view->rootObject(), u"shareUsageStatisticsToggle"_s);
        QVERIFY(row);
        scrollIntoView(row);
        // The object name is on the row, while the checked state belongs to the button inside it.
        QQuickItem *toggle = findButton(row);
        QVERIFY(toggle);
        QVERIFY(toggle->property("checked").toBool());
        tap(toggle);
        QVERIFY(!m_settings->shareUsageStatistics());
        // The fallback given here is true, so false can only come from a stored value: the tap
        // really wrote the choice.
        QVERIFY(!m_preferences->boolean(u"shareUsageStatistics"_s, true));
        tap(toggle);
        QVERIFY(m_settings->shareUsageStatistics());
    }

    void shareAppPutsTheStorePageOnTheClipboard()
    {
        show(u"SettingView.qml"_s);
        QSignalSpy shared(m_shareSheet.get(), &ShareSheet::linkShared);
        tapRow(u"Share App"_s);
        QCOMPARE(shared.size(), 1);
        const QUrl page(Endpoints().storeProductPageUrl());
        QCOMPARE(shared.first().first().toUrl(), page);
        const QMimeData *data = QGuiApplication::clipboard()->mimeData();
        QVERIFY(data);
        QCOMPARE(data->text(), page.toString());
        // The link is offered both as text and as a URL, so it can be pasted into a text field as
        // well as into a program that takes links.
        QCOMPARE(data->urls(), QList<QUrl> { page });
        // Sharing only copies the page's address; nothing may be opened.
        QVERIFY(m_opened.isEmpty());
    }
};

// Supplies main() with an application object, which the windows and the clipboard need. The moc
// output is included below because the class with Q_OBJECT is defined in a source file, not a
// header.
QTEST_MAIN(TestSettingScreens)
#include "tst_settingscreens.moc"
