/*
 * Shows the streak sheet over a real record store and checks its counts, week strips, share button
 * and rendered picture. init() opens a store in a temporary folder, builds the manager and the
 * tracker on it, and sets the clock to Wednesday 16 December 2026. A test inserts its records
 * first and then loads the sheet with showSheet(); items are found by objectName and clicked. The
 * picture comes from ImageManager, which renders with the view's engine and feeds the share
 * button.
 */
#include "app/AppModels.h"
#include "catalogue/PersistenceController.h"
#include "platform/calendar/Clock.h"
#include "platform/store/CoreDataManager.h"
#include "streaks/ImageManager.h"
#include "streaks/ShareSheet.h"
#include "streaks/Streak.h"
#include "streaks/StreakTracker.h"
#include "support/QuickInput.h"
#include "ui/FontRegistry.h"
#include "ui/ScreenScale.h"

#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

// Keeps the statically linked Velmo module in the program, so that the QML pages can import it.
Q_IMPORT_QML_PLUGIN(VelmoPlugin)

using namespace Qt::StringLiterals;

namespace {

const QUrl sheetView(u"qrc:/Velmo/streaks/StreakBottomSheetView.qml"_s);

// Items of the view with `name`, in the order they are laid out (depth first).
QList<QQuickItem *> itemsNamed(QQuickItem *root, const QString &name)
{
    // The root itself is not compared, only what lies below it. Hidden items are included, so the
    // tests ask isVisible() themselves where it matters.
    QList<QQuickItem *> found;
    if (!root)
        return found;
    for (QQuickItem *child : root->childItems()) {
        if (child->objectName() == name)
            found.append(child);
        found.append(itemsNamed(child, name));
    }
    return found;
}

QQuickItem *itemNamed(QQuickItem *root, const QString &name)
{
    const QList<QQuickItem *> found = itemsNamed(root, name);
    return found.isEmpty() ? nullptr : found.first();
}

// Records are stored at midnight UTC, and the tracker's calendar also runs in UTC, so a date
// cannot slip to a neighbouring day on a machine in another time zone.
QDateTime utcDay(QDate day, QTime time = QTime(0, 0))
{
    return QDateTime(day, time, Qt::UTC);
}

// A cell as "Label:icon:opacity", e.g. "Mo:streakFillIcon:0.5".
QString describeCell(QQuickItem *cell)
{
    // The cell must contain a dayIcon. QString::number() writes a full opacity as "1" and a half
    // one as "0.5", the form used in the expected strips.
    QQuickItem *icon = itemNamed(cell, u"dayIcon"_s);
    return cell->property("label").toString() + u':' + icon->property("name").toString() + u':'
        + QString::number(icon->opacity());
}

} // namespace

class TestStreakSheet : public QObject {
    Q_OBJECT

private slots:
    // Fonts are registered once for the whole application, before any view lays out text with
    // them.
    void initTestCase() { FontRegistry::registerBundledFonts(); }

    void init()
    {
        m_dir.emplace();
        QString error;
        m_store = PersistenceController::open(m_dir->filePath(u"Velmo.sqlite"_s), &error);
        QVERIFY2(m_store, qPrintable(error));
        m_manager = std::make_unique<CoreDataManager>(m_store->context(), Streak::description());
        // Wednesday evening; weeks start on Sunday in en_US.
        m_clock.setNow(utcDay(QDate(2026, 12, 16), QTime(21, 0)));
        // The locale decides on which day a week strip begins, and the UTC zone matches the dates
        // that insert() stores.
        m_tracker = std::make_unique<StreakTracker>(*m_manager, m_clock, Calendar(u"en_US"_s, u"UTC"_s));
        m_shareSheet = std::make_unique<ShareSheet>(m_clock);
        AppModels::Models models;
        models.streakTracker = m_tracker.get();
        models.shareSheet = m_shareSheet.get();
        m_models = std::make_unique<AppModels>(models);
        m_view = std::make_unique<QQuickView>();
        m_view->engine()->addImportPath(u"qrc:/"_s);
        AppModels::provide(m_view->engine(), m_models.get());
        m_view->resize(375, 812);
        // Ties the engine's scale to this window before any page is loaded;
        // thePictureFollowsTheScreenWidth() reads the width back from it.
        if (auto *scale = ScreenScale::of(m_view->engine()))
            scale->setWindow(m_view.get());
        m_imageManager = std::make_unique<ImageManager>();
        // Rendering needs a QML engine. withoutAnEngineNothingIsStored() shows the result when
        // none is set.
        m_imageManager->setEngine(m_view->engine());
    }

