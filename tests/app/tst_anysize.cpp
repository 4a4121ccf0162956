#include "support/AccountFlowWalk.h"
#include "support/AppWindow.h"
#include "support/QuickInput.h"
#include "support/TextLayout.h"

#include <QQuickItem>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>
#include <limits>
#include <set>

Q_IMPORT_QML_PLUGIN(VelmoPlugin)

using namespace Qt::StringLiterals;

namespace {

QRectF sceneRect(const QQuickItem *item)
{
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

// Where a text's lines are drawn: its content box, placed in the item as the
// text is aligned. Text larger than its item spills out of it; this is what shows.
QRectF inkRect(const QQuickItem *text)
{
    const qreal height = text->property("contentHeight").toReal();
    const int alignment = text->property("verticalAlignment").toInt();
    const qreal top = alignment == Qt::AlignVCenter ? (text->height() - height) / 2
        : alignment == Qt::AlignBottom              ? text->height() - height
                                                    : 0;
    const qreal width = std::min(text->property("contentWidth").toReal(), text->width());
    return text->mapRectToScene(QRectF(0, top, width, height));
}

bool shown(const QQuickItem *item)
{
    for (const QQuickItem *at = item; at; at = at->parentItem()) {
        if (!at->isVisible() || at->opacity() == 0)
            return false;
    }
    return true;
}

// Every shown item under `item` with that objectName, in tree order.
void collectNamed(QQuickItem *item, const QString &name, QList<QQuickItem *> &found)
{
    if (item->objectName() == name && shown(item))
        found.append(item);
    for (QQuickItem *child : item->childItems())
        collectNamed(child, name, found);
}

QList<QQuickItem *> allNamed(QQuickItem *root, const QString &name)
{
    QList<QQuickItem *> found;
    if (root)
        collectNamed(root, name, found);
    return found;
}

// Whether an item is drawn inside the window (a card scrolled out of view is not).
bool inWindow(const QQuickItem *item)
{
    return QRectF(QPointF(), item->window()->size()).intersects(sceneRect(item));
}

} // namespace

// The whole app in its window at phone, smallest and desktop sizes: one scale for
// both axes, and a wide window shows more rather than stretching the phone.
class TestAnySize : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        const QString content = qEnvironmentVariable("VELMO_SAMPLE_CONTENT");
        if (content.isEmpty() || !QFile::exists(content + u"/catalogue.json"_s))
            QSKIP("VELMO_SAMPLE_CONTENT does not name a generated content folder");
        QString error;
        QVERIFY2(m_app.start(content, &ComposedWindow::skipOnboarding, &error), qPrintable(error));
        QTRY_VERIFY_WITH_TIMEOUT(m_app.app().homeViewModel().sleepStories().size() > 0, 15'000);
    }

    void roundStaysRound_data() { sizes(); }
    void roundStaysRound()
    {
        resizeTo();
        openTab(u"Home"_s);
        const QList<QQuickItem *> icons = named(u"tabIcon"_s);
        QCOMPARE(icons.size(), 5);
        for (const QQuickItem *icon : icons)
            QVERIFY2(qFuzzyCompare(icon->width(), icon->height()),
                qPrintable(u"tab icon %1 x %2"_s.arg(icon->width()).arg(icon->height())));

        openTab(u"Stories"_s);
        QList<QQuickItem *> pictures;
        QTRY_VERIFY(!(pictures = named(u"chipArtwork"_s)).isEmpty());
        for (const QQuickItem *picture : pictures)
            QVERIFY2(qFuzzyCompare(picture->width(), picture->height()),
                qPrintable(u"chip picture %1 x %2"_s.arg(picture->width()).arg(picture->height())));
    }

