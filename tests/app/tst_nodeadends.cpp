#include "support/BackendProcess.h"
#include "support/ComposedWindow.h"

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

// The composed app in its window, driven by clicks as a listener would.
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
        m_window = std::make_unique<ComposedWindow>();
        HushdeckApp::Settings settings;
        settings.dataDirectory = m_data->filePath(u"velmo"_s);
        settings.backendBaseUrl = m_backend.baseUrl();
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
        m_data.reset();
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

    void clickTab(Tab tab)
    {
        QQuickItem *cell = tabCell(tab);
        QVERIFY(cell);
        QuickInput::tap(m_window->window(), cell);
        QTRY_COMPARE(tabBar()->property("selectedTab").toInt(), int(tab));
    }

    BackendProcess m_backend;
    std::unique_ptr<QTemporaryDir> m_data;
    std::unique_ptr<ComposedWindow> m_window;
};

QTEST_MAIN(TestNoDeadEnds)
#include "tst_nodeadends.moc"