    void cleanup()
    {
        // The view, and the engine with it, goes before the objects its bindings read. The tracker
        // goes before the manager, the manager before the store whose context it uses, and the
        // folder last, when the database is no longer in use.
        m_view.reset();
        m_imageManager.reset();
        m_models.reset();
        m_shareSheet.reset();
        m_tracker.reset();
        m_manager.reset();
        m_store.reset();
        m_dir.reset();
    }

    // The goal is (days / 7 + 1) * 7 in whole numbers. A reached goal moves on at once: 6 gives 7,
    // but 7 gives 14. For 100 days, 100 / 7 is 14, so the goal is 15 * 7 = 105.
    void goalIsTheNextMultipleOfSeven_data()
    {
        QTest::addColumn<int>("days");
        QTest::addColumn<int>("goal");
        QTest::newRow("0") << 0 << 7;
        QTest::newRow("1") << 1 << 7;
        QTest::newRow("6") << 6 << 7;
        QTest::newRow("7") << 7 << 14;
        QTest::newRow("13") << 13 << 14;
        QTest::newRow("14") << 14 << 21;
        QTest::newRow("100") << 100 << 105;
    }

    // For 3 days the loop stores 14, 15 and 16 December, ending on the clock's today. For 0 days
    // it stores nothing, and the sheet has to cope with an empty store.
    void goalIsTheNextMultipleOfSeven()
    {
        QFETCH(int, days);
        QFETCH(int, goal);
        // A run of `days` completed days up to today.
        for (int back = days - 1; back >= 0; --back)
            insert(QDate(2026, 12, 16).addDays(-back), true);
        QQuickItem *sheet = showSheet();
        QVERIFY(sheet);
        QCOMPARE(text(sheet, u"headerCount"_s), QString::number(days));
        QCOMPARE(text(sheet, u"countText"_s), u"%1 day streak"_s.arg(days));
        QCOMPARE(
            text(sheet, u"goalText"_s), u"Keep it up! Let’s try get you to a %1 day streak!"_s.arg(goal));
    }

    void withoutRecordsTheSheetShowsZero()
    {
        QQuickItem *sheet = showSheet();
        QVERIFY(sheet);
        QCOMPARE(text(sheet, u"headerCount"_s), u"0"_s);
        QCOMPARE(text(sheet, u"countText"_s), u"0 day streak"_s);
        QVERIFY(text(sheet, u"goalText"_s).contains(u"to a 7 day streak!"_s));
        // Without a run there is no week to draw, so not even an empty strip appears.
        QVERIFY(itemsNamed(sheet, u"weekStrip"_s).isEmpty());
    }

    // Each expected string is one strip, read from Sunday to Saturday in the form describeCell()
    // writes. Two strings mean two strips, the older week first.
    void weekStripsShowTheRunOlderWeekFirst_data()
    {
        QTest::addColumn<QList<QDate>>("completed");
        QTest::addColumn<QList<QDate>>("incomplete");
        QTest::addColumn<QStringList>("strips");

        const auto december = [](QList<int> days) {
            QList<QDate> dates;
            for (int day : days)
                dates.append(QDate(2026, 12, day));
            return dates;
        };
        QTest::newRow("Monday to Wednesday")
            << december({ 14, 15, 16 }) << december({})
            << QStringList { u"Su:streakEmptyIcon:1 Mo:streakFillIcon:0.5 Tu:streakFillIcon:0.5 "
                             "We:streakFillIcon:0.5 Th:streakEmptyIcon:1 Fr:streakEmptyIcon:1 "
                             "Sa:streakEmptyIcon:1"_s };
        // 11 December 2026 is a Friday and the 14th a Monday, so the run crosses into a new week
        // and needs two strips. The unfinished 12th stays empty but does not end the run: the 11th
        // before it is still filled.
        QTest::newRow("Friday to Monday, an unfinished Saturday")
            << december({ 11, 13, 14 }) << december({ 12 })
            << QStringList { u"Su:streakEmptyIcon:1 Mo:streakEmptyIcon:1 Tu:streakEmptyIcon:1 "
                             "We:streakEmptyIcon:1 Th:streakEmptyIcon:1 Fr:streakFillIcon:0.5 "
                             "Sa:streakEmptyIcon:1"_s,
                   u"Su:streakFillIcon:0.5 Mo:streakFillIcon:0.5 Tu:streakEmptyIcon:1 "
                   "We:streakEmptyIcon:1 Th:streakEmptyIcon:1 Fr:streakEmptyIcon:1 Sa:streakEmptyIcon:1"_s };
        // The broken run of the 1st and 2nd is not shown (and pruned).
        QTest::newRow("an older run") << december({ 1, 2, 15, 16 }) << december({})
                                      << QStringList { u"Su:streakEmptyIcon:1 Mo:streakEmptyIcon:1 "
                                                       "Tu:streakFillIcon:0.5 We:streakFillIcon:0.5 "
                                                       "Th:streakEmptyIcon:1 Fr:streakEmptyIcon:1 "
                                                       "Sa:streakEmptyIcon:1"_s };
    }

