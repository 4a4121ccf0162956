/*
 * Builds single quiz screens from QML snippets in a real window, taps them like a user, and checks
 * what ends up in the preferences and the quiz result. QuizScene does the set-up: it prepares the
 * fixture, provides it to the engine, and only then creates the screen. Tests must check ready()
 * before using the scene, because a failure in the constructor cannot stop the test by itself.
 * Rows fade in and buttons enable over time, so the tests wait for those states before they tap.
 */
#include "app/AppTranslator.h"
#include "browse/LibraryFixture.h"
#include "onboarding/quiz/QuizResultData.h"
#include "support/QuickInput.h"
#include "ui/ScreenScale.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlProperty>
#include <QQuickItem>
#include <QQuickView>
#include <QTest>
#include <QTranslator>
#include <QtQml/qqmlextensionplugin.h>

// Links in the static QML module, without which the snippets' "import Velmo" would not resolve.
Q_IMPORT_QML_PLUGIN(VelmoPlugin)

using namespace Qt::StringLiterals;

namespace {

// Copies the list's showItems property into plain bools, so that two moments can be compared by
// value.
QList<bool> flags(QObject *list)
{
    QList<bool> result;
    for (const QVariant &flag : list->property("showItems").toList())
        result.append(flag.toBool());
    return result;
}

} // namespace

// Notes the reveal flags of a list each time they change.
class RevealRecorder : public QObject {
    Q_OBJECT

public:
    // The list is only borrowed and must outlive the recorder. Recording starts with the first
    // change after construction; the flags as they stand now are not noted.
    explicit RevealRecorder(QObject *list)
        : m_list(list)
    {
        // The property is looked up by name at run time, so the connection uses the string-based
        // SLOT form, which in turn needs record() to be a declared slot.
        QQmlProperty(list, u"showItems"_s).connectNotifySignal(this, SLOT(record()));
    }

    QList<QList<bool>> steps;

public slots:
    void record() { steps.append(flags(m_list)); }

private:
    QObject *m_list;
};

// One quiz screen in a phone-sized window, over a real store and preferences.
class QuizScene {
public:
    // `prepare` runs on the store and preferences before the screen is made.
    explicit QuizScene(const QString &qml, const std::function<void(LibraryFixture &)> &prepare = {})
    {
        // Runs before the engine sees the fixture, so the screen already finds the prepared
        // settings and catalogue when its bindings are first evaluated.
        if (prepare)
            prepare(m_fixture);
        m_view.engine()->addImportPath(u"qrc:/"_s);
        // Has to come before the component is created, since the screen reads the provided models
        // while it is being built.
        m_fixture.provideTo(m_view.engine());
        m_view.resize(375, 812);
        ScreenScale::of(m_view.engine())->setWindow(&m_view);
        QQmlComponent component(m_view.engine());
        component.setData(
            u"import QtQuick\nimport Velmo\n"_s.append(qml).toUtf8(), QUrl(u"qrc:/scene.qml"_s));
        m_root.reset(qobject_cast<QQuickItem *>(component.create()));
        // A failed QVERIFY returns from this constructor only, and the calling test would carry
        // on. m_ready then stays false, which is what ready() reports.
        QVERIFY2(m_root, qPrintable(component.errorString()));
        m_root->setSize(QSizeF(375, 812));
        // Sets the visual parent only; m_root keeps ownership of the item.
        m_root->setParentItem(m_view.contentItem());
        m_view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&m_view));
        m_ready = true;
    }

    [[nodiscard]] bool ready() const { return m_ready; }
    [[nodiscard]] QQuickItem *root() const { return m_root.get(); }
    [[nodiscard]] QQuickItem *find(const QString &name) const
    {
        return QuickInput::findNamed(m_root.get(), name);
    }
    [[nodiscard]] LibraryFixture &fixture() { return m_fixture; }
    [[nodiscard]] Preferences &preferences() { return m_fixture.preferences(); }

    // The titles of the rows shown, in order.
    [[nodiscard]] QStringList rowTitles() const
    {
        // Asks for quizRow0, quizRow1 and so on until a name is missing, so the order is that of
        // the row numbers and a gap would end the list. With no rows the result is empty.
        QStringList titles;
        for (int i = 0;; ++i) {
            QQuickItem *row = find(u"quizRow%1"_s.arg(i));
            if (!row)
                return titles;
            titles.append(row->property("title").toString());
        }
    }

    void tap(QQuickItem *item) { QuickInput::tap(&m_view, item); }

