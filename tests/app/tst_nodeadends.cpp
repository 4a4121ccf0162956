#include "platform/calendar/Clock.h"
#include "support/BackendProcess.h"
#include "support/ComposedWindow.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(VelmoPlugin)

using namespace Qt::StringLiterals;

namespace {

enum Tab { Home, Stories, Music, Meditation, Settings };

// The scene rectangle an item covers.
QRectF sceneRect(const QQuickItem *item)
{
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

} // namespace

// The composed app in its window, driven by clicks and keys as a listener would:
// nothing hidden takes a click, nothing leaves the window dimmed without a card,
// and every sheet's buttons can be reached.
class TestNoDeadEnds : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        const QString content = qEnvironmentVariable("VELMO_SAMPLE_CONTENT");
        if (content.isEmpty() || !QFile::exists(content + u"/catalogue.json"_s))
            QSKIP("VELMO_SAMPLE_CONTENT does not name a generated content folder");
        QString error;
        QVERIFY2(m_backend.start(content, &error), qPrintable(error));
    }

    void init()
    {
        m_data = std::make_unique<QTemporaryDir>();
        // The prompts' delays wait for this clock, not for real time.
        m_clock = std::make_unique<FixedClock>(QDateTime::currentDateTime());
        m_window = std::make_unique<ComposedWindow>();
        HushdeckApp::Settings settings;
        settings.dataDirectory = m_data->filePath(u"velmo"_s);
        settings.backendBaseUrl = m_backend.baseUrl();
        settings.clock = m_clock.get();
        QString error;
        QVERIFY2(m_window->open(settings, &error,
                     [](HushdeckApp &app) {
                         ComposedWindow::skipOnboarding(app.preferences());
                         app.preferences().setString(u"selectedGenderVoice"_s, u"Male"_s);
                     }),
            qPrintable(error));
        QTRY_VERIFY_WITH_TIMEOUT(m_window->app().homeViewModel().sleepStories().size() > 0, 15'000);
        QTRY_VERIFY(tabBar());
    }

    void cleanup()
    {
        m_window.reset();
        m_clock.reset();
        m_data.reset();
    }

    void aClickWhereTheHiddenTabBarWasDoesNothing()
    {
        clickTab(Stories);
        const QPoint settingsTab = sceneRect(tabCell(Settings)).center().toPoint();
        openSearch();
        QQuickItem *bar = tabBar();
        QVERIFY(!bar->isVisible());
        // A tap where the Settings tab was.
        QTest::mousePress(m_window->window(), Qt::LeftButton, {}, settingsTab);
        QTest::mouseRelease(m_window->window(), Qt::LeftButton, {}, settingsTab, 50);
        QCOMPARE(bar->property("selectedTab").toInt(), int(Stories));
        QVERIFY(search());
        QVERIFY(!bar->isVisible());
    }

    void everyWayOutOfTheSearchBringsTheTabBarBack_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("way");
        QTest::newRow("stories: Cancel") << int(Stories) << u"cancel"_s;
        QTest::newRow("stories: Escape") << int(Stories) << u"escape"_s;
        QTest::newRow("stories: typed, cleared, Escape") << int(Stories) << u"clear then escape"_s;
        QTest::newRow("stories: a result, back, Cancel") << int(Stories) << u"result then back then cancel"_s;
        QTest::newRow("music: Escape") << int(Music) << u"escape"_s;
        QTest::newRow("meditation: Cancel") << int(Meditation) << u"cancel"_s;
    }

    // The tab bar hides while a library searches; each way out brings it back,
    // visible and answering.
    void everyWayOutOfTheSearchBringsTheTabBarBack()
    {
        QFETCH(int, tab);
        QFETCH(QString, way);
        clickTab(Tab(tab));
        openSearch();
        QWindow *window = m_window->window();
        if (way.endsWith(u"escape")) {
            QQuickItem *input = m_window->find(u"searchInput"_s);
            QuickInput::tap(window, input);
            QTRY_VERIFY(input->hasActiveFocus());
            if (way.startsWith(u"clear")) {
                QTest::keyClick(window, 'z');
                QTest::keyClick(window, 'z');
                QQuickItem *clear = m_window->find(u"searchClearButton"_s);
                QTRY_COMPARE(clear->opacity(), 1.0);
                QuickInput::tap(window, clear);
                QTRY_COMPARE(input->property("text").toString(), QString());
                // Clearing is not leaving.
                QVERIFY(search() && search()->isVisible());
                QVERIFY(!tabBar()->isVisible());
                QVERIFY(input->hasActiveFocus());
            }
            QTest::keyClick(window, Qt::Key_Escape);
        } else {
            if (way.startsWith(u"result")) {
                QTRY_VERIFY(m_window->find(u"searchRowTitle"_s));
                QuickInput::tap(window, m_window->find(u"searchRowTitle"_s));
                QTRY_VERIFY(player());
                QTRY_VERIFY(player()->isVisible());
                QTRY_VERIFY(m_window->find(u"backButton"_s)->isEnabled());
                // Pushed all the way in: a stack that is still moving takes no clicks.
                QQuickItem *stack = player();
                while (stack && !stack->inherits("QQuickStackView"))
                    stack = stack->parentItem();
                QVERIFY(stack);
                QTRY_VERIFY(!stack->property("busy").toBool());
                waitForFrame();
                QuickInput::click(window, m_window->find(u"backButton"_s));
                QTRY_VERIFY(!player() || !player()->isVisible());
                // Back from the player is back in the same search.
                QTRY_VERIFY(search() && search()->isVisible());
                QVERIFY(!tabBar()->isVisible());
            }
            QuickInput::click(window, m_window->find(u"searchCancelButton"_s));
        }
        QTRY_VERIFY(!search());
        QQuickItem *bar = tabBar();
        QTRY_VERIFY(bar->isVisible());
        QVERIFY(bar->isEnabled());
        QVERIFY(QRectF(0, 0, window->width(), window->height()).contains(sceneRect(bar)));
        QCOMPARE(bar->property("selectedTab").toInt(), tab);
        // And it works: another tab answers a click.
        clickTab(tab == Music ? Stories : Music);
    }

    void aPromptDueAfterTheListenerLeftHomeLeavesNoDimming_data()
    {
        QTest::addColumn<bool>("switchTab");
        QTest::newRow("stays home: the prompt shows") << false;
        QTest::newRow("switches tab inside the delay: dropped") << true;
    }

    void aPromptDueAfterTheListenerLeftHomeLeavesNoDimming()
    {
        QFETCH(bool, switchTab);
        HushdeckApp &app = m_window->app();
        QQuickWindow *window = m_window->window();
        // The player, left after a counted listen begun on the home screen, books it.
        app.listenBookkeeper().recordListen(app.homeViewModel().sleepStories().first()->id(), true);
        m_clock->advance(ListenBookkeeper::delayMilliseconds);
        if (switchTab)
            clickTab(Stories);
        m_clock->advance(RatingController::triggerDelay);

        QQuickItem *dimming = m_window->find(u"ratingDimming"_s);
        QVERIFY(dimming);
        const auto cardShown = [this] {
            QQuickItem *card = m_window->find(u"ratingCard"_s);
            return card && card->isVisible();
        };
        if (!switchTab) {
            QTRY_VERIFY(cardShown());
            QVERIFY(dimming->isVisible());
            QVERIFY(!tabBar()->isEnabled());
            // Closing the card gives the window back.
            QuickInput::tap(window, m_window->find(u"ratingCloseButton"_s));
            QTRY_VERIFY(!cardShown());
            QVERIFY(!dimming->isVisible());
            QVERIFY(tabBar()->isEnabled());
            clickTab(Music);
            return;
        }
        // Nothing dims the tab the listener went to, and its tab bar answers.
        QVERIFY(!dimming->isVisible());
        QVERIFY(!cardShown());
        QVERIFY(tabBar()->isEnabled());
        clickTab(Home);
        QVERIFY(!dimming->isVisible());
        QVERIFY(!cardShown());
        // Not answered: a later listen may ask again.
        QVERIFY(!app.settings().showHomeRatingPopup());
        clickTab(Music);
    }

    void theNarratorSheetIsAboveTheTabBarAndSaves_data()
    {
        QTest::addColumn<int>("windowHeight");
        QTest::newRow("phone frame") << 844;
        QTest::newRow("short window") << 700;
    }

    void theNarratorSheetIsAboveTheTabBarAndSaves()
    {
        QFETCH(int, windowHeight);
        QQuickWindow *window = m_window->window();
        resizeWindow(QSize(window->width(), windowHeight));
        clickTab(Settings);
        QQuickItem *row = nullptr;
        QTRY_VERIFY((row = QuickInput::findTitled(window->contentItem(), u"Narration Voice"_s)));
        QuickInput::click(window, row);
        QQuickItem *panel = nullptr;
        QTRY_VERIFY((panel = m_window->find(u"narratorVoiceSheet"_s)));
        QQuickItem *save = nullptr;
        QTRY_VERIFY((save = QuickInput::findNamed(panel, u"saveButton"_s)));
        // Settled: the panel's bottom part is on screen and no longer moving.
        QTRY_VERIFY(sceneRect(panel).top() < window->height());
        QTRY_COMPARE(
            sceneRect(panel).top(), window->height() - panel->parentItem()->property("panelHeight").toReal());

        const QRectF saveRect = sceneRect(save);
        QVERIFY2(QRectF(0, 0, window->width(), window->height()).contains(saveRect),
            qPrintable(u"Save at %1,%2 %3x%4"_s.arg(saveRect.x())
                           .arg(saveRect.y())
                           .arg(saveRect.width())
                           .arg(saveRect.height())));
        // The stored voice is Male; choose Female and save with a click at Save's centre.
        QQuickItem *female = QuickInput::findTitled(panel, u"Female"_s);
        QVERIFY(female);
        QuickInput::tap(window, female);
        QuickInput::click(window, save);
        QTRY_COMPARE(m_window->app().settings().selectedGenderVoice(), u"Female"_s);
        QCOMPARE(tabBar()->property("selectedTab").toInt(), int(Settings));
        QTRY_VERIFY(!panel->parentItem()->isVisible());
    }

    // The streak sheet, and the share sheet over it, open over the tab bar with
    // their buttons on screen at every window height, and the streak sheet's
    // close button closes it.
    void theStreakAndShareSheetsAreWhollyOnScreen_data()
    {
        QTest::addColumn<QSize>("windowSize");
        QTest::newRow("phone frame") << QSize(390, 844);
        QTest::newRow("short window") << QSize(390, 700);
        QTest::newRow("smallest window") << QSize(360, 640);
    }

    void theStreakAndShareSheetsAreWhollyOnScreen()
    {
        QFETCH(QSize, windowSize);
        resizeWindow(windowSize);
        QQuickWindow *window = m_window->window();
        const QRectF screen(0, 0, window->width(), window->height());
        m_window->app().streakTracker().recordListeningDay(true);
        QQuickItem *card = nullptr;
        QTRY_VERIFY((card = m_window->find(u"streakCard"_s)) && card->isVisible());
        // Scrolled into view as a listener would, then tapped.
        QQuickItem *feed = m_window->find(u"feed"_s);
        QVERIFY(feed);
        waitForFrame();
        const qreal cardTop = card->mapToItem(feed, QPointF(0, 0)).y() + feed->property("contentY").toReal();
        const qreal bottom = feed->property("contentHeight").toReal() - feed->height();
        QVERIFY(feed->setProperty("contentY", qBound(0.0, cardTop - 50, qMax(0.0, bottom))));
        waitForFrame();
        QVERIFY(screen.contains(sceneRect(card).center()));
        QuickInput::tap(window, card);

        QQuickItem *panel = nullptr;
        QTRY_VERIFY((panel = m_window->find(u"sheetPanel"_s)) && panel->parentItem()->isVisible());
        QTRY_COMPARE(
            sceneRect(panel).top(), window->height() - panel->parentItem()->property("panelHeight").toReal());
        for (const QString &name : { u"shareButton"_s, u"closeButton"_s }) {
            QQuickItem *button = QuickInput::findNamed(panel, name);
            QVERIFY2(button && button->isVisible() && screen.contains(sceneRect(button)), qPrintable(name));
        }

        // Share opens the share sheet above it, every control on screen and working.
        QTRY_VERIFY(QuickInput::findNamed(panel, u"shareLabel"_s)->isVisible());
        QuickInput::tap(window, QuickInput::findNamed(panel, u"shareButton"_s));
        QTRY_VERIFY(m_window->app().shareSheet().isPresented());
        // The tab under the button stays as it was.
        QCOMPARE(tabBar()->property("selectedTab").toInt(), int(Home));
        QQuickItem *copy = nullptr;
        QTRY_VERIFY(
            (copy = QuickInput::findNamed(window->contentItem(), u"copyButton"_s)) && copy->isVisible());
        waitForFrame();
        for (const QString &name : { u"shareCloseButton"_s, u"saveButton"_s, u"copyButton"_s }) {
            QQuickItem *control = QuickInput::findNamed(window->contentItem(), name);
            QVERIFY2(
                control && control->isVisible() && screen.contains(sceneRect(control)), qPrintable(name));
        }
        QuickInput::click(window, copy);
        QQuickItem *status = QuickInput::findNamed(window->contentItem(), u"shareStatus"_s);
        QTRY_COMPARE(status->property("text").toString(), u"Copied to the clipboard"_s);
        QTRY_VERIFY(screen.contains(sceneRect(status)));
        QuickInput::tap(window, QuickInput::findNamed(window->contentItem(), u"shareCloseButton"_s));
        QTRY_VERIFY(!copy->isVisible());
        QVERIFY(panel->parentItem()->isVisible());

        // The sheet's close button closes the sheet, not a tab.
        QuickInput::tap(window, QuickInput::findNamed(panel, u"closeButton"_s));
        QTRY_VERIFY(!m_window->find(u"sheetPanel"_s)->parentItem()->isVisible());
        QCOMPARE(tabBar()->property("selectedTab").toInt(), int(Home));
    }

    void chipTitlesAreWholeBesideTheirPicture_data()
    {
        QTest::addColumn<int>("tab");
        QTest::newRow("stories") << int(Stories);
        QTest::newRow("music") << int(Music);
        QTest::newRow("meditation") << int(Meditation);
    }

    void chipTitlesAreWholeBesideTheirPicture()
    {
        QFETCH(int, tab);
        clickTab(Tab(tab));
        QQuickItem *chips = nullptr;
        QTRY_VERIFY((chips = m_window->find(u"categoryChips"_s)));
        QTRY_VERIFY(chips->property("count").toInt() > 0);
        const int count = chips->property("count").toInt();
        // Every chip made, those scrolled out of view too; their geometry is the same.
        QVERIFY(chips->setProperty("cacheBuffer", 100'000));
        const auto chipAt = [chips](int index) {
            QQuickItem *chip = nullptr;
            const bool called = QMetaObject::invokeMethod(
                chips, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, chip), Q_ARG(int, index));
            return called ? chip : nullptr;
        };
        QTRY_VERIFY(chipAt(count - 1));
        for (int index = 0; index < count; ++index) {
            QQuickItem *chip = chipAt(index);
            QVERIFY(chip);
            QQuickItem *title = QuickInput::findNamed(chip, u"chipTitle"_s);
            QQuickItem *artwork = QuickInput::findNamed(chip, u"chipArtwork"_s);
            QVERIFY(title && artwork);
            const QString text = title->property("text").toString();
            QVERIFY2(!title->property("truncated").toBool(), qPrintable(text + u" is elided"_s));
            const qreal textRight = sceneRect(title).left() + title->property("contentWidth").toReal();
            QVERIFY2(textRight <= sceneRect(artwork).left(),
                qPrintable(u"%1 ends at %2, its picture starts at %3"_s.arg(text).arg(textRight).arg(
                    sceneRect(artwork).left())));
        }
    }

private:
    QQuickItem *tabBar() const { return m_window->find(u"tabBar"_s); }
    QQuickItem *search() const { return m_window->find(u"searchView"_s); }
    QQuickItem *player() const { return m_window->find(u"lowerContent"_s); }

    // The tab's button: the bar's row holds one cell per tab, left to right.
    QQuickItem *tabCell(Tab tab) const
    {
        QQuickItem *bar = tabBar();
        if (!bar)
            return nullptr;
        QList<QQuickItem *> cells;
        for (QQuickItem *child : bar->childItems()) {
            const QList<QQuickItem *> grand = child->childItems();
            if (grand.size() >= 5 && !child->clip()) {
                for (QQuickItem *cell : grand) {
                    if (cell->width() > 0 && cell->height() > 0)
                        cells.append(cell);
                }
            }
        }
        if (cells.size() != 5)
            return nullptr;
        std::sort(cells.begin(), cells.end(), [](QQuickItem *a, QQuickItem *b) { return a->x() < b->x(); });
        return cells[tab];
    }

    // A frame drawn since now: positioners and anchors have laid out what changed,
    // so an item's geometry is where the listener sees it.
    void waitForFrame()
    {
        QSignalSpy swapped(m_window->window(), &QQuickWindow::frameSwapped);
        m_window->window()->update();
        QVERIFY(swapped.wait());
    }

    // Resized as a window manager would, and laid out down to the tab bar.
    void resizeWindow(QSize size)
    {
        QQuickWindow *window = m_window->window();
        window->resize(size);
        QTRY_COMPARE(window->size(), size);
        QTRY_COMPARE(sceneRect(tabBar()).bottom(), qreal(size.height()));
    }

    void clickTab(Tab tab)
    {
        waitForFrame();
        QQuickItem *cell = tabCell(tab);
        QVERIFY(cell);
        QuickInput::tap(m_window->window(), cell);
        QTRY_COMPARE(tabBar()->property("selectedTab").toInt(), int(tab));
        // The tap went to the tab only, never to a card under the bar as well.
        QVERIFY(!player());
    }

    void openSearch()
    {
        QQuickItem *button = nullptr;
        QTRY_VERIFY((button = m_window->find(u"librarySearchButton"_s)) && button->isVisible());
        QuickInput::click(m_window->window(), button);
        QTRY_VERIFY(search());
    }

    BackendProcess m_backend;
    std::unique_ptr<QTemporaryDir> m_data;
    std::unique_ptr<FixedClock> m_clock;
    std::unique_ptr<ComposedWindow> m_window;
};

QTEST_MAIN(TestNoDeadEnds)
#include "tst_nodeadends.moc"