    void weekStripsShowTheRunOlderWeekFirst()
    {
        QFETCH(QList<QDate>, completed);
        QFETCH(QList<QDate>, incomplete);
        QFETCH(QStringList, strips);
        for (const QDate &day : completed)
            insert(day, true);
        for (const QDate &day : incomplete)
            insert(day, false);
        QQuickItem *sheet = showSheet();
        QVERIFY(sheet);

        QList<QQuickItem *> shown = itemsNamed(sheet, u"weekStrip"_s);
        // Items come in tree order, which need not be the order on screen. Sorting strips and
        // cells by x makes the comparison follow what is seen from left to right.
        std::sort(shown.begin(), shown.end(), [](QQuickItem *a, QQuickItem *b) { return a->x() < b->x(); });
        QStringList described;
        for (QQuickItem *strip : shown) {
            QList<QQuickItem *> cells = itemsNamed(strip, u"dayCell"_s);
            std::sort(
                cells.begin(), cells.end(), [](QQuickItem *a, QQuickItem *b) { return a->x() < b->x(); });
            QStringList texts;
            for (QQuickItem *cell : cells)
                texts.append(describeCell(cell));
            described.append(texts.join(u' '));
        }
        QCOMPARE(described, strips);
        // Side by side, not overlapping.
        if (shown.size() == 2)
            QVERIFY(shown[1]->x() >= shown[0]->x() + shown[0]->width());
    }

    // Follows the button through its two states: a running spinner while no picture exists, then
    // the label once ImageManager holds one. After that a tap presents the picture, and the
    // preview can be closed and opened again.
    void theShareButtonWaitsForThePicture()
    {
        insert(QDate(2026, 12, 16), true);
        QQuickItem *sheet = showSheet();
        QVERIFY(sheet);
        QQuickItem *spinner = itemNamed(sheet, u"shareSpinner"_s);
        QQuickItem *label = itemNamed(sheet, u"shareLabel"_s);
        QQuickItem *button = itemNamed(sheet, u"shareButton"_s);
        QVERIFY(spinner && label && button);
        QVERIFY(spinner->property("running").toBool());
        QVERIFY(spinner->isVisible());
        QVERIFY(!label->isVisible());

        // A tap before the picture exists does nothing.
        tap(button);
        QVERIFY(!m_shareSheet->isPresented());

        // Renders before returning, so the test itself picks the moment at which the picture
        // appears.
        QVERIFY(m_imageManager->renderStreakShareImageNow(1, 1));
        QTRY_VERIFY(!spinner->isVisible());
        QVERIFY(label->isVisible());
        QCOMPARE(text(sheet, u"shareLabel"_s), u"Share"_s);

        tap(button);
        QTRY_VERIFY(m_shareSheet->isPresented());
        QCOMPARE(m_shareSheet->item()->caption, u"Velmo"_s);
        // The sheet must pass on the very picture ImageManager holds, not one rendered anew for
        // sharing.
        QCOMPARE(m_shareSheet->item()->image, m_imageManager->imageShareTransferable()->image);
        // The share sheet's preview carries the caption and the picture.
        QQuickItem *caption = itemNamed(m_view->contentItem(), u"previewCaption"_s);
        QVERIFY(caption);
        QTRY_VERIFY(caption->isVisible());
        QCOMPARE(caption->property("text").toString(), u"Velmo"_s);

        // Its copy button reaches the share sheet.
        QSignalSpy copied(m_shareSheet.get(), &ShareSheet::copied);
        // The search starts at the window's content item instead of the sheet, so the preview's
        // button is found wherever in the window it lies.
        tap(itemNamed(m_view->contentItem(), u"copyButton"_s));
        QCOMPARE(copied.count(), 1);

        // Closed and opened again.
        tap(itemNamed(m_view->contentItem(), u"shareCloseButton"_s));
        QTRY_VERIFY(!m_shareSheet->isPresented());
        QTRY_VERIFY(!caption->isVisible());
        // No rendering happens in between, so reopening has to work with the picture already held.
        tap(button);
        QTRY_VERIFY(m_shareSheet->isPresented());
        QTRY_VERIFY(caption->isVisible());
    }