    void titlesClearTheirSubtitles_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("tab");
        for (const QString &tab : { u"Home"_s, u"Stories"_s }) {
            for (const auto &[name, size] : sizeRows())
                QTest::newRow(qPrintable(tab + u" at "_s + name)) << size << tab;
        }
    }

    void titlesClearTheirSubtitles()
    {
        QFETCH(QString, tab);
        resizeTo();
        openTab(tab);
        QList<QQuickItem *> titles;
        QTRY_VERIFY(!(titles = named(u"titleText"_s)).isEmpty());
        int checked = 0;
        for (QQuickItem *title : titles) {
            if (!inWindow(title))
                continue;
            // The card's subtitle is the next text of the same column.
            const QList<QQuickItem *> siblings = title->parentItem()->childItems();
            const auto subtitle = std::find_if(siblings.cbegin(), siblings.cend(),
                [](QQuickItem *item) { return item->objectName() == u"categoryText"_s && shown(item); });
            if (subtitle == siblings.cend())
                continue;
            ++checked;
            const QRectF titleInk = inkRect(title);
            const QRectF subtitleInk = inkRect(*subtitle);
            // Line boxes include the leading; lines that run into each other share far more.
            const qreal shared = titleInk.intersected(subtitleInk).height();
            QVERIFY2(shared <= 0.15 * std::min(titleInk.height(), subtitleInk.height()),
                qPrintable(
                    u"\"%1\" (%2..%3) runs into \"%4\" (%5..%6)"_s.arg(title->property("text").toString())
                        .arg(titleInk.top())
                        .arg(titleInk.bottom())
                        .arg((*subtitle)->property("text").toString())
                        .arg(subtitleInk.top())
                        .arg(subtitleInk.bottom())));
        }
        QVERIFY2(checked >= 2, "no card with a title and a subtitle in view");
    }

    // The trending row's heading stands in the row's margin: whatever the size the
    // window takes after the feed is drawn, the row starts with the whole heading in
    // view, not cut at the window's edge.
    void theTrendingHeadingStartsTheRow_data()
    {
        sizes();
        QTest::newRow("1600x1000 maximised") << QSize(1600, 1000);
        QTest::newRow("back to 375x812") << QSize(375, 812);
    }

    void theTrendingHeadingStartsTheRow()
    {
        resizeTo();
        openTab(u"Home"_s);
        QQuickItem *heading = nullptr;
        QTRY_VERIFY((heading = find(u"trendingHeading"_s)));
        auto *row = heading->parentItem()->parentItem();
        QVERIFY(row);
        QTRY_VERIFY(!row->property("moving").toBool());
        const QRectF drawn = sceneRect(heading);
        const QRectF rowRect = sceneRect(row);
        QVERIFY2(drawn.left() >= rowRect.left() && drawn.left() >= 0,
            qPrintable(u"the heading starts at %1, the row at %2"_s.arg(drawn.left()).arg(rowRect.left())));
        QVERIFY2(drawn.left() - rowRect.left() < 40,
            qPrintable(u"the heading starts %1 into the row"_s.arg(drawn.left() - rowRect.left())));
    }

    void libraryGridColumnsGrowWithTheWidth_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("fewestColumns");
        QTest::addColumn<int>("mostColumns");
        QTest::newRow("375x812 reference") << QSize(375, 812) << 2 << 2;
        QTest::newRow("360x640 smallest") << QSize(360, 640) << 2 << 2;
        QTest::newRow("800x812 wider") << QSize(800, 812) << 3 << 4;
        QTest::newRow("1280x1000 desktop") << QSize(1280, 1000) << 4 << 6;
    }

    void libraryGridColumnsGrowWithTheWidth()
    {
        QFETCH(int, fewestColumns);
        QFETCH(int, mostColumns);
        resizeTo();
        openTab(u"Music"_s);
        QQuickItem *grid = nullptr;
        QTRY_VERIFY((grid = find(u"libraryContent"_s)) && find(u"defaultPage"_s)
            && !allNamed(grid, u"gridCard"_s).isEmpty());
        QVERIFY(QuickInput::waitForFrame(m_app.window()));
        // The cards of the first row: the distinct x of the cards at its top.
        std::set<int> columns;
        qreal right = 0;
        qreal firstRow = std::numeric_limits<qreal>::max();
        for (const QQuickItem *card : allNamed(grid, u"gridCard"_s))
            firstRow = std::min(firstRow, sceneRect(card).top());
        for (const QQuickItem *card : allNamed(grid, u"gridCard"_s)) {
            if (qFuzzyCompare(sceneRect(card).top(), firstRow) && card->parentItem()->isVisible()) {
                columns.insert(qRound(sceneRect(card).x()));
                right = std::max(right, sceneRect(card).right());
            }
        }
        QVERIFY2(int(columns.size()) >= fewestColumns && int(columns.size()) <= mostColumns,
            qPrintable(u"%1 columns"_s.arg(columns.size())));
        // All of them in the window.
        QVERIFY(right <= m_app.window()->width());
    }

    void playerStaysCentredOverAFullSky_data() { sizes(); }
    // The player stays open while the window takes each size, as a listener
    // resizing the window at bedtime would see it.
    void playerStaysCentredOverAFullSky()
    {
        QFETCH(QSize, size);
        QQuickItem *play = find(u"playPauseButton"_s);
        if (!play) {
            openTab(u"Home"_s);
            QList<QQuickItem *> cards;
            QTRY_VERIFY(!(cards = named(u"titleText"_s)).isEmpty());
            QuickInput::tap(m_app.window(), cards.constFirst());
            QTRY_VERIFY((play = find(u"playPauseButton"_s)) && shown(play));
        }
        resizeTo();
        // Centred once the pushed player has slid in.
        const int middle = qRound(size.width() / 2.0);
        QTRY_COMPARE(qRound(sceneRect(play).center().x()), middle);

        QVERIFY2(qFuzzyCompare(play->width(), play->height()),
            qPrintable(u"play button %1 x %2"_s.arg(play->width()).arg(play->height())));
        QQuickItem *lock = find(u"lockButton"_s);
        QVERIFY(lock);
        QVERIFY(qFuzzyCompare(lock->width(), lock->height()));
        QQuickItem *controls = find(u"lowerContent"_s);
        QVERIFY(controls);
        QCOMPARE(qRound(sceneRect(controls).center().x()), middle);
        // The controls keep a column's width: a landscape window does not stretch them.
        QVERIFY(sceneRect(controls).width() <= size.width());
        if (size.width() > size.height())
            QVERIFY(sceneRect(controls).width() < size.height());

        // The player's sky covers the whole window behind it.
        QQuickItem *player = play;
        while (player && !QByteArray(player->metaObject()->className()).startsWith("SleepPlayerDetailView"))
            player = player->parentItem();
        QVERIFY(player);
        const QRectF window { QPointF(), QSizeF(size) };
        QVERIFY2(sceneRect(player).contains(window), "the player does not cover the window");
        bool skyCovers = false;
        for (QQuickItem *child : player->childItems())
            skyCovers |= QByteArray(child->metaObject()->className()).startsWith("NightSky")
                && sceneRect(child).contains(window);
        QVERIFY2(skyCovers, "the player's night sky leaves part of the window bare");
    }

    void theIntroductionFitsTheWindow_data()
    {
        QTest::addColumn<QSize>("size");
        for (const auto &[name, size] : sizeRows())
            QTest::newRow(qPrintable(name)) << size;
        QTest::newRow("820x1180 tablet") << QSize(820, 1180);
        QTest::newRow("1600x1000 landscape desktop") << QSize(1600, 1000);
    }

    // A first run in a window of any shape: each introduction page's heading and
    // body stand whole in the window above the page dots, and the next button
    // keeps to a column rather than spanning a desktop.
    void theIntroductionFitsTheWindow()
    {
        QFETCH(QSize, size);
        AppWindow firstRun;
        QString error;
        QVERIFY2(firstRun.startFirstRun(qEnvironmentVariable("VELMO_SAMPLE_CONTENT"),
                     AppWindow::FirstRunFrom::Introduction, &error),
            qPrintable(error));
        QQuickWindow *window = firstRun.window();
        window->resize(size);
        QTRY_COMPARE(window->contentItem()->size(), QSizeF(size));
        QQuickItem *pager = nullptr;
        QTRY_VERIFY((pager = QuickInput::findNamed(window->contentItem(), u"pager"_s)));
        const QRectF screen(QPointF(), size);
        for (int page = 0; page < 3; ++page) {
            pager->setProperty("selectedIndex", page);
            QVERIFY(QuickInput::waitForFrame(window));
            const QRectF dots = sceneRect(QuickInput::findNamed(pager, u"pageDots"_s));
            const QRectF next = sceneRect(QuickInput::findNamed(pager, u"nextButton"_s));
            // The page's heading and body, once they have faded in.
            const auto pageTexts = [&] {
                QList<QQuickItem *> texts
                    = allNamed(pager, u"pageTitle"_s) + allNamed(pager, u"pageSubTitle"_s);
                texts.removeIf([&](const QQuickItem *text) { return !screen.intersects(sceneRect(text)); });
                return texts;
            };
            QTRY_COMPARE(pageTexts().size(), 2);
            QVERIFY(QuickInput::waitForFrame(window));
            const QList<QQuickItem *> texts = pageTexts();
            for (const QQuickItem *text : texts) {
                const QRectF ink = inkRect(text);
                QVERIFY2(screen.contains(ink) && ink.bottom() <= dots.top(),
                    qPrintable(u"page %1: \"%2\" at %3,%4 to %5, dots at %6"_s.arg(page)
                                   .arg(text->property("text").toString().left(20))
                                   .arg(ink.x())
                                   .arg(ink.y())
                                   .arg(ink.bottom())
                                   .arg(dots.top())));
            }
            QVERIFY2(screen.contains(next), qPrintable(u"page %1"_s.arg(page)));
            QVERIFY(next.width() <= qMin(qreal(size.width()), 1.4 * 500));
        }
    }

    void theAccountFlowKeepsToACentredColumn_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("375x812 reference") << QSize(375, 812);
        QTest::newRow("820x1180 tablet") << QSize(820, 1180);
        QTest::newRow("1600x1000 landscape desktop") << QSize(1600, 1000);
    }

    // A first run past the introduction, step by step: each step's texts and
    // controls keep to one column in the middle of the window (all of a phone's
    // width), while its background fills the window.
    void theAccountFlowKeepsToACentredColumn()
    {
        QFETCH(QSize, size);
        AppWindow firstRun;
        QString error;
        QVERIFY2(firstRun.startFirstRun(qEnvironmentVariable("VELMO_SAMPLE_CONTENT"),
                     AppWindow::FirstRunFrom::AccountFlow, &error),
            qPrintable(error));
        QQuickWindow *window = firstRun.window();
        window->resize(size);
        QTRY_COMPARE(window->contentItem()->size(), QSizeF(size));
        const QRectF screen(QPointF(), size);
        // The design column of 500 points, at the layout's one scale.
        const qreal factor = std::min({ size.width() / 375.0, size.height() / 812.0, 1.4 });
        const qreal width = std::min(qreal(size.width()), 500 * factor);
        const QRectF column
            = QRectF((size.width() - width) / 2, 0, width, size.height()).adjusted(-1.5, -1.5, 1.5, 1.5);
        QStringList faults;
        QStringList steps;
        AccountFlowWalk::walk(window, [&](const QString &step, QQuickItem *stepScreen) {
            steps << step;
            const QList<QQuickItem *> children = stepScreen->childItems();
            if (std::none_of(children.begin(), children.end(), [&](const QQuickItem *child) {
                    return AccessibleTree::shown(child) && TextLayout::sceneRect(child).contains(screen);
                }))
                faults << step + u": no background fills the window"_s;
            QList<TextLayout::Shown> texts;
            TextLayout::collect(stepScreen, texts);
            for (const TextLayout::Shown &text : texts) {
                if (!column.contains(text.visible))
                    faults << step + u": "_s + TextLayout::describe(text.text, text.visible)
                            + u" leaves the column"_s;
            }
            const std::function<void(QQuickItem *)> controls = [&](QQuickItem *item) {
                if (!AccessibleTree::shown(item))
                    return;
                const QRectF drawn = TextLayout::unclipped(item, TextLayout::sceneRect(item));
                if (AccessibleTree::takesInput(item) && !AccessibleTree::ignored(item) && !drawn.isEmpty()
                    && !column.contains(drawn))
                    faults << step
                            + u": '%1' at %2,%3 %4x%5 leaves the column"_s.arg(item->objectName())
                                  .arg(drawn.x())
                                  .arg(drawn.y())
                                  .arg(drawn.width())
                                  .arg(drawn.height());
                for (QQuickItem *child : item->childItems())
                    controls(child);
            };
            controls(stepScreen);
        });
        QVERIFY2(faults.isEmpty(), qPrintable(u"\n  "_s + faults.join(u"\n  "_s)));
        QCOMPARE(steps.size(), 12);
    }

