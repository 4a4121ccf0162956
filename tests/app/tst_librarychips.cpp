#include "catalogue/AudioStory.h"
#include "catalogue/SubCategory.h"
#include "support/AppWindow.h"
#include "support/QuickInput.h"
#include "support/SampleContent.h"

#include <QAbstractItemModel>
#include <QQuickItem>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(VelmoPlugin)

using namespace Qt::StringLiterals;

namespace {

// Every count the grid takes, in turn.
class CountRecorder : public QObject {
    Q_OBJECT

public:
    explicit CountRecorder(QQuickItem *grid)
        : m_grid(grid)
    {
        connect(grid, SIGNAL(countChanged()), this, SLOT(record()));
    }

    QList<int> counts;

private slots:
    void record() { counts.append(m_grid->property("count").toInt()); }

private:
    QQuickItem *m_grid;
};

QStringList titles(const QList<AudioStory *> &items)
{
    QStringList result;
    for (const AudioStory *item : items)
        result.append(item->title());
    return result;
}

// The titles of the grid's items, in the model's order.
QStringList modelTitles(const QAbstractItemModel *model)
{
    QStringList result;
    for (int row = 0; row < model->rowCount(); ++row) {
        const QVariant item = model->index(row, 0).data(model->roleNames().key("audioStory"));
        result.append(item.value<AudioStory *>()->title());
    }
    return result;
}

// The titles the cards shown for an item draw, in the grid's order.
QStringList cardTitles(QQuickItem *grid)
{
    QStringList result;
    const int count = grid->property("count").toInt();
    for (int index = 0; index < count; ++index) {
        QQuickItem *cell = nullptr;
        QMetaObject::invokeMethod(grid, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, cell), Q_ARG(int, index));
        if (cell)
            result.append(QuickInput::findNamed(cell, u"titleText"_s)->property("text").toString());
    }
    return result;
}

} // namespace

// The library tabs' chips in the composed app, tapped as a listener would: each
// tap hands the grid its new items at once, never the type's whole list on the
// way to a category (thousands of items, in a large catalogue) nor the reverse.
class TestLibraryChips : public QObject {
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
        QTRY_VERIFY(find(u"tabBar"_s));
    }

    void eachTapChangesTheGridOnce_data()
    {
        // The tab's title is its type's name.
        QTest::addColumn<QString>("typeName");
        QTest::newRow("stories") << u"Stories"_s;
        QTest::newRow("music") << u"Music"_s;
        QTest::newRow("meditation") << u"Meditation"_s;
    }

    // A chip on, another chip, and that chip off again: after each tap the grid
    // changed once, straight to what it shows now, in the list's order.
    void eachTapChangesTheGridOnce()
    {
        QFETCH(QString, typeName);
        QuickInput::tap(m_app.window(), find(u"tab:"_s + typeName));
        QQuickItem *container = nullptr;
        QTRY_VERIFY((container = find(u"libraryContainer"_s))
            && container->property("typeName").toString() == typeName);
        QQuickItem *chips = QuickInput::findNamed(container, u"categoryChips"_s);
        QTRY_VERIFY(chips->property("count").toInt() >= 2);
        QQuickItem *grid = QuickInput::findNamed(container, u"libraryContent"_s);
        auto *model = qobject_cast<QAbstractItemModel *>(grid->property("model").value<QObject *>());
        QVERIFY(model);

        HomeViewModel &home = m_app.app().homeViewModel();
        const QList<AudioStory *> &all = typeName == u"Stories"_s ? home.sleepStories()
            : typeName == u"Music"_s                              ? home.sleepMusic()
                                                                  : home.sleepMeditation();
        const QList<AudioStory *> &defaultPage = typeName == u"Stories"_s ? home.relaxStories()
            : typeName == u"Music"_s                                      ? home.unWindMusic()
                                                                          : home.feelAnxious();
        QTRY_COMPARE(modelTitles(model), titles(defaultPage));

        const auto chipAt = [chips](int index) {
            QQuickItem *chip = nullptr;
            QMetaObject::invokeMethod(
                chips, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, chip), Q_ARG(int, index));
            return chip;
        };
        const auto itemsOf = [&all](const SubCategory *category) {
            QList<AudioStory *> items;
            for (AudioStory *item : all) {
                if (item->category() == category)
                    items.append(item);
            }
            return items;
        };
        // On from the default page, across to another chip, and off again. A switch
        // between chips keeps filtering the same list (the rows of one go, those of
        // the other come); turning a chip on or off changes the list as well, in
        // one reset.
        struct Step {
            int chip;
            bool selects;
            bool changesTheList;
        };
        for (const Step step : { Step { 0, true, true }, Step { 1, true, false }, Step { 1, false, true } }) {
            QQuickItem *chip = chipAt(step.chip);
            QVERIFY(chip);
            const auto *category = chip->property("modelData").value<SubCategory *>();
            QVERIFY(category);
            const QStringList expected = titles(step.selects ? itemsOf(category) : defaultPage);
            QVERIFY2(!expected.isEmpty(), qPrintable(category->title()));
            const int before = model->rowCount();

            QVERIFY(QuickInput::waitForFrame(m_app.window()));
            CountRecorder counts(grid);
            // The model's rows after each of its changes.
            QList<int> rows;
            const auto changed = [&rows, model] { rows.append(model->rowCount()); };
            const QList<QMetaObject::Connection> connections {
                connect(model, &QAbstractItemModel::modelReset, this, changed),
                connect(model, &QAbstractItemModel::rowsInserted, this, changed),
                connect(model, &QAbstractItemModel::rowsRemoved, this, changed),
                connect(model, &QAbstractItemModel::rowsMoved, this, changed),
                connect(model, &QAbstractItemModel::layoutChanged, this, changed),
            };
            QuickInput::tap(m_app.window(), chip);
            QTRY_COMPARE(chip->property("isSelected").toBool(), step.selects);
            for (const QMetaObject::Connection &connection : connections)
                disconnect(connection);

            const auto listed = [](const QList<int> &numbers) {
                QStringList text;
                for (const int number : numbers)
                    text.append(QString::number(number));
                return text.join(u", "_s);
            };
            const QString tapped = category->title() + (step.selects ? u" on: "_s : u" off: "_s);
            // Never more rows on the way than before or after: not the type's whole list.
            for (const int count : std::as_const(rows))
                QVERIFY2(count <= std::max(before, int(expected.size())), qPrintable(tapped + listed(rows)));
            if (step.changesTheList)
                QVERIFY2(rows.size() == 1, qPrintable(tapped + listed(rows)));
            // The grid's count goes straight to the new one (stays, when the two are as long).
            for (const int count : std::as_const(counts.counts))
                QVERIFY2(count == expected.size(), qPrintable(tapped + listed(counts.counts)));
            QCOMPARE(modelTitles(model), expected);
            // The listener sees the first cards of the list, in its order.
            QVERIFY(QuickInput::waitForFrame(m_app.window()));
            const QStringList shown = cardTitles(grid);
            QVERIFY(!shown.isEmpty());
            QCOMPARE(shown, expected.first(shown.size()));
        }
    }

private:
    [[nodiscard]] QQuickItem *find(const QString &name) const
    {
        return QuickInput::findNamed(m_app.window()->contentItem(), name);
    }

    AppWindow m_app;
};

QTEST_MAIN(TestLibraryChips)
#include "tst_librarychips.moc"