    void theCloseButtonRunsTheBackAction()
    {
        QQuickItem *sheet = showSheet();
        QVERIFY(sheet);
        // A signal declared in QML, so the spy names it by its signature.
        QSignalSpy back(sheet, SIGNAL(backButtonAction()));
        tap(itemNamed(sheet, u"closeButton"_s));
        QCOMPARE(back.count(), 1);
    }

    void thePictureIsRenderedOffScreen_data()
    {
        QTest::addColumn<qreal>("scale");
        QTest::newRow("scale 1") << 1.0;
        QTest::newRow("scale 2") << 2.0;
    }

    void thePictureIsRenderedOffScreen()
    {
        QFETCH(qreal, scale);
        // Counts the top-level windows on screen. Comparing it before and after shows that no
        // window is left visible by the rendering.
        const auto visibleWindows = [] {
            int count = 0;
            for (QWindow *window : QGuiApplication::topLevelWindows())
                count += window->isVisible() ? 1 : 0;
            return count;
        };
        // The view from init() exists but has not been shown, so the count starts at 0.
        QCOMPARE(visibleWindows(), 0);
        QSignalSpy changed(m_imageManager.get(), &ImageManager::imageShareTransferableChanged);
        m_imageManager->renderStreakShareImage(12, scale);
        QVERIFY(!m_imageManager->imageShareTransferable()); // later, not inside the caller
        QTRY_COMPARE(changed.count(), 1);
        QCOMPARE(visibleWindows(), 0);

        const ImageShareTransferable item = *m_imageManager->imageShareTransferable();
        QCOMPARE(item.caption, u"Velmo"_s);
        QCOMPARE(item.image.devicePixelRatio(), scale);
        // No width was set, so the default of 375 applies: 375 pixels at scale 1 and 750 at scale
        // 2.
        QCOMPARE(item.image.width(), qRound(375 * scale));
        // The view's own height: the title block and the product block below the top padding.
        const int expectedHeight = qCeil(70 + 38 + 16 + 162 + 62 + 316);
        // The parts add up to 664, which is 1328 pixels at scale 2. The tolerance grows with the
        // scale, 2 pixels at scale 1 and 4 at scale 2, and leaves room for rounding in the layout.
        QVERIFY2(qAbs(item.image.height() - expectedHeight * scale) <= 2 * scale,
            qPrintable(QString::number(item.image.height())));
        // Something was drawn: the picture is not one flat colour.
        QSet<QRgb> colours;
        // Looking at each 16th pixel is enough: a picture of 375 by 664 gives 24 by 42 samples,
        // about a thousand, of which more than 50 must differ in colour.
        for (int y = 0; y < item.image.height(); y += 16)
            for (int x = 0; x < item.image.width(); x += 16)
                colours.insert(item.image.pixel(x, y));
        QVERIFY(colours.size() > 50);
    }

    void thePictureFollowsTheScreenWidth()
    {
        m_view->resize(430, 932);
        // As the home screen binds it.
        ScreenScale *scale = ScreenScale::of(m_view->engine());
        QVERIFY(scale);
        // At scale 1 one unit of width is one pixel, so the picture must come out exactly 430
        // wide.
        m_imageManager->setViewWidth(scale->screenWidth());
        QVERIFY(m_imageManager->renderStreakShareImageNow(3, 1));
        QCOMPARE(m_imageManager->imageShareTransferable()->image.width(), 430);
    }

    void withoutAnEngineNothingIsStored()
    {
        ImageManager lone;
        QSignalSpy finished(&lone, &ImageManager::renderingFinished);
        QVERIFY(!lone.renderStreakShareImageNow(3, 1));
        QVERIFY(!lone.imageShareTransferable());
        QVERIFY(lone.imageShareTransferableValue().isNull());
        // A failed rendering still emits renderingFinished(), with false, so whoever waits for the
        // end is told about it. The picture stays unset in both its forms, the optional and the
        // QVariant.
        QCOMPARE(finished.count(), 1);
        QCOMPARE(finished.first().first().toBool(), false);
    }

