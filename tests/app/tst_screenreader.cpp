/*
 * Opens each page of the screenshot tour in a view, gathers the controls that AccessibleTree
 * reports as unnamed and fails with their list. A second table applies the same check to small QML
 * snippets, to show both what it reports and what it lets pass. Content folder, fonts and style
 * are set once before the first page opens. Without sample content the skip in initTestCase()
 * covers the whole class, the snippets included.
 */
#include "ScreenshotPage.h"
#include "TourWorld.h"
#include "support/AccessibleTree.h"
#include "support/SampleContent.h"
#include "ui/FontRegistry.h"

#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickView>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

// Refers to the statically linked QML module by name, so that the linker keeps it and the engine
// can import it.
Q_IMPORT_QML_PLUGIN(VelmoPlugin)

using namespace Qt::StringLiterals;

// Every screen and state of the screenshot tour, as a screen reader finds it:
// each control a listener can press, tap or type into says what it is and what it
// is called, or is taken out of the accessibility tree on purpose.
class TestScreenReader : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (sampleContentFolder().isEmpty())
            QSKIP("no generated sample content (VELMO_SAMPLE_CONTENT)");
        TourWorld::setContentFolder(sampleContentFolder());
        FontRegistry::registerBundledFonts();
        // Qt Quick Controls takes its style before the first control is loaded; a later call would
        // have no effect.
        QQuickStyle::setStyle(u"Basic"_s);
    }

    // The tour's app goes while the application and its D-Bus connection still live.
    void cleanupTestCase() { TourWorld::shutDown(); }

    void everyControlHasARoleAndAName_data()
    {
        QTest::addColumn<int>("page");
        const QList<ScreenshotPage> pages = screenshotPages();
        // A row carries only an index, and the test fetches the list again, so screenshotPages()
        // has to return the same order on each call.
        for (qsizetype index = 0; index < pages.size(); ++index)
            QTest::newRow(qPrintable(pages.at(index).name)) << int(index);
    }

    void everyControlHasARoleAndAName()
    {
        QFETCH(int, page);
        const ScreenshotPage shown = screenshotPages().at(page);
        QQuickView view;
        QVERIFY(openPage(shown, view, QSize(375, 812), 400));
        QQuickItem *root = view.rootObject();
        // A root item that declares pageCount has several states: a count of 3 is checked with
        // page set to 0, 1 and 2. An undeclared property reads as invalid and means a single
        // state.
        const int states = root->property("pageCount").isValid() ? root->property("pageCount").toInt() : 1;
        QStringList unnamed;
        for (int state = 0; state < states; ++state) {
            // A page with one state is checked as it opened, since its root may have no `page`
            // property to set.
            if (states > 1) {
                root->setProperty("page", state);
                settleFor(150);
            }
            AccessibleTree::unnamedControls(view.contentItem(), unnamed);
        }
        // The states share one list, and a control that stays on screen through several of them
        // should be named once.
        unnamed.removeDuplicates();
        QVERIFY2(unnamed.isEmpty(), qPrintable(u"\n  "_s + unnamed.join(u"\n  "_s)));
    }

    // The rule itself, on a small screen: it finds what a reader would miss.
    void theRuleFindsAnUnnamedControl_data()
    {
        // `found` is true where the check must report the snippet and false where it must stay
        // silent.
        QTest::addColumn<QByteArray>("control");
        QTest::addColumn<bool>("found");
        QTest::newRow("bare mouse area") << "MouseArea { anchors.fill: parent; onClicked: {} }"_ba << true;
        QTest::newRow("tap handler on an image")
            << "Rectangle { anchors.fill: parent; TapHandler { onTapped: {} } }"_ba << true;
        QTest::newRow("role without a name")
            << "MouseArea { anchors.fill: parent; Accessible.role: Accessible.Button }"_ba << true;
        QTest::newRow("a named button")
            << "MouseArea { anchors.fill: parent; Accessible.role: Accessible.Button; Accessible.name: 'Play' }"_ba
            << false;
        QTest::newRow("a named parent lends its name")
            << "Item { anchors.fill: parent; Accessible.role: Accessible.Button; Accessible.name: 'Play';"
               " TapHandler {} }"_ba
            << false;
        QTest::newRow("ignored on purpose")
            << "MouseArea { anchors.fill: parent; Accessible.ignored: true }"_ba << false;
        QTest::newRow("hidden") << "MouseArea { anchors.fill: parent; visible: false }"_ba << false;
        QTest::newRow("disabled") << "MouseArea { anchors.fill: parent; enabled: false }"_ba << false;
        QTest::newRow("a text input without a name") << "TextInput { width: 100; height: 20 }"_ba << true;
        QTest::newRow("a control without text") << "Button {}"_ba << true;
        QTest::newRow("a named time wheel") << "Tumbler { model: 3; Accessible.name: 'Hour' }"_ba << false;
        QTest::newRow("an unnamed time wheel") << "Tumbler { model: 3 }"_ba << true;
    }

    void theRuleFindsAnUnnamedControl()
    {
        QFETCH(QByteArray, control);
        QFETCH(bool, found);
        QQmlEngine engine;
        QQmlComponent component(&engine);
        // The snippet sits in an item of 200 by 200, so that `anchors.fill: parent` gives it a
        // real area.
        component.setData("import QtQuick\nimport QtQuick.Controls.Basic\nItem { width: 200; height: 200\n"
                + control + "\n}",
            QUrl());
        // Declared after the engine and so destroyed before it. create() returns null on a QML
        // error, and the next line then shows the reason.
        std::unique_ptr<QObject> object(component.create());
        QVERIFY2(object, qPrintable(component.errorString()));
        QStringList unnamed;
        AccessibleTree::unnamedControls(qobject_cast<QQuickItem *>(object.get()), unnamed);
        // With `found` true the list must not be empty (false != true); with `found` false it must
        // be (true != false).
        QVERIFY2(unnamed.isEmpty() != found, qPrintable(unnamed.join(u'\n')));
    }
};

QTEST_MAIN(TestScreenReader)
#include "tst_screenreader.moc"
