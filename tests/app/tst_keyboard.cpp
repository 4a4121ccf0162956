#include "support/AccessibleTree.h"
#include "support/AppWindow.h"
#include "support/QuickInput.h"
#include "support/SampleContent.h"

#include <QQuickItem>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>
#include <algorithm>

Q_IMPORT_QML_PLUGIN(VelmoPlugin)

using namespace Qt::StringLiterals;

// The composed app driven by the keyboard alone, as a listener who cannot use a
// mouse, or lies in the dark with eyes closed, would: what Tab reaches, what the
// keys do on the player, the tabs and the search, and where the focus ring shows.
class TestKeyboard : public QObject {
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
    }

    void init()
    {
        // Every test starts on Home with nothing covering it.
        leavePlayer();
        key(Qt::Key_1, Qt::ControlModifier);
        QTRY_COMPARE(find(u"tabBar"_s)->property("selectedTab").toInt(), 0);
    }

    // Tab from a fresh Home reaches a card, and Return opens it in the player.
    void tabThenReturnOpensACard()
    {
        QVERIFY(tabTo([](QQuickItem *item) { return isCard(item); }));
        const QString card = AccessibleTree::name(focused());
        key(Qt::Key_Return);
        QQuickItem *play = nullptr;
        QTRY_VERIFY((play = find(u"playPauseButton"_s)) && AccessibleTree::shown(play));
        // The player shows the item the card named: its title is the name's first part.
        QQuickItem *player = play;
        while (player && !QByteArray(player->metaObject()->className()).startsWith("SleepPlayerDetailView"))
            player = player->parentItem();
        QVERIFY(player);
        const auto *story = player->property("audioStory").value<QObject *>();
        QVERIFY(story);
        QCOMPARE(card.section(u", "_s, 0, 0), story->property("title").toString());
    }

    void spaceTogglesPlayback()
    {
        openPlayer();
        AudioPlayerManager &player = m_app.app().audioPlayerManager();
        QTRY_VERIFY_WITH_TIMEOUT(player.isPlaying(), 10'000);
        key(Qt::Key_Space);
        QTRY_VERIFY(!player.isPlaying());
        key(Qt::Key_Space);
        QTRY_VERIFY(player.isPlaying());
    }

    void arrowsSkipFifteenSeconds_data()
    {
        QTest::addColumn<int>("arrow");
        QTest::addColumn<double>("step");
        QTest::newRow("Right: forward") << int(Qt::Key_Right) << 15.0;
        QTest::newRow("Left: back") << int(Qt::Key_Left) << -15.0;
    }

    void arrowsSkipFifteenSeconds()
    {
        QFETCH(int, arrow);
        QFETCH(double, step);
        openPlayer();
        AudioPlayerManager &player = m_app.app().audioPlayerManager();
        QTRY_VERIFY_WITH_TIMEOUT(player.isPlaying() && player.duration() > 40, 10'000);
        // Paused in the middle, so that the clock does not move the position.
        key(Qt::Key_Space);
        QTRY_VERIFY(!player.isPlaying());
        player.seek(20);
        QTRY_COMPARE(qRound(player.progress()), 20);
        key(Qt::Key(arrow));
        QTRY_COMPARE(qRound(player.progress()), qRound(20 + step));
    }

    // Up and Down set the one output level, the one the desktop's media controls
    // read and set over MPRIS.
    void upAndDownSetTheVolumeTheMediaControlsSee()
    {
        openPlayer();
        AudioPlayerManager &player = m_app.app().audioPlayerManager();
        player.setVolume(0.5);
        key(Qt::Key_Down);
        QCOMPARE(player.volume(), 0.4);
        QCOMPARE(m_app.app().mpris().volume(), 0.4);
        key(Qt::Key_Up);
        key(Qt::Key_Up);
        QCOMPARE(m_app.app().mpris().volume(), 0.6);
        player.setVolume(1);
        key(Qt::Key_Up);
        QCOMPARE(player.volume(), 1.0);
    }

    void keysLeaveThePlayer_data()
    {
        QTest::addColumn<int>("leaveKey");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Escape") << int(Qt::Key_Escape) << int(Qt::NoModifier);
        QTest::newRow("Alt+Left") << int(Qt::Key_Left) << int(Qt::AltModifier);
        QTest::newRow("Backspace") << int(Qt::Key_Backspace) << int(Qt::NoModifier);
    }

    void keysLeaveThePlayer()
    {
        QFETCH(int, leaveKey);
        QFETCH(int, modifiers);
        openPlayer();
        key(Qt::Key(leaveKey), Qt::KeyboardModifiers(modifiers));
        QTRY_VERIFY(!find(u"playPauseButton"_s));
        QVERIFY(AccessibleTree::shown(find(u"tabBar"_s)));
    }

    // Tab goes round the player's controls top to bottom, each named, and comes back.
    void tabReachesEveryControlOfThePlayerInOrder()
    {
        openPlayer();
        QTRY_VERIFY_WITH_TIMEOUT(m_app.app().audioPlayerManager().isPlaying(), 10'000);
        const QStringList expected { u"Back"_s, u"Sleep timer"_s, u"Back 15 seconds"_s, u"Pause"_s,
            u"Forward 15 seconds"_s, u"Position"_s, u"Lock"_s, u"Back"_s };
        QStringList visited;
        while (visited.size() < expected.size()) {
            key(Qt::Key_Tab);
            // Offered only for a few seconds after a listen continued; in order when there.
            if (const QString name = AccessibleTree::name(focused()); name != u"Start over"_s)
                visited << name;
            else
                QCOMPARE(visited.constLast(), u"Lock"_s);
        }
        QCOMPARE(visited, expected);
        // Shift+Tab walks the same way back.
        const bool startOver = find(u"startOverButton"_s)->isVisible();
        key(Qt::Key_Backtab);
        QCOMPARE(AccessibleTree::name(focused()), startOver ? u"Start over"_s : u"Lock"_s);
        key(Qt::Key_Backtab);
        key(Qt::Key_Backtab);
        QCOMPARE(AccessibleTree::name(focused()), startOver ? u"Position"_s : u"Forward 15 seconds"_s);
    }

    // Return on the lock locks the controls; keys then leave playback alone, and
    // Return held as long as a finger unlocks.
    void theLockHoldsTheKeysUntilReturnIsHeld()
    {
        openPlayer();
        AudioPlayerManager &player = m_app.app().audioPlayerManager();
        QTRY_VERIFY_WITH_TIMEOUT(player.isPlaying(), 10'000);
        QVERIFY(tabTo([](QQuickItem *item) { return AccessibleTree::name(item) == u"Lock"_s; }));
        key(Qt::Key_Return);
        QQuickItem *lockArea = focused();
        QTRY_COMPARE(AccessibleTree::name(lockArea), u"Unlock"_s);
        QVERIFY(!find(u"playPauseButton"_s)->isEnabled());
        key(Qt::Key_Space);
        QVERIFY(player.isPlaying());
        // A short press does not unlock.
        key(Qt::Key_Return);
        QCOMPARE(AccessibleTree::name(lockArea), u"Unlock"_s);
        QTest::keyPress(m_app.window(), Qt::Key_Return);
        QTRY_COMPARE(AccessibleTree::name(lockArea), u"Lock"_s);
        QTest::keyRelease(m_app.window(), Qt::Key_Return);
        QVERIFY(find(u"playPauseButton"_s)->isEnabled());
    }

    // A library tab: the search button, every chip in its order, today's pick and
    // the grid's current card, then the tab bar's five tabs, each once, and round again.
    void tabReachesEveryControlOfALibraryTabInOrder()
    {
        key(Qt::Key_2, Qt::ControlModifier);
        QTRY_COMPARE(find(u"tabBar"_s)->property("selectedTab").toInt(), 1);
        QQuickItem *chips = nullptr;
        QTRY_VERIFY((chips = find(u"categoryChips"_s)) && chips->property("count").toInt() > 0);

        QList<QQuickItem *> items;
        tabRound(items, 400);
        if (QTest::currentTestFailed())
            return;
        // One round, told from the search button on.
        const auto search = std::find_if(items.begin(), items.end(),
            [](QQuickItem *item) { return AccessibleTree::name(item) == u"Search"_s; });
        QVERIFY(search != items.end());
        std::rotate(items.begin(), search, items.end());
        QStringList visited;
        for (QQuickItem *item : std::as_const(items)) {
            // Every stop is shown, named, and says what it is.
            QVERIFY2(
                !AccessibleTree::generic(AccessibleTree::role(item)), qPrintable(AccessibleTree::name(item)));
            QVERIFY(!AccessibleTree::name(item).isEmpty());
            visited << AccessibleTree::name(item);
        }
        const QString round = visited.join(u" | "_s);

        // The chips follow the search button, every one of them, in their order.
        const int chipCount = chips->property("count").toInt();
        qsizetype at = 1;
        for (int index = 0; index < chipCount; ++index, ++at) {
            QVERIFY2(at < items.size(), qPrintable(round));
            QAccessibleInterface *face = QAccessible::queryAccessibleInterface(items.at(at));
            QVERIFY2(face && face->state().checkable, qPrintable(round));
            QQuickItem *chip = nullptr;
            QVERIFY(QMetaObject::invokeMethod(
                chips, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, chip), Q_ARG(int, index)));
            if (chip)
                QCOMPARE(visited.at(at), chip->property("title").toString());
        }
        // Then today's pick and the grid, one stop at its current card (the arrows
        // move within it), and last the tabs.
        QQuickItem *grid = find(u"libraryContent"_s);
        QVERIFY(grid);
        auto *current = grid->property("currentItem").value<QQuickItem *>();
        QVERIFY(current);
        QQuickItem *pick = find(u"dailyPickCard"_s);
        QVERIFY(pick);
        const QStringList tabs { u"Home"_s, u"Stories"_s, u"Music"_s, u"Meditation"_s, u"Settings"_s };
        QVERIFY2(at + 2 + tabs.size() == items.size(), qPrintable(round));
        QVERIFY2(pick->isAncestorOf(items.at(at)), qPrintable(round));
        QVERIFY2(current->isAncestorOf(items.at(at + 1)), qPrintable(round));
        QCOMPARE(visited.at(at + 1), AccessibleTree::name(QuickInput::findNamed(current, u"gridCard"_s)));
        for (qsizetype card = at; card < at + 2; ++card)
            QVERIFY2(visited.at(card).count(u", "_s) >= 1, qPrintable(round));
        QCOMPARE(visited.mid(at + 2), tabs);
    }

    // Settings: every Tab stop is a control that does something, each reached once;
    // a row holding a switch is one stop, the switch named by the row, and Space
    // flips it and stores the choice.
    void settingsRowsWithASwitchAreOneStop()
    {
        key(Qt::Key_5, Qt::ControlModifier);
        QTRY_COMPARE(find(u"tabBar"_s)->property("selectedTab").toInt(), 4);
        QTRY_VERIFY(find(u"reduceMotionToggle"_s));
        QList<QQuickItem *> items;
        tabRound(items, 100);
        if (QTest::currentTestFailed())
            return;
        QStringList names;
        for (QQuickItem *item : std::as_const(items)) {
            const QAccessible::Role role = AccessibleTree::role(item);
            QVERIFY2(role == QAccessible::Button || role == QAccessible::CheckBox
                    || role == QAccessible::PageTab || role == QAccessible::RadioButton,
                qPrintable(AccessibleTree::name(item)));
            names << AccessibleTree::name(item);
        }
        for (const QString &row : { u"Reduce motion"_s, u"Share usage statistics"_s })
            QVERIFY2(names.count(row) == 1, qPrintable(names.join(u" | "_s)));

        const bool before = m_app.app().preferences().boolean(u"reduceMotion"_s, false);
        QVERIFY(tabTo([](QQuickItem *item) { return AccessibleTree::name(item) == u"Reduce motion"_s; }));
        QCOMPARE(AccessibleTree::role(focused()), QAccessible::CheckBox);
        key(Qt::Key_Space);
        QTRY_COMPARE(m_app.app().preferences().boolean(u"reduceMotion"_s, before), !before);
        key(Qt::Key_Space);
        QTRY_COMPARE(m_app.app().preferences().boolean(u"reduceMotion"_s, !before), before);
    }

    void theArrowsMoveAlongTheChipsAndTheTabs()
    {
        key(Qt::Key_2, Qt::ControlModifier);
        QVERIFY(tabTo([](QQuickItem *item) { return AccessibleTree::name(item) == u"Music"_s; }));
        key(Qt::Key_Right);
        QCOMPARE(AccessibleTree::name(focused()), u"Meditation"_s);
        key(Qt::Key_Left);
        key(Qt::Key_Left);
        QCOMPARE(AccessibleTree::name(focused()), u"Stories"_s);
        QVERIFY(tabTo([](QQuickItem *item) { return AccessibleTree::name(item) == u"Search"_s; }));
        key(Qt::Key_Tab);
        const QString first = AccessibleTree::name(focused());
        key(Qt::Key_Tab);
        const QString second = AccessibleTree::name(focused());
        key(Qt::Key_Left);
        QCOMPARE(AccessibleTree::name(focused()), first);
        key(Qt::Key_Right);
        QCOMPARE(AccessibleTree::name(focused()), second);
        // Return on a chip shows its category: the chip reads as checked.
        key(Qt::Key_Return);
        QAccessibleInterface *chip = QAccessible::queryAccessibleInterface(focused());
        QVERIFY(chip);
        QTRY_VERIFY(chip->state().checked);
    }

    void ctrlNumbersShowTheTabs_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("tab");
        QTest::newRow("Ctrl+1") << int(Qt::Key_1) << u"Home"_s;
        QTest::newRow("Ctrl+3") << int(Qt::Key_3) << u"Music"_s;
        QTest::newRow("Ctrl+5") << int(Qt::Key_5) << u"Settings"_s;
    }

    void ctrlNumbersShowTheTabs()
    {
        QFETCH(int, number);
        QFETCH(QString, tab);
        key(Qt::Key(number), Qt::ControlModifier);
        QQuickItem *cell = find(u"tab:"_s + tab);
        QTRY_COMPARE(cell->opacity(), 1.0);
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(cell);
        QVERIFY(face && face->role() == QAccessible::PageTab && face->state().selected);
    }

    // Ctrl+F on a library tab opens the search ready for typing; Escape leaves it.
    void ctrlFSearchesAndEscapeLeaves()
    {
        key(Qt::Key_3, Qt::ControlModifier);
        key(Qt::Key_F, Qt::ControlModifier);
        QQuickItem *input = nullptr;
        QTRY_VERIFY((input = find(u"searchInput"_s)) && input->hasActiveFocus());
        QTest::keyClick(m_app.window(), 'a');
        QCOMPARE(input->property("text").toString(), u"a"_s);
        key(Qt::Key_Escape);
        QTRY_VERIFY(!find(u"searchInput"_s));
        QVERIFY(AccessibleTree::shown(find(u"tabBar"_s)));
        // Home has no search.
        key(Qt::Key_1, Qt::ControlModifier);
        key(Qt::Key_F, Qt::ControlModifier);
        QVERIFY(!find(u"searchInput"_s));
    }

    void questionMarkListsTheShortcuts()
    {
        QQuickItem *help = find(u"shortcutHelp"_s);
        QVERIFY(help && !help->isVisible());
        QTest::keyClick(m_app.window(), '?');
        QTRY_VERIFY(help->isVisible());
        QVERIFY(help->hasActiveFocus());
        QCOMPARE(AccessibleTree::role(help), QAccessible::Dialog);
        key(Qt::Key_Escape);
        QVERIFY(!help->isVisible());
    }

    // The ring follows the keyboard: shown on the control Tab reached, gone after a click.
    void theFocusRingShowsForTheKeyboardOnly()
    {
        QVERIFY(tabTo([](QQuickItem *item) { return AccessibleTree::name(item) == u"Music"_s; }));
        QQuickItem *ring = QuickInput::findNamed(focused(), u"focusRing"_s);
        QVERIFY(ring);
        QVERIFY(ring->isVisible());
        QCOMPARE(visibleRings(), 1);
        QuickInput::tap(m_app.window(), find(u"tab:Stories"_s));
        QTRY_COMPARE(find(u"tab:Stories"_s)->opacity(), 1.0);
        QCOMPARE(visibleRings(), 0);
        key(Qt::Key_Tab);
        QCOMPARE(visibleRings(), 1);
    }

private:
    [[nodiscard]] QQuickItem *find(const QString &name) const
    {
        return QuickInput::findNamed(m_app.window()->contentItem(), name);
    }

    [[nodiscard]] QQuickItem *focused() const { return m_app.window()->activeFocusItem(); }

    void key(Qt::Key which, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(m_app.window(), which, modifiers);
    }

    // The stops of one round of Tab from the focus on, each reached once, within
    // `limit` presses.
    void tabRound(QList<QQuickItem *> &items, int limit)
    {
        for (int step = 0; step < limit; ++step) {
            key(Qt::Key_Tab);
            QQuickItem *item = focused();
            QVERIFY(item);
            if (!items.isEmpty() && item == items.constFirst())
                return;
            QVERIFY2(!items.contains(item), qPrintable(u"reached twice: "_s + AccessibleTree::name(item)));
            items << item;
        }
        QFAIL("no round within the presses");
    }

    // Presses Tab until `wanted` holds for the focused item; false after a round.
    bool tabTo(const std::function<bool(QQuickItem *)> &wanted)
    {
        for (int step = 0; step < 400; ++step) {
            key(Qt::Key_Tab);
            if (focused() && wanted(focused()))
                return true;
        }
        return false;
    }

    static bool isCard(QQuickItem *item)
    {
        return AccessibleTree::role(item) == QAccessible::Button
            && AccessibleTree::name(item).count(u", "_s) >= 2;
    }

    [[nodiscard]] int visibleRings() const
    {
        int count = 0;
        std::function<void(QQuickItem *)> walk = [&](QQuickItem *item) {
            if (item->objectName() == u"focusRing"_s && AccessibleTree::shown(item))
                ++count;
            for (QQuickItem *child : item->childItems())
                walk(child);
        };
        walk(m_app.window()->contentItem());
        return count;
    }

    void openPlayer()
    {
        if (QQuickItem *play = find(u"playPauseButton"_s)) {
            QTRY_VERIFY_WITH_TIMEOUT(play->isEnabled(), 15'000);
            return;
        }
        key(Qt::Key_1, Qt::ControlModifier);
        QVERIFY(tabTo([](QQuickItem *item) { return isCard(item); }));
        key(Qt::Key_Return);
        QQuickItem *play = nullptr;
        QTRY_VERIFY((play = find(u"playPauseButton"_s)) && AccessibleTree::shown(play));
        // The controls answer once the item has loaded.
        QTRY_VERIFY_WITH_TIMEOUT(play->isEnabled(), 15'000);
    }

    void leavePlayer()
    {
        QQuickItem *back = find(u"backButton"_s);
        if (!back || !find(u"playPauseButton"_s))
            return;
        // The back button answers once the item has loaded.
        QTRY_VERIFY_WITH_TIMEOUT(back->isEnabled(), 15'000);
        key(Qt::Key_Escape);
        QTRY_VERIFY(!find(u"playPauseButton"_s));
    }

    AppWindow m_app;
};

QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