    void theSheetContainerOpensAndCloses()
    {
        m_view->setResizeMode(QQuickView::SizeRootObjectToView);
        m_view->setSource(QUrl(u"qrc:/Velmo/streaks/StreakSheet.qml"_s));
        QQuickItem *container = m_view->rootObject();
        QVERIFY2(container, qPrintable(m_view->errors().value(0).toString()));
        m_view->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
        QVERIFY(!container->isVisible());
        // open() is a function of the QML root, so it is called by name; invokeMethod() returns
        // false if there is no such function.
        QVERIFY(QMetaObject::invokeMethod(container, "open"));
        QVERIFY(container->property("shown").toBool());
        QQuickItem *panel = itemNamed(container, u"sheetPanel"_s);
        QVERIFY(panel);
        // At rest the panel's lower edge meets the bottom of the window: with a height of 402 it
        // stands at y = 410.
        QTRY_COMPARE(panel->y(), 812 - panel->height());
        QCOMPARE(qRound(panel->height()), 402);
        // The close button of the sheet hides it.
        tap(itemNamed(container, u"closeButton"_s));
        // `shown` changes with the tap, while the container may stay visible until it has finished
        // closing, hence the wait on the next line.
        QVERIFY(!container->property("shown").toBool());
        QTRY_VERIFY(!container->isVisible());

        // A swipe down hides it too.
        QVERIFY(QMetaObject::invokeMethod(container, "open"));
        QTRY_COMPARE(panel->y(), 812 - panel->height());
        // Starts in the middle of the width, 200 below the panel's top, which is y = 610. Ten
        // moves of 20 end at 810, still inside the 812 window. Small steps with a pause between
        // them arrive as a drag instead of one jump.
        const QPoint start(187, int(panel->y()) + 200);
        QTest::mousePress(m_view.get(), Qt::LeftButton, {}, start);
        for (int step = 1; step <= 10; ++step)
            QTest::mouseMove(m_view.get(), start + QPoint(0, step * 20), 10);
        QTest::mouseRelease(m_view.get(), Qt::LeftButton, {}, start + QPoint(0, 200));
        QTRY_VERIFY(!container->property("shown").toBool());
    }

private:
    // Saves a record directly through the store, bypassing the tracker, and then lets the manager
    // fetch again so that its list includes the new day. Called before showSheet(), so the page
    // starts from the finished data.
    void insert(QDate day, bool completed)
    {
        auto *record = m_store->context().insertNew<Streak>();
        record->setDate(utcDay(day));
        record->setIsCompleted(completed);
        QString error;
        QVERIFY2(m_store->context().save(&error), qPrintable(error));
        m_manager->fetchEntities();
    }

    QQuickItem *showSheet()
    {
        m_view->setResizeMode(QQuickView::SizeRootObjectToView);
        // Initial properties take effect when the root object is created, so they must be set
        // before setSource(). The tracker and the share sheet take another way, through AppModels.
        m_view->setInitialProperties({ { u"imageManager"_s, QVariant::fromValue(m_imageManager.get()) } });
        m_view->setSource(sheetView);
        // No root object means the QML did not load. The errors are logged, and null is returned
        // for the caller's QVERIFY() to catch.
        if (!m_view->rootObject()) {
            qWarning() << m_view->errors();
            return nullptr;
        }
        m_view->show();
        if (!QTest::qWaitForWindowExposed(m_view.get()))
            return nullptr;
        return m_view->rootObject();
    }

    // A missing item gives a marker with its name, so a comparison fails with a readable message
    // instead of using a null pointer.
    static QString text(QQuickItem *root, const QString &name)
    {
        QQuickItem *item = itemNamed(root, name);
        return item ? item->property("text").toString() : u"<missing %1>"_s.arg(name);
    }

    void tap(QQuickItem *item) { QuickInput::click(m_view.get(), item); }

    std::optional<QTemporaryDir> m_dir;
    std::unique_ptr<PersistenceController> m_store;
    std::unique_ptr<CoreDataManager> m_manager;
    // Starts with the current time only because it needs a value; init() sets the fixed evening
    // before each test. It lives as long as the test object, so the tracker and the share sheet
    // built on it can be replaced freely.
    FixedClock m_clock { QDateTime::currentDateTimeUtc() };
    std::unique_ptr<StreakTracker> m_tracker;
    std::unique_ptr<ShareSheet> m_shareSheet;
    std::unique_ptr<AppModels> m_models;
    std::unique_ptr<ImageManager> m_imageManager;
    std::unique_ptr<QQuickView> m_view;
};

QTEST_MAIN(TestStreakSheet)
#include "tst_streaksheet.moc"