private:
    // Members are destroyed in reverse order: first the screen, then the view with its engine, and
    // last the fixture whose objects the QML was using.
    LibraryFixture m_fixture;
    QQuickView m_view;
    std::unique_ptr<QQuickItem> m_root;
    bool m_ready = false;
};

class TestQuizScreens : public QObject {
    Q_OBJECT

private slots:
    void continueStoresTheChosenTitle_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("fallAsleep");
        QTest::addColumn<QString>("relax");
        // Row numbers count from 0, so 1 is the second option. The last two columns are the raw
        // values expected in the quiz result; they stay empty for screens that do not feed it.
        QTest::newRow("first") << u"FirstQuizView"_s << 1 << u"fallSleep"_s << u"10-20 minutes"_s
                               << u"tenToTwnety"_s << QString();
        QTest::newRow("second") << u"SecondQuizView"_s << 2 << u"selectedCategory"_s << u"Sleep Music"_s
                                << QString() << QString();
        QTest::newRow("third") << u"ThirdQuizView"_s << 2 << u"refresshedMorning"_s << u"A little tired"_s
                               << QString() << u"littleTired"_s;
        QTest::newRow("fourth") << u"FouthQuizView"_s << 2 << u"disruptSleep"_s << u"Noise"_s << QString()
                                << QString();
        QTest::newRow("fifth") << u"FifthQuizView"_s << 2 << u"helpVelmo"_s << u"Trouble falling asleep"_s
                               << QString() << QString();
    }

    void continueStoresTheChosenTitle()
    {
        QFETCH(QString, screen);
        QFETCH(int, row);
        QFETCH(QString, key);
        QFETCH(QString, title);
        QFETCH(QString, fallAsleep);
        QFETCH(QString, relax);
        // Screens without a quiz result ignore the property set here.
        QuizScene scene(screen
            + u" { property QuizResultData result: QuizResultData {}\n"
              "  property int continued: 0\n"
              "  property string storedWhenContinued\n"
              // The setting of this name, as it is when the flow is told to move on.
              "  onContinueAction: { continued += 1; storedWhenContinued = App.settings['%1'] } }"_s.arg(
                  key));
        QVERIFY(scene.ready());
        // Only these two screens take a quiz result. Handing them the scene's own object lets the
        // test read back afterwards what they wrote.
        if (screen == u"FirstQuizView"_s || screen == u"ThirdQuizView"_s)
            scene.root()->setProperty("quizResult", scene.root()->property("result"));
        // An answer of an earlier run is overwritten.
        scene.preferences().setString(key, u"earlier"_s);

        QQuickItem *button = scene.find(u"continueButton"_s);
        QVERIFY(button);
        // Before a choice the button is both disabled and fully transparent.
        QVERIFY(!button->isEnabled());
        QCOMPARE(button->opacity(), 0.0);

        QQuickItem *option = scene.find(u"quizRow%1"_s.arg(row));
        QVERIFY(option);
        // Rows fade in, so the tap waits until this one is fully shown.
        QTRY_COMPARE(option->opacity(), 1.0);
        scene.tap(option);
        QVERIFY(option->property("isSelected").toBool());
        scene.tap(option); // no deselection
        QVERIFY(option->property("isSelected").toBool());
        QTRY_VERIFY(button->isEnabled());
        QTRY_COMPARE(button->opacity(), 1.0);
        QCOMPARE(scene.preferences().string(key), u"earlier"_s); // nothing stored before Continue

        scene.tap(button);
        QCOMPARE(scene.root()->property("continued").toInt(), 1);
        QCOMPARE(scene.preferences().string(key), title);
        // storedWhenContinued was read inside the signal handler, so this proves that the title is
        // stored before continueAction is emitted. A flow that reads the setting on moving to the
        // next step depends on that order.
        QCOMPARE(scene.root()->property("storedWhenContinued").toString(), title);
        auto *result = scene.root()->property("result").value<QuizResultData *>();
        QVERIFY(result);
        QCOMPARE(result->fallAsleepText(), fallAsleep);
        QCOMPARE(result->relaxText(), relax);
    }

    // A German listener reads the options in German; what is stored (and what the
    // category step compares) stays the English answer.
    void aTranslatedQuestionStoresTheEnglishAnswer()
    {
        // Declared and installed before the scene, so the screen is built with German texts and
        // the translator outlives the items that show them.
        QTranslator translator;
        QVERIFY(AppTranslator::install(translator, QLocale(u"de_DE"_s)));
        QuizScene scene(u"SecondQuizView {}"_s);
        QVERIFY(scene.ready());
        QTRY_COMPARE(scene.rowTitles(),
            (QStringList { u"Schlafgeschichten"_s, u"Schlafmeditationen"_s, u"Schlafmusik"_s }));
        QQuickItem *option = scene.find(u"quizRow0"_s);
        QTRY_COMPARE(option->opacity(), 1.0);
        scene.tap(option);
        QQuickItem *button = scene.find(u"continueButton"_s);
        QTRY_VERIFY(button->isEnabled());
        scene.tap(button);
        // Row 0 reads "Schlafgeschichten" on screen, yet the stored text is "Sleep Stories".
        QCOMPARE(scene.preferences().string(u"selectedCategory"_s), u"Sleep Stories"_s);
    }

    void rowsRevealInOrder()
    {
        QuizScene scene(u"FifthQuizView {}"_s);
        QVERIFY(scene.ready());
        QCOMPARE(scene.rowTitles(),
            (QStringList { u"Calming my mind"_s, u"Reducing stress and anxiety"_s,
                u"Trouble falling asleep"_s, u"Increase happiness"_s, u"Improve performance"_s }));
        // This list shows its options' pictures.
        QQuickItem *picture = scene.find(u"quizImage"_s);
        QVERIFY(picture);
        // The picture's item must be set, so an empty holder with the right name is not enough.
        QVERIFY(picture->property("item").value<QQuickItem *>());
        QObject *list = scene.root()->property("list").value<QObject *>();
        QVERIFY(list);
        // At most the first row is out when the screen has just appeared.
        const QList<bool> atStart = flags(list);
        QCOMPARE(atStart.size(), 5);
        const int shownAtStart = int(atStart.count(true));
        QVERIFY(shownAtStart <= 1);
        // No events are processed between reading atStart and connecting here, so no reveal step
        // can slip by unrecorded.
        RevealRecorder recorder(list);
        QTRY_COMPARE(flags(list), QList<bool>(5, true));
        // Then one more row each time, top first.
        QList<QList<bool>> expected;
        // Builds the exact history expected. If one row was out at the start, four steps follow,
        // with 2, 3, 4 and 5 leading flags set; if none was, there are five. A skipped row, a
        // wrong order or a repeated notification makes the comparison below fail.
        for (int shown = shownAtStart + 1; shown <= 5; ++shown) {
            QList<bool> step(5, false);
            std::fill_n(step.begin(), shown, true);
            expected.append(step);
        }
        QCOMPARE(recorder.steps, expected);
        // A revealed row is drawn in place; a later row fades in after the earlier.
        QTRY_COMPARE(scene.find(u"quizRow4"_s)->opacity(), 1.0);
    }

    void categoriesOfTheChosenType_data()
    {
        QTest::addColumn<QString>("selectedCategory");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QStringList>("titles");
        QTest::newRow("stories") << u"Sleep Stories"_s << u"What kind of story"_s
                                 << QStringList { u"Nature"_s, u"Travel"_s, u"Empty Shelf"_s };
        QTest::newRow("meditations") << u"Sleep Meditations"_s << u"What kind of meditation"_s
                                     << QStringList { u"Breath"_s };
        QTest::newRow("music") << u"Sleep Music"_s << u"What kind of music"_s
                               << QStringList { u"Binaural Beats"_s, u"Ambient"_s };
        // With no stored answer the step shows the same heading and categories as for music.
        QTest::newRow("no answer") << QString() << u"What kind of music"_s
                                   << QStringList { u"Binaural Beats"_s, u"Ambient"_s };
    }

    void categoriesOfTheChosenType()
    {
        QFETCH(QString, selectedCategory);
        QFETCH(QString, heading);
        QFETCH(QStringList, titles);
        // The result of load() is carried out of the lambda and checked afterwards, because a
        // QVERIFY inside would leave only the lambda.
        bool loaded = false;
        QuizScene scene(u"QuizSubTypeView { property int continued: 0; onContinueAction: continued += 1 }"_s,
            [&](LibraryFixture &fixture) {
                loaded = fixture.load();
                // For the "no answer" row the key is not written at all, rather than being stored
                // as an empty text.
                if (!selectedCategory.isEmpty())
                    fixture.preferences().setString(u"selectedCategory"_s, selectedCategory);
            });
        QVERIFY(loaded);
        QVERIFY(scene.ready());
        auto *screen = scene.root()->property("categoryScreen").value<QQuickItem *>();
        QVERIFY(screen);
        QTRY_COMPARE(screen->property("headingFirstLine").toString(), heading);
        QTRY_COMPARE(scene.rowTitles(), titles);

        QQuickItem *button = scene.find(u"continueButton"_s);
        QVERIFY(!button->isEnabled());
        QQuickItem *first = scene.find(u"quizRow0"_s);
        QTRY_COMPARE(first->opacity(), 1.0);
        scene.tap(first);
        QTRY_VERIFY(button->isEnabled());
        // Taken right before the press, so that the comparison below shows whether Continue added
        // a key.
        const QStringList keysBefore = scene.preferences().keys();
        scene.tap(button);
        QCOMPARE(scene.root()->property("continued").toInt(), 1);
        // The category chosen is not kept.
        QCOMPARE(scene.preferences().keys(), keysBefore);
    }

    void categoriesArriveWhileTheStepIsOpen()
    {
        QuizScene scene(u"QuizSubTypeView {}"_s, [](LibraryFixture &fixture) {
            fixture.preferences().setString(u"selectedCategory"_s, u"Sleep Stories"_s);
        });
        QVERIFY(scene.ready());
        // The catalogue has not been loaded yet, so there is nothing to choose and no way to
        // continue.
        QVERIFY(scene.rowTitles().isEmpty());
        QVERIFY(!scene.find(u"continueButton"_s)->isEnabled());

        QVERIFY(scene.fixture().load());
        // The open screen has to pick up the loaded categories by itself; nothing here rebuilds
        // it.
        QTRY_COMPARE(scene.rowTitles(), (QStringList { u"Nature"_s, u"Travel"_s, u"Empty Shelf"_s }));
        // The new rows are revealed, so the step can be left.
        QTRY_COMPARE(scene.find(u"quizRow2"_s)->opacity(), 1.0);
        // Row 2 is the last of the three, so once it is opaque the row tapped here should be out
        // too.
        scene.tap(scene.find(u"quizRow1"_s));
        QTRY_VERIFY(scene.find(u"continueButton"_s)->isEnabled());
    }
};

QTEST_MAIN(TestQuizScreens)
#include "tst_quizscreens.moc"
