#include "support/AccessibleTree.h"
#include "support/AppWindow.h"
#include "support/QuickInput.h"
#include "support/SampleContent.h"

#include <QPointer>
#include <QQuickItem>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>
#include <functional>

Q_IMPORT_QML_PLUGIN(VelmoPlugin)

using namespace Qt::StringLiterals;

// Sheets and dialogs in the composed app, driven by the keyboard: while one is up,
// Tab and Shift+Tab go round its own controls and nothing behind it takes the
// focus or a key; Escape closes it and the focus is back on the control that
// opened it. And the settings rows, one stop each, the switches flipped by keys.
class TestSheetFocus : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        const QString content = sampleContentFolder();
        if (content.isEmpty())
            QSKIP("no generated sample content (VELMO_SAMPLE_CONTENT)");
        QString error;
        QVERIFY2(m_app.start(content, &ComposedWindow::skipOnboarding, &error), qPrintable(error));
        QTRY_VERIFY_WITH_TIMEOUT(m_app.app().homeViewModel().sleepStories().size() > 0, 15'000);
        m_app.window()->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(m_app.window()));
        QTRY_VERIFY(find(u"tabBar"_s));
        // A day listened to: Home shows the streak card that opens the streak sheet.
        m_app.app().streakTracker().recordListeningDay(true);
        QTRY_VERIFY(find(u"streakCard"_s) && find(u"streakCard"_s)->isVisible());
    }

    void init()
    {
        // Every test starts on Home with nothing covering it.
        for (int step = 0; step < 3 && covered(); ++step) {
            key(Qt::Key_Escape);
            QTest::qWait(400);
        }
        QVERIFY(!covered());
        key(Qt::Key_1, Qt::ControlModifier);
        QTRY_COMPARE(find(u"tabBar"_s)->property("selectedTab").toInt(), 0);
        QVERIFY(QuickInput::waitForFrame(m_app.window()));
    }

    void tabStaysInsideTheSurface_data()
    {
        QTest::addColumn<QString>("surface");
        // Every sheet and dialog a listener opens from the keyboard, and the
        // rating prompt, which Velmo raises itself over whatever had the focus.
        for (const char *surface : { "streak sheet", "share sheet", "narrator voice sheet",
                 "sleep timer sheet", "clear downloads alert", "delete account alert",
                 "notification settings page", "shortcuts help", "rating prompt" })
            QTest::newRow(surface) << QString::fromLatin1(surface);
    }

    void tabStaysInsideTheSurface()
    {
        QFETCH(QString, surface);
        QQuickItem *opener = nullptr;
        QQuickItem *region = nullptr;
        open(surface, &opener, &region);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(opener);
        QVERIFY(region);
        QTRY_VERIFY(region->isVisible() && inside(focused(), region));
        QVERIFY(QuickInput::waitForFrame(m_app.window()));

        // Forward: a round of distinct controls inside, then the first again.
        QList<QQuickItem *> round;
        for (int step = 0; step < 40; ++step) {
            key(Qt::Key_Tab);
            QQuickItem *item = focused();
            QVERIFY2(inside(item, region), qPrintable(describe(item)));
            if (!round.isEmpty() && item == round.constFirst())
                break;
            QVERIFY2(!round.contains(item), qPrintable(describe(item)));
            round << item;
        }
        QVERIFY(!round.isEmpty());
        for (QQuickItem *item : std::as_const(round)) {
            // A control inside, with its ring on when the keyboard put it there.
            if (item == region)
                continue;
            item->forceActiveFocus(Qt::TabFocusReason);
            QVERIFY2(ringShown(item), qPrintable(describe(item)));
        }
        round.constFirst()->forceActiveFocus(Qt::TabFocusReason);
        // Many more steps than there are controls never leave it, either way,
        // and Shift+Tab walks the round backwards.
        for (int step = 1; step <= 3 * round.size() + 2; ++step) {
            key(Qt::Key_Tab);
            QCOMPARE(focused(), round.at(step % round.size()));
        }
        QQuickItem *at = focused();
        qsizetype index = round.indexOf(at);
        for (int step = 0; step < 3 * round.size() + 2; ++step) {
            key(Qt::Key_Backtab);
            index = (index + round.size() - 1) % round.size();
            QCOMPARE(focused(), round.at(index));
            QVERIFY(inside(focused(), region));
        }

        // Escape closes it (an alert leaves altogether), and the focus is where it was before.
        const QPointer<QQuickItem> closing = region;
        key(Qt::Key_Escape);
        QTRY_VERIFY2(!closing || !AccessibleTree::shown(closing), qPrintable(surface));
        QTRY_VERIFY2(
            focused() == opener, qPrintable(describe(focused()) + u" instead of "_s + describe(opener)));
        QVERIFY(ringShown(opener));
    }

    // The keys a screen gives its own meaning go nowhere behind a sheet: no seek on
    // the player under its sleep-timer sheet, no tab change under the streak sheet.
    void keysInASheetDoNotReachWhatIsBehind()
    {
        QQuickItem *opener = nullptr;
        QQuickItem *region = nullptr;
        open(u"sleep timer sheet"_s, &opener, &region);
        QVERIFY(region);
        QTRY_VERIFY(inside(focused(), region));
        AudioPlayerManager &player = m_app.app().audioPlayerManager();
        QTRY_VERIFY_WITH_TIMEOUT(player.isPlaying() && player.duration() > 40, 10'000);
        player.setVolume(0.5);
        player.seek(20);
        QTRY_COMPARE(qRound(player.progress()), 20);
        key(Qt::Key_Right);
        key(Qt::Key_Up);
        QCOMPARE(player.volume(), 0.5);
        QVERIFY2(qAbs(player.progress() - 20) < 5, qPrintable(QString::number(player.progress())));
        key(Qt::Key_Escape);
        QTRY_COMPARE(focused(), opener);
        key(Qt::Key_Escape);
        QTRY_VERIFY(!find(u"playPauseButton"_s));

        open(u"streak sheet"_s, &opener, &region);
        QVERIFY(region);
        QTRY_VERIFY(inside(focused(), region));
        key(Qt::Key_2, Qt::ControlModifier);
        QTest::qWait(100);
        QCOMPARE(find(u"tabBar"_s)->property("selectedTab").toInt(), 0);
        QVERIFY(region->isVisible());
        QVERIFY(inside(focused(), region));
    }

private:
    // Opens `surface` as a listener would, from the keyboard: `opener` is the
    // control with the focus just before, `region` the surface's own item.
    void open(const QString &surface, QQuickItem **opener, QQuickItem **region)
    {
        const auto press = [this, opener](const QString &name) {
            QVERIFY2(tabToName(name), qPrintable(name));
            *opener = focused();
            key(Qt::Key_Return);
        };
        if (surface == u"streak sheet"_s || surface == u"share sheet"_s) {
            QVERIFY(
                tabTo([](QQuickItem *item) { return AccessibleTree::name(item).startsWith(u"Streak:"_s); }));
            *opener = focused();
            key(Qt::Key_Return);
            *region = find(u"sheetPanel"_s)->parentItem();
            if (surface == u"streak sheet"_s)
                return;
            QTRY_VERIFY(inside(focused(), *region));
            QVERIFY(QuickInput::waitForFrame(m_app.window()));
            QVERIFY(tabTo([](QQuickItem *item) { return AccessibleTree::name(item) == u"Share"_s; }));
            QTRY_VERIFY(focused()->isEnabled());
            *opener = focused();
            key(Qt::Key_Return);
            QQuickItem *save = nullptr;
            QTRY_VERIFY((save = find(u"saveButton"_s)) && AccessibleTree::shown(save));
            *region = save;
            while (*region && !(*region)->inherits("QQuickPopupItem"))
                *region = (*region)->parentItem();
        } else if (surface == u"narrator voice sheet"_s || surface == u"clear downloads alert"_s) {
            showSettings();
            const bool voice = surface == u"narrator voice sheet"_s;
            press(voice ? u"Narration Voice"_s : u"Storage"_s);
            if (voice) {
                *region = find(u"narratorVoiceSheet"_s)->parentItem();
            } else {
                QQuickItem *loader = find(u"clearDownloadsAlert"_s);
                QTRY_VERIFY(loader && !loader->childItems().isEmpty());
                *region = loader->childItems().constFirst();
            }
        } else if (surface == u"sleep timer sheet"_s) {
            openPlayer();
            press(u"Sleep timer"_s);
            *region = find(u"sleepTimerSheet"_s);
        } else if (surface == u"delete account alert"_s || surface == u"notification settings page"_s) {
            showSettings();
            press(u"My Account"_s);
            QQuickItem *back = nullptr;
            QTRY_VERIFY((back = find(u"deleteAccountButton"_s)) && AccessibleTree::shown(back));
            QObject *stack = find(u"mainView"_s)->property("navigationStack").value<QObject *>();
            QTRY_VERIFY(!stack->property("busy").toBool());
            QVERIFY(QuickInput::waitForFrame(m_app.window()));
            // The account screen asks once for notifications; its question holds
            // the keys until it is answered.
            if (QQuickItem *question = QuickInput::findTitled(
                    m_app.window()->contentItem(), u"“Velmo” Would Like to Send You Notifications"_s)) {
                QVERIFY(inside(focused(), question));
                key(Qt::Key_Escape);
                QTRY_VERIFY(!question->isVisible());
            }
            if (surface == u"delete account alert"_s) {
                press(u"Delete"_s);
                QQuickItem *loader = find(u"deleteAlert"_s);
                QTRY_VERIFY(loader && !loader->childItems().isEmpty());
                *region = loader->childItems().constFirst();
            } else {
                QVERIFY(tabToName(u"Bedtime Reminder"_s));
                *opener = focused();
                key(Qt::Key_Space);
                *region = find(u"notificationSettingsPage"_s);
            }
        } else if (surface == u"shortcuts help"_s || surface == u"rating prompt"_s) {
            QVERIFY(tabToName(u"Music"_s));
            *opener = focused();
            if (surface == u"shortcuts help"_s) {
                QTest::keyClick(m_app.window(), '?');
                *region = find(u"shortcutHelp"_s);
            } else {
                m_app.app().ratingController().setIsShowRatingPopup(true);
                *region = find(u"ratingPopup"_s);
            }
        } else {
            QFAIL(qPrintable(u"no way to open "_s + surface));
        }
    }

    [[nodiscard]] QQuickItem *find(const QString &name) const
    {
        return QuickInput::findNamed(m_app.window()->contentItem(), name);
    }

    [[nodiscard]] QQuickItem *focused() const { return m_app.window()->activeFocusItem(); }

    [[nodiscard]] static bool inside(const QQuickItem *item, const QQuickItem *region)
    {
        for (const QQuickItem *at = item; at; at = at->parentItem()) {
            if (at == region)
                return true;
        }
        return false;
    }

    // The focused control's ring is on screen.
    [[nodiscard]] static bool ringShown(QQuickItem *item)
    {
        QQuickItem *ring = QuickInput::findNamed(item, u"focusRing"_s);
        return ring && ring->parentItem() == item && AccessibleTree::shown(ring);
    }

    [[nodiscard]] static QString describe(QQuickItem *item)
    {
        if (!item)
            return u"nothing focused"_s;
        return u"%1 '%2' named '%3'"_s.arg(QString::fromLatin1(item->metaObject()->className()),
            item->objectName(), AccessibleTree::name(item));
    }

    // Something covers the tabs: a sheet, a dialog, the player or the account screen.
    [[nodiscard]] bool covered() const
    {
        QQuickItem *main = find(u"mainView"_s);
        return !main || main->property("overlayShown").toBool() || find(u"shortcutHelp"_s)->isVisible()
            || find(u"notificationSettingsPage"_s)->isVisible()
            || main->property("navigationStack").value<QObject *>()->property("depth").toInt() > 1;
    }

    void key(Qt::Key which, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(m_app.window(), which, modifiers);
    }

    bool tabTo(const std::function<bool(QQuickItem *)> &wanted)
    {
        for (int step = 0; step < 400; ++step) {
            key(Qt::Key_Tab);
            if (focused() && wanted(focused()))
                return true;
        }
        return false;
    }

    bool tabToName(const QString &name)
    {
        QStringList passed;
        const bool found = tabTo([&](QQuickItem *item) {
            passed << describe(item);
            return AccessibleTree::name(item) == name;
        });
        if (!found)
            qWarning() << "no" << name << "among" << passed.mid(0, 40);
        return found;
    }

    void showSettings()
    {
        key(Qt::Key_5, Qt::ControlModifier);
        QTRY_COMPARE(find(u"tabBar"_s)->property("selectedTab").toInt(), 4);
        QVERIFY(QuickInput::waitForFrame(m_app.window()));
    }

    void openPlayer()
    {
        QVERIFY(tabTo([](QQuickItem *item) {
            return AccessibleTree::role(item) == QAccessible::Button
                && AccessibleTree::name(item).count(u", "_s) >= 2;
        }));
        key(Qt::Key_Return);
        QQuickItem *play = nullptr;
        QTRY_VERIFY((play = find(u"playPauseButton"_s)) && AccessibleTree::shown(play));
        QTRY_VERIFY_WITH_TIMEOUT(play->isEnabled(), 15'000);
        // The player takes the focus once it has slid in.
        QObject *stack = find(u"mainView"_s)->property("navigationStack").value<QObject *>();
        QTRY_VERIFY(!stack->property("busy").toBool());
        QVERIFY(QuickInput::waitForFrame(m_app.window()));
    }

    AppWindow m_app;
};

QTEST_MAIN(TestSheetFocus)
#include "tst_sheetfocus.moc"
