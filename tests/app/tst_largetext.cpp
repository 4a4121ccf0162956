#include "platform/calendar/Calendar.h"
#include "streaks/Streak.h"
#include "support/AccountFlowWalk.h"
#include "support/AppWindow.h"
#include "support/QuickInput.h"
#include "support/TextLayout.h"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(VelmoPlugin)

using namespace Qt::StringLiterals;

// The screens a listener reaches, with the desktop's text at one and a half and
// twice its usual size, on a phone and on a desktop window: every text stays
// readable, clear of its neighbours, inside its card or row and on the screen.
class TestLargeText : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        const QString content = qEnvironmentVariable("VELMO_SAMPLE_CONTENT");
        if (content.isEmpty() || !QFile::exists(content + u"/catalogue.json"_s))
            QSKIP("VELMO_SAMPLE_CONTENT does not name a generated content folder");
        m_usualFont = QGuiApplication::font();
        QString error;
        // A returning listener: Home shows the stories-played banner and a running streak.
        const auto returning = [](Preferences &preferences) {
            ComposedWindow::skipOnboarding(preferences);
            preferences.setInteger(u"totalPlayCount"_s, 12);
        };
        QVERIFY2(m_app.start(content, returning, &error), qPrintable(error));
        QTRY_VERIFY_WITH_TIMEOUT(m_app.app().homeViewModel().sleepStories().size() > 0, 15'000);
        recordStreakDays(12);
        QTRY_VERIFY(AccessibleTree::shown(find(u"streakCard"_s)));
    }

    void cleanupTestCase() { QGuiApplication::setFont(m_usualFont); }

    void everyScreenKeepsItsTextsApart_data() { textSizes(); }

    void everyScreenKeepsItsTextsApart()
    {
        takeTextSize();
        QStringList faults;
        openTab(u"Home"_s);
        // The whole feed, a screenful at a time.
        QQuickItem *feed = find(u"feed"_s);
        QVERIFY(feed);
        const qreal end = feed->property("contentHeight").toReal() - feed->height();
        for (qreal y = 0;; y = std::min(end, y + feed->height() / 2)) {
            feed->setProperty("contentY", std::max(0.0, y));
            check(u"Home"_s, faults);
            if (y >= end)
                break;
        }
        feed->setProperty("contentY", 0);
        for (const QString &tab : { u"Stories"_s, u"Music"_s, u"Meditation"_s, u"Settings"_s }) {
            openTab(tab);
            check(tab, faults);
        }

        QVERIFY2(faults.isEmpty(), qPrintable(u"\n  "_s + faults.join(u"\n  "_s)));
    }

    // Opened by a tap on Home's streak card: the count and the goal keep clear of the
    // weekdays and the share button, the sheet growing with them.
    void theStreakSheetKeepsItsTextsApart_data() { textSizes(); }
    void theStreakSheetKeepsItsTextsApart()
    {
        takeTextSize();
        openTab(u"Home"_s);
        QQuickItem *feed = find(u"feed"_s);
        QVERIFY(feed);
        // The card ends the feed; the feed is laid out anew after the resize.
        QQuickItem *card = find(u"streakCard"_s);
        QVERIFY(card);
        const auto cardInView = [&] {
            feed->setProperty(
                "contentY", std::max(0.0, feed->property("contentHeight").toReal() - feed->height()));
            return QuickInput::waitForFrame(m_app.window())
                && TextLayout::sceneRect(feed).contains(TextLayout::sceneRect(card));
        };
        QTRY_VERIFY(cardInView());
        QuickInput::tap(m_app.window(), card);
        QQuickItem *panel = nullptr;
        QTRY_VERIFY((panel = find(u"sheetPanel"_s)) && AccessibleTree::shown(panel));
        QQuickItem *sheet = panel->parentItem();
        QVERIFY(sheet && sheet->property("panelHeight").isValid());
        // Slid up all the way.
        QTRY_VERIFY(std::abs(panel->mapToScene(QPointF()).y()
                        - (m_app.window()->height() - sheet->property("panelHeight").toReal()))
            < 0.5);
        QStringList faults;
        check(u"the streak sheet"_s, faults);
        QMetaObject::invokeMethod(sheet, "close");
        QTRY_VERIFY(!sheet->isVisible());
        feed->setProperty("contentY", 0);
        QVERIFY2(faults.isEmpty(), qPrintable(u"\n  "_s + faults.join(u"\n  "_s)));
    }

    // Opened from a library tab's search button: the field grows with its placeholder
    // and its query, which are read whole, and the results keep their lines apart.
    void theSearchKeepsItsTextsApart_data() { textSizes(); }
    void theSearchKeepsItsTextsApart()
    {
        takeTextSize();
        openTab(u"Meditation"_s);
        QQuickItem *button = nullptr;
        QTRY_VERIFY((button = findShown(u"librarySearchButton"_s)));
        QVERIFY(QuickInput::waitForFrame(m_app.window()));
        QuickInput::click(m_app.window(), button);
        QQuickItem *placeholder = nullptr;
        QTRY_VERIFY((placeholder = findShown(u"searchPlaceholder"_s)));
        QStringList faults;
        check(u"the search"_s, faults);
        if (placeholder->property("truncated").toBool())
            faults << u"the search: the placeholder is cut short"_s;
        QQuickItem *input = findShown(u"searchInput"_s);
        QVERIFY(input);
        QuickInput::click(m_app.window(), input);
        QTRY_VERIFY(input->hasActiveFocus());
        type(u"e"_s);
        QTRY_VERIFY(findShown(u"searchResults"_s));
        check(u"the search's results"_s, faults);
        type(u"zzz"_s);
        QTRY_VERIFY(findShown(u"searchEmptyText"_s));
        check(u"the search without results"_s, faults);
        QuickInput::click(m_app.window(), findShown(u"searchCancelButton"_s));
        QTRY_VERIFY(!findShown(u"searchInput"_s));
        QVERIFY2(faults.isEmpty(), qPrintable(u"\n  "_s + faults.join(u"\n  "_s)));
    }

    // Opened from Settings: the heading, the field labels, the fields and the voice
    // buttons grow and wrap, from the top of the form to its end, and so does the
    // question before the account is deleted.
    void theAccountScreenKeepsItsTextsApart_data() { textSizes(); }
    void theAccountScreenKeepsItsTextsApart()
    {
        takeTextSize();
        openTab(u"Settings"_s);
        QVERIFY(QuickInput::waitForFrame(m_app.window()));
        QQuickItem *row = QuickInput::findTitled(m_app.window()->contentItem(), u"My Account"_s);
        QVERIFY(row);
        scrollIntoView(row);
        QuickInput::tap(m_app.window(), row);
        QQuickItem *deleteButton = nullptr;
        QTRY_VERIFY((deleteButton = findShown(u"deleteAccountButton"_s)));
        QQuickItem *screen = deleteButton;
        while (screen && !screen->property("isShowDeleteAlert").isValid())
            screen = screen->parentItem();
        QVERIFY(screen);
        // Pushed in all the way.
        QObject *stack = find(u"mainView"_s)->property("navigationStack").value<QObject *>();
        QTRY_VERIFY(!stack->property("busy").toBool());
        QStringList faults;
        // The screen asks once for notifications, over it, holding the keys until answered.
        QVERIFY(QuickInput::waitForFrame(m_app.window()));
        if (QQuickItem *question = QuickInput::findTitled(
                m_app.window()->contentItem(), u"“Velmo” Would Like to Send You Notifications"_s)) {
            check(u"the notifications question"_s, faults);
            QTest::keyClick(m_app.window(), Qt::Key_Escape);
            QTRY_VERIFY(!question->isVisible());
        }
        QQuickItem *form = deleteButton;
        while (form && !AccessibleTree::inherits(form, "QQuickFlickable"))
            form = form->parentItem();
        QVERIFY(form);
        const qreal end = std::max(0.0, form->property("contentHeight").toReal() - form->height());
        for (qreal y = 0;; y = std::min(end, y + form->height() / 2)) {
            form->setProperty("contentY", y);
            check(u"My Account"_s, faults);
            checkVoiceNames(u"My Account"_s, faults);
            if (y >= end)
                break;
        }
        QuickInput::tap(m_app.window(), deleteButton);
        checkQuestion(u"the delete question"_s, faults);
        QVERIFY(!QTest::currentTestFailed());
        QuickInput::tap(m_app.window(), findShown(u"backButton"_s));
        QTRY_VERIFY(!findShown(u"deleteAccountButton"_s));
        // The same question's shape asks before the downloads go.
        QQuickItem *storage = findShown(u"storageRow"_s);
        QVERIFY(storage);
        scrollIntoView(storage);
        QuickInput::tap(m_app.window(), storage);
        checkQuestion(u"the clear-downloads question"_s, faults);
        QVERIFY(!QTest::currentTestFailed());
        QVERIFY2(faults.isEmpty(), qPrintable(u"\n  "_s + faults.join(u"\n  "_s)));
    }

    // Opened from Settings: the sheet grows with its title, which wraps clear of the
    // close button, and with the voice buttons, whose names keep clear of their marks.
    void theVoiceSheetKeepsItsTextsApart_data() { textSizes(); }
    void theVoiceSheetKeepsItsTextsApart()
    {
        takeTextSize();
        openTab(u"Settings"_s);
        QVERIFY(QuickInput::waitForFrame(m_app.window()));
        QQuickItem *row = QuickInput::findTitled(m_app.window()->contentItem(), u"Narration Voice"_s);
        QVERIFY(row);
        scrollIntoView(row);
        QuickInput::tap(m_app.window(), row);
        QStringList faults;
        checkSheet(u"narratorVoiceSheet"_s, u"the voice sheet"_s, faults,
            [&] { checkVoiceNames(u"the voice sheet"_s, faults); });
        QVERIFY(!QTest::currentTestFailed());
        QVERIFY2(faults.isEmpty(), qPrintable(u"\n  "_s + faults.join(u"\n  "_s)));
    }

    // The settings rows that end in a switch or a value keep their titles clear of it.
    void theSettingsTitlesKeepClearOfTheirSwitches_data() { textSizes(); }
    void theSettingsTitlesKeepClearOfTheirSwitches()
    {
        takeTextSize();
        openTab(u"Settings"_s);
        QVERIFY(QuickInput::waitForFrame(m_app.window()));
        QStringList faults;
        for (const QString &end :
            { u"reduceMotionToggle"_s, u"shareUsageStatisticsToggle"_s, u"storageUsedText"_s }) {
            QQuickItem *trailing = findShown(end);
            QVERIFY2(trailing, qPrintable(end));
            QQuickItem *title = QuickInput::findNamed(trailing->parentItem(), u"settingTitle"_s);
            QVERIFY(title);
            const QRectF ink = TextLayout::inkRect(title);
            if (ink.intersects(TextLayout::sceneRect(trailing)))
                faults << TextLayout::describe(title, ink) + u" runs into its "_s + end;
        }
        QVERIFY2(faults.isEmpty(), qPrintable(u"\n  "_s + faults.join(u"\n  "_s)));
    }

    // Opened with ?, over Home: the list of shortcuts wraps inside its card, which
    // scrolls when it is longer than the window.
    void theShortcutListKeepsItsTextsApart_data() { textSizes(); }
    void theShortcutListKeepsItsTextsApart()
    {
        takeTextSize();
        openTab(u"Home"_s);
        QVERIFY(QuickInput::waitForFrame(m_app.window()));
        QTest::keyClick(m_app.window(), Qt::Key_F1);
        QQuickItem *help = nullptr;
        QTRY_VERIFY((help = findShown(u"shortcutHelp"_s)));
        QStringList faults;
        check(u"the shortcut list"_s, faults);
        QTest::keyClick(m_app.window(), Qt::Key_Escape);
        QTRY_VERIFY(!help->isVisible());
        QVERIFY2(faults.isEmpty(), qPrintable(u"\n  "_s + faults.join(u"\n  "_s)));
    }

    // Opened once, the player stays while the text and the window change size.
    void thePlayerKeepsItsTextsApart_data() { textSizes(); }
    void thePlayerKeepsItsTextsApart()
    {
        QQuickItem *play = find(u"playPauseButton"_s);
        if (!play) {
            takeTextSize();
            openTab(u"Home"_s);
            QVERIFY(QuickInput::waitForFrame(m_app.window()));
            QQuickItem *card = cardInView();
            QVERIFY(card);
            QuickInput::tap(m_app.window(), card);
            QTRY_VERIFY((play = find(u"playPauseButton"_s)) && AccessibleTree::shown(play));
            // Over the tabs once it has slid in.
            QTRY_VERIFY(!AccessibleTree::shown(find(u"tabBar"_s)));
            // Laid out for good once the item has loaded.
            QTRY_VERIFY_WITH_TIMEOUT(play->isEnabled(), 15'000);
        }
        takeTextSize();
        QStringList faults;
        check(u"the player"_s, faults);
        QVERIFY2(faults.isEmpty(), qPrintable(u"\n  "_s + faults.join(u"\n  "_s)));
    }

    // Over the player left open above: the sleep timer's choices keep their
    // labels inside their buttons.
    void theSleepTimerSheetKeepsItsTextsApart_data() { textSizes(); }
    void theSleepTimerSheetKeepsItsTextsApart()
    {
        takeTextSize();
        QQuickItem *button = nullptr;
        QTRY_VERIFY((button = findShown(u"sleepTimerButton"_s)) && button->isEnabled());
        QuickInput::tap(m_app.window(), button);
        QStringList faults;
        checkSheet(u"sleepTimerPanel"_s, u"the sleep timer"_s, faults);
        QVERIFY(!QTest::currentTestFailed());
        QVERIFY2(faults.isEmpty(), qPrintable(u"\n  "_s + faults.join(u"\n  "_s)));
    }

    // A first run: each introduction page, its texts faded in, on a phone, the
    // smallest window and a desktop; the page's texts also stay above the page dots.
    void theIntroductionKeepsItsTextsApart_data()
    {
        QTest::addColumn<qreal>("points");
        QTest::addColumn<QSize>("size");
        for (const qreal points : { 11.0, 16.5, 22.0 }) {
            for (const QSize size : { QSize(375, 812), QSize(360, 640), QSize(1280, 800) })
                QTest::addRow("%gpt at %dx%d", points, size.width(), size.height()) << points << size;
        }
    }

    void theIntroductionKeepsItsTextsApart()
    {
        if (!m_firstRun.window()) {
            QString error;
            QVERIFY2(m_firstRun.startFirstRun(qEnvironmentVariable("VELMO_SAMPLE_CONTENT"),
                         AppWindow::FirstRunFrom::Introduction, &error),
                qPrintable(error));
        }
        takeTextSize(m_firstRun.window());
        QQuickItem *pager = nullptr;
        QTRY_VERIFY((pager = QuickInput::findNamed(m_firstRun.window()->contentItem(), u"pager"_s)));
        QQuickItem *strip = QuickInput::findNamed(pager, u"pageStrip"_s);
        QVERIFY(strip);
        QList<QQuickItem *> pages = strip->childItems();
        pages.removeIf(
            [](const QQuickItem *item) { return AccessibleTree::inherits(item, "QQuickRepeater"); });
        QCOMPARE(pages.size(), 4);
        QStringList faults;
        for (int page = 0; page < 4; ++page) {
            pager->setProperty("selectedIndex", page);
            QTRY_VERIFY(
                std::abs(pages.at(page)->mapToScene(QPointF()).x() - pager->mapToScene(QPointF()).x()) < 0.5);
            QTRY_VERIFY(fadedIn(pages.at(page)));
            const QString screen = u"introduction page %1"_s.arg(page + 1);
            check(m_firstRun.window(), screen, faults);
            const qreal dotsTop = TextLayout::sceneRect(QuickInput::findNamed(pager, u"pageDots"_s)).top();
            QList<TextLayout::Shown> texts;
            TextLayout::collect(pages.at(page), texts);
            for (const TextLayout::Shown &shown : texts) {
                if (shown.visible.bottom() > dotsTop + 1.5)
                    faults << screen + u": "_s + TextLayout::describe(shown.text, shown.visible)
                            + u" runs under the page dots at %1"_s.arg(dotsTop);
            }
        }
        pager->setProperty("selectedIndex", 0);
        QVERIFY2(faults.isEmpty(), qPrintable(u"\n  "_s + faults.join(u"\n  "_s)));
    }

    // A first run past the introduction, each step of the account flow answered as
    // a listener would; what a step scrolls is read at its top and at its end.
    void theAccountFlowKeepsItsTextsApart_data() { theIntroductionKeepsItsTextsApart_data(); }

    void theAccountFlowKeepsItsTextsApart()
    {
        AppWindow firstRun;
        QString error;
        QVERIFY2(firstRun.startFirstRun(qEnvironmentVariable("VELMO_SAMPLE_CONTENT"),
                     AppWindow::FirstRunFrom::AccountFlow, &error),
            qPrintable(error));
        takeTextSize(firstRun.window());
        QStringList faults;
        QStringList steps;
        AccountFlowWalk::walk(firstRun.window(), [&](const QString &step, QQuickItem *screen) {
            steps << step;
            checkStep(firstRun.window(), screen, step, faults);
            for (QQuickItem *scroller : scrolling(screen)) {
                scroller->setProperty(
                    "contentY", scroller->property("contentHeight").toReal() - scroller->height());
                checkStep(firstRun.window(), screen, step + u" scrolled to its end"_s, faults);
                scroller->setProperty("contentY", 0);
            }
        });
        QVERIFY2(faults.isEmpty(), qPrintable(u"\n  "_s + faults.join(u"\n  "_s)));
        QCOMPARE(steps.size(), 12);
    }

    // The rule itself, on small screens: it finds the faults large text makes.
    void theRuleFindsRunningTexts_data()
    {
        QTest::addColumn<QByteArray>("screen");
        QTest::addColumn<QString>("fault");
        const QByteArray card = "Rectangle { width: 100; height: 40; Accessible.role: Accessible.Button;"
                                " Accessible.name: 'Card'; ";
        QTest::newRow("lines apart") << card + "Column { Text { text: 'One' } Text { text: 'Two' } } }"
                                     << QString();
        QTest::newRow("a line over the next")
            << card + "Text { text: 'One' } Text { y: 4; text: 'Two' } }" << u"runs into"_s;
        QTest::newRow("a title taller than its fixed box")
            << card + "Column { Text { height: 6; text: 'One' } Text { text: 'Two' } } }" << u"runs into"_s;
        QTest::newRow("an elided title") << card
                + "Text { width: 100; elide: Text.ElideRight; text: 'A long, long,"
                  " long title' } }" << QString();
        QTest::newRow("a title wider than its card")
            << card + "Text { text: 'A long, long, long title' } }" << u"leaves its Card"_s;
        QTest::newRow("a word wider than its wrapped line")
            << "Text { x: 340; width: 40; wrapMode: Text.WordWrap; text: 'Personalizing' }"_ba
            << u"leaves the screen"_s;
        QTest::newRow("a heading off the screen")
            << "Text { x: 350; text: 'A long heading' }"_ba << u"leaves the screen"_s;
        QTest::newRow("scrolled out of view")
            << "Flickable { width: 200; height: 100; clip: true; contentY: 200; contentHeight: 400;"
               " Text { text: 'One' } Text { y: 4; text: 'Two' } }"_ba
            << QString();
        QTest::newRow("a title cut off by its box")
            << card + "Item { width: 100; height: 10; clip: true; Text { text: 'One' } } }"
            << u"is cut off"_s;
        QTest::newRow("a heading cut off at the screen's edge")
            << "Item { width: 400; height: 200; clip: true; Text { x: 350; text: 'A long heading' } }"_ba
            << u"is cut off"_s;
        QTest::newRow("an input's text taller than the input")
            << card + "TextInput { width: 100; height: 6; clip: true; text: 'One' } }" << u"is cut off"_s;
        QTest::newRow("an input scrolled along its text")
            << card + "TextInput { width: 30; clip: true; text: 'A long, long, long query' } }" << QString();
        QTest::newRow("scrolled partly out of view")
            << "Flickable { width: 200; height: 100; clip: true; contentY: 8; contentHeight: 400;"
               " Text { text: 'One' } }"_ba
            << QString();
        QTest::newRow("hidden") << card + "Text { text: 'One' } Text { visible: false; text: 'Two' } }"
                                << QString();
    }

    void theRuleFindsRunningTexts()
    {
        QFETCH(QByteArray, screen);
        QFETCH(QString, fault);
        QGuiApplication::setFont(m_usualFont);
        QQmlEngine engine;
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nItem { width: 400; height: 200\n" + screen + "\n}", QUrl());
        std::unique_ptr<QObject> object(component.create());
        QVERIFY2(object, qPrintable(component.errorString()));
        const QStringList found = TextLayout::faults(qobject_cast<QQuickItem *>(object.get()));
        if (fault.isEmpty())
            QVERIFY2(found.isEmpty(), qPrintable(found.join(u'\n')));
        else
            QVERIFY2(found.size() == 1 && found.constFirst().contains(fault), qPrintable(found.join(u'\n')));
    }

private:
    void recordStreakDays(int days)
    {
        CoreDataManager &streaks = m_app.app().streakManager();
        const Calendar &calendar = m_app.app().streakTracker().calendar();
        const QDateTime today = calendar.startOfDay(QDateTime::currentDateTime());
        for (int back = days - 1; back >= 0; --back) {
            auto *day = streaks.insertNew<Streak>();
            day->setDate(calendar.addingDays(today, -back));
            day->setIsCompleted(true);
        }
        streaks.saveContext();
        streaks.fetchEntities();
    }

    static void textSizes()
    {
        QTest::addColumn<qreal>("points");
        QTest::addColumn<QSize>("size");
        for (const qreal points : { 11.0, 16.5, 22.0 }) {
            for (const QSize size : { QSize(375, 812), QSize(1280, 800) })
                QTest::addRow("%gpt at %dx%d", points, size.width(), size.height()) << points << size;
        }
    }

    // As the desktop sets it: the application's font follows the desktop's.
    void takeTextSize(QQuickWindow *window = nullptr)
    {
        QFETCH(qreal, points);
        QFETCH(QSize, size);
        if (!window)
            window = m_app.window();
        QFont desktop = m_usualFont;
        desktop.setPointSizeF(points);
        QGuiApplication::setFont(desktop);
        window->resize(size);
        QTRY_COMPARE(window->contentItem()->size(), QSizeF(size));
    }

    // Every text of the page has come in all the way.
    static bool fadedIn(QQuickItem *page)
    {
        bool whole = true;
        const std::function<void(QQuickItem *, qreal)> visit = [&](QQuickItem *item, qreal opacity) {
            opacity *= item->opacity();
            if (AccessibleTree::inherits(item, "QQuickText") && item->isVisible()
                && !item->property("text").toString().isEmpty() && opacity < 0.99)
                whole = false;
            for (QQuickItem *child : item->childItems())
                visit(child, opacity);
        };
        visit(page, 1);
        return whole;
    }

    // The rule, and no other text of the step runs under its Continue button.
    void checkStep(QQuickWindow *window, QQuickItem *screen, const QString &step, QStringList &faults)
    {
        check(window, step, faults);
        QQuickItem *button = QuickInput::findNamed(screen, u"continueButton"_s);
        if (!button || !AccessibleTree::shown(button))
            return;
        const QRectF buttonRect = TextLayout::sceneRect(button);
        QList<TextLayout::Shown> texts;
        TextLayout::collect(screen, texts);
        for (const TextLayout::Shown &shown : texts) {
            const QRectF under = shown.visible.intersected(buttonRect);
            if (shown.owner != button && under.width() > 1.5 && under.height() > 1.5)
                faults << step + u": "_s + TextLayout::describe(shown.text, shown.visible)
                        + u" runs under the Continue button"_s;
        }
    }

    // The shown vertical scrollers under `item` with more than they show.
    static QList<QQuickItem *> scrolling(QQuickItem *item)
    {
        QList<QQuickItem *> found;
        if (!AccessibleTree::shown(item))
            return found;
        if (AccessibleTree::inherits(item, "QQuickFlickable")
            && item->property("contentHeight").toReal() > item->height() + 0.5)
            found << item;
        for (QQuickItem *child : item->childItems())
            found << scrolling(child);
        return found;
    }

    [[nodiscard]] QQuickItem *find(const QString &name) const
    {
        return QuickInput::findNamed(m_app.window()->contentItem(), name);
    }

    void type(const QString &text)
    {
        for (const QChar letter : text)
            QTest::keyClick(m_app.window(), letter.toLatin1());
    }

    // Each voice button's name keeps clear of the voice mark beside it.
    void checkVoiceNames(const QString &screen, QStringList &faults)
    {
        QList<TextLayout::Shown> texts;
        TextLayout::collect(m_app.window()->contentItem(), texts);
        for (const TextLayout::Shown &shown : texts) {
            if (shown.text->objectName() != u"voiceName"_s)
                continue;
            const QQuickItem *mark = QuickInput::findNamed(shown.text->parentItem(), u"voiceMark"_s);
            QVERIFY(mark);
            if (shown.ink.intersects(TextLayout::sceneRect(mark)))
                faults << screen + u": "_s + TextLayout::describe(shown.text, shown.ink)
                        + u" runs into its voice mark"_s;
        }
    }

    // Scrolls the view around the item until the item is in the upper part of it.
    void scrollIntoView(QQuickItem *item)
    {
        QQuickItem *view = item->parentItem();
        while (view && !AccessibleTree::inherits(view, "QQuickFlickable"))
            view = view->parentItem();
        QVERIFY(view);
        auto *content = view->property("contentItem").value<QQuickItem *>();
        const qreal top = item->mapToItem(content, QPointF()).y();
        const qreal end = std::max(0.0, view->property("contentHeight").toReal() - view->height());
        view->setProperty("contentY", std::clamp(top - view->height() / 4, 0.0, end));
        QVERIFY(QuickInput::waitForFrame(m_app.window()));
    }

    // Checks the question shown (its buttons on the screen), then answers Cancel.
    void checkQuestion(const QString &screen, QStringList &faults)
    {
        QQuickItem *cancel = nullptr;
        QTRY_VERIFY((cancel = findShown(u"cancelButton"_s)));
        check(screen, faults);
        QuickInput::tap(m_app.window(), cancel);
        QTRY_VERIFY(!findShown(u"cancelButton"_s));
    }

    // Checks the bottom sheet of that panel name once it has slid up all the way
    // (every control of it on the screen), then closes it; `inside` checks more of it.
    void checkSheet(const QString &panelName, const QString &screen, QStringList &faults,
        const std::function<void()> &inside = {})
    {
        QQuickItem *panel = nullptr;
        QTRY_VERIFY((panel = find(panelName)) && AccessibleTree::shown(panel));
        QQuickItem *sheet = panel->parentItem();
        QVERIFY(sheet && sheet->property("panelHeight").isValid());
        QTRY_VERIFY(std::abs(panel->mapToScene(QPointF()).y()
                        - (m_app.window()->height() - sheet->property("panelHeight").toReal()))
            < 0.5);
        check(screen, faults);
        QList<TextLayout::Shown> texts;
        TextLayout::collect(panel, texts);
        for (const TextLayout::Shown &shown : texts) {
            if (!TextLayout::sceneRect(panel).contains(shown.ink))
                faults << screen + u": "_s + TextLayout::describe(shown.text, shown.ink)
                        + u" leaves the sheet"_s;
        }
        if (inside)
            inside();
        QMetaObject::invokeMethod(sheet, "close");
        QTRY_VERIFY(!sheet->isVisible());
    }

    // The first item of that name a listener sees (every library tab has its own).
    [[nodiscard]] QQuickItem *findShown(const QString &name) const
    {
        const std::function<QQuickItem *(QQuickItem *)> visit = [&](QQuickItem *item) -> QQuickItem * {
            if (!item->isVisible())
                return nullptr;
            if (item->objectName() == name && AccessibleTree::shown(item))
                return item;
            for (QQuickItem *child : item->childItems()) {
                if (QQuickItem *found = visit(child))
                    return found;
            }
            return nullptr;
        };
        return visit(m_app.window()->contentItem());
    }

    // A card's title in the upper half of the window, clear of the tab bar.
    [[nodiscard]] QQuickItem *cardInView() const
    {
        QList<TextLayout::Shown> texts;
        TextLayout::collect(m_app.window()->contentItem(), texts);
        const QRectF upperHalf(0, 0, m_app.window()->width(), m_app.window()->height() / 2.0);
        for (const TextLayout::Shown &shown : texts) {
            if (shown.text->objectName() == u"titleText"_s && upperHalf.contains(shown.visible))
                return shown.text;
        }
        return nullptr;
    }

    void check(const QString &screen, QStringList &faults) { check(m_app.window(), screen, faults); }

    void check(QQuickWindow *window, const QString &screen, QStringList &faults)
    {
        QVERIFY(QuickInput::waitForFrame(window));
        for (const QString &fault : TextLayout::faults(window->contentItem())) {
            const QString line = screen + u": "_s + fault;
            if (!faults.contains(line))
                faults << line;
        }
    }

    // The bar's own choice of a tab, as tst_anysize opens one.
    void openTab(const QString &title)
    {
        QQuickItem *tab = find(u"tab:"_s + title);
        QVERIFY(tab);
        QVERIFY(QMetaObject::invokeMethod(
            find(u"tabBar"_s), "tabAction", Q_ARG(int, tab->property("index").toInt())));
        QTRY_VERIFY(tab->opacity() == 1);
    }

    QFont m_usualFont;
    AppWindow m_app;
    AppWindow m_firstRun;
};

QTEST_MAIN(TestLargeText)
#include "tst_largetext.moc"
