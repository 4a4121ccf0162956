#include "ui/ScreenScale.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(VelmoPlugin)

using namespace Qt::StringLiterals;

class TestLayoutScale : public QObject {
    Q_OBJECT

private slots:
    void formulas_data()
    {
        QTest::addColumn<QSizeF>("screen");
        QTest::addColumn<bool>("tablet");
        QTest::addColumn<bool>("shortPhone");
        QTest::addColumn<double>("width100");
        QTest::addColumn<double>("height100");
        QTest::addColumn<double>("size60");
        QTest::addColumn<double>("font16");

        // design frame: every design value is its own size
        QTest::newRow("375x812 design frame")
            << QSizeF(375, 812) << false << false << 100.0 << 100.0 << 60.0 << 16.0;
        QTest::newRow("390x844 default window")
            << QSizeF(390, 844) << false << false << 104.0 << 103.9409 << 62.4 << 16.64;
        QTest::newRow("375x667 short phone")
            << QSizeF(375, 667) << false << true << 100.0 << 82.1429 << 60.0 << 16.0;
        QTest::newRow("320x568 small short phone")
            << QSizeF(320, 568) << false << true << 85.3333 << 69.9507 << 51.2 << 13.6533;
        QTest::newRow("414x896 tall phone")
            << QSizeF(414, 896) << false << false << 110.4 << 110.3448 << 66.24 << 17.664;
        // tablets: sizes against 750, fonts at 0.7
        QTest::newRow("768x1024 tablet")
            << QSizeF(768, 1024) << true << false << 204.8 << 126.1084 << 61.44 << 22.9376;
        QTest::newRow("1024x1366 large tablet")
            << QSizeF(1024, 1366) << true << false << 273.0667 << 168.2266 << 81.92 << 30.5835;
        QTest::newRow("1366x1024 landscape tablet")
            << QSizeF(1366, 1024) << true << false << 364.2667 << 126.1084 << 109.28 << 40.7979;
        // the tablet threshold: a shorter side of 600 is a tablet, 599 is not
        QTest::newRow("600x960 smallest tablet")
            << QSizeF(600, 960) << true << false << 160.0 << 118.2266 << 48.0 << 17.92;
        QTest::newRow("599x1000 widest phone")
            << QSizeF(599, 1000) << false << false << 159.7333 << 123.1527 << 95.84 << 25.5573;
    }

    void formulas()
    {
        QFETCH(QSizeF, screen);
        QFETCH(bool, tablet);
        QFETCH(bool, shortPhone);
        QFETCH(double, width100);
        QFETCH(double, height100);
        QFETCH(double, size60);
        QFETCH(double, font16);

        ScreenScale scale(nullptr);
        scale.setScreenSize(screen);
        QCOMPARE(scale.isPadDevice(), tablet);
        QCOMPARE(scale.isShortPhone(), shortPhone);
        QCOMPARE(qRound(ScreenScale::scaledWidth(screen, 100) * 1e4), qRound(width100 * 1e4));
        QCOMPARE(qRound(ScreenScale::scaledHeight(screen, 100) * 1e4), qRound(height100 * 1e4));
        QCOMPARE(qRound(ScreenScale::scaledSize(screen, 60) * 1e4), qRound(size60 * 1e4));
        QCOMPARE(qRound(ScreenScale::scaledFontSize(screen, 16) * 1e4), qRound(font16 * 1e4));
        // The factors the QML helpers multiply by.
        QCOMPARE(qRound(scale.widthFactor() * 100 * 1e4), qRound(width100 * 1e4));
        QCOMPARE(qRound(scale.sizeFactor() * 60 * 1e4), qRound(size60 * 1e4));
        QCOMPARE(qRound(scale.fontFactor() * 16 * 1e4), qRound(font16 * 1e4));
    }

    void withoutAWindowTheDesignFrameIsTheScreen()
    {
        const ScreenScale scale(nullptr);
        QCOMPARE(scale.screen(), QSizeF(375, 812));
        QCOMPARE(scale.widthFactor(), 1.0);
        QCOMPARE(scale.heightFactor(), 1.0);
    }

    void followsTheWindowItIsGiven()
    {
        ScreenScale scale(nullptr);
        QSignalSpy changed(&scale, &ScreenScale::screenChanged);
        auto window = std::make_unique<QWindow>();
        window->resize(390, 844);
        scale.setWindow(window.get());
        QCOMPARE(scale.screen(), QSizeF(390, 844));
        QCOMPARE(changed.size(), 1);

        window->resize(768, 1024);
        QTRY_COMPARE(scale.screen(), QSizeF(768, 1024));
        QVERIFY(scale.isPadDevice());

        // A closed window leaves the last size in place.
        window.reset();
        QCOMPARE(scale.window(), nullptr);
        QCOMPARE(scale.screen(), QSizeF(768, 1024));
    }

    void qmlBindingsFollowTheScreen()
    {
        QQmlEngine engine;
        engine.addImportPath(u"qrc:/"_s);
        QQmlComponent component(&engine);
        component.setData(R"(
            import QtQuick
            import Velmo
            Item {
                width: Scaling.scaledWidth(100)
                height: Scaling.scaledHeight(100)
                property real gap: Scaling.scaledSize(60)
                property real text: Scaling.scaledFontSize(16)
                property bool tablet: Scaling.isPadDevice
                property bool shortPhone: Scaling.isShortPhone
            }
        )",
            QUrl(u"qrc:/scaled.qml"_s));
        std::unique_ptr<QObject> item(component.create());
        QVERIFY2(item, qPrintable(component.errorString()));
        QCOMPARE(item->property("width").toDouble(), 100.0);

        auto *scale = ScreenScale::of(&engine);
        QVERIFY(scale);
        scale->setScreenSize({ 768, 1024 });
        QCOMPARE(item->property("width").toDouble(), 204.8);
        QCOMPARE(qRound(item->property("gap").toDouble() * 100), 6144);
        QCOMPARE(qRound(item->property("text").toDouble() * 1e4), 229376);
        QCOMPARE(item->property("tablet").toBool(), true);

        scale->setScreenSize({ 375, 667 });
        QCOMPARE(item->property("shortPhone").toBool(), true);
        QCOMPARE(qRound(item->property("height").toDouble() * 1e4), 821429);
    }
};

QTEST_MAIN(TestLayoutScale)
#include "tst_layoutscale.moc"