private:
    static QList<std::pair<QString, QSize>> sizeRows()
    {
        return { { u"375x812 reference"_s, QSize(375, 812) }, { u"360x640 smallest"_s, QSize(360, 640) },
            { u"1280x1000 desktop"_s, QSize(1280, 1000) } };
    }

    static void sizes()
    {
        QTest::addColumn<QSize>("size");
        for (const auto &[name, size] : sizeRows())
            QTest::newRow(qPrintable(name)) << size;
    }

    void resizeTo()
    {
        QFETCH(QSize, size);
        m_app.window()->resize(size);
        // The screens follow once the window has its new size.
        QTRY_COMPARE(m_app.window()->contentItem()->size(), QSizeF(size));
    }

    [[nodiscard]] QQuickItem *find(const QString &name) const
    {
        return QuickInput::findNamed(m_app.window()->contentItem(), name);
    }

    [[nodiscard]] QList<QQuickItem *> named(const QString &name) const
    {
        return allNamed(m_app.window()->contentItem(), name);
    }

    // The bar's own choice of a tab. A tap on the bar also reaches a card under it
    // (Qt hands the press to the card's tap handler after the bar's), which would
    // open the player here; these tests are about sizes, not that.
    void openTab(const QString &title)
    {
        QQuickItem *tab = find(u"tab:"_s + title);
        QVERIFY(tab);
        QVERIFY(QMetaObject::invokeMethod(
            find(u"tabBar"_s), "tabAction", Q_ARG(int, tab->property("index").toInt())));
        QTRY_VERIFY(tab->opacity() == 1);
    }

    AppWindow m_app;
};

QTEST_MAIN(TestAnySize)
#include "tst_anysize.moc"
