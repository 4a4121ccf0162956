/*
 * Checks two basics of the user interface: that the bundled fonts register with the styles asked
 * for, and that the composed window opens at its starting size, dark and resizable, with no server
 * to talk to.
 */
#include "support/ComposedWindow.h"
#include "ui/FontRegistry.h"

#include <QFontDatabase>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(VelmoPlugin)

using namespace Qt::StringLiterals;

class TestMainWindow : public QObject {
    Q_OBJECT

private slots:
    void bundledFontsRegister()
    {
        const QStringList families = FontRegistry::registerBundledFonts();
        QVERIFY(families.contains(u"Lexend"_s));
        QVERIFY(families.contains(FontRegistry::displayFamily));
        // Each weight is looked up by its style name, so a missing one is named in the failure.
        for (const QString &style :
            { u"ExtraLight"_s, u"Light"_s, u"Regular"_s, u"Medium"_s, u"SemiBold"_s, u"Bold"_s })
            QVERIFY2(QFontDatabase::styles(u"Lexend"_s).contains(style), qPrintable(style));
    }

    void opensAPhoneSizedDarkWindow()
    {
        // Declared before the window, so it is destroyed after it and the data folder outlives its
        // user.
        QTemporaryDir data;
        HushdeckApp::Settings settings;
        settings.dataDirectory = data.path();
        // Nothing answers: the window opens without a catalogue.
        settings.backendBaseUrl = u"http://127.0.0.1:9"_s;
        ComposedWindow composed;
        QString error;
        QVERIFY2(composed.open(settings, &error), qPrintable(error));
        QQuickWindow *window = composed.window();
        QCOMPARE(window->size(), QSize(390, 844));
        // Lightness runs from 0 to 255, so below 40 is close to black.
        QVERIFY(window->color().lightness() < 40);
        window->resize(600, 900); // resizable
        QTRY_COMPARE(window->width(), 600);
    }
};

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
