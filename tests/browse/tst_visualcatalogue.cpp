/*
 * Exercises the picture, colour and font lookups against the bundled resources, partly by direct
 * C++ calls and partly through small QML scenes built from strings. Picture names go through
 * ImageResource to a file path or URL. The tests decode that file themselves, or load it in a QML
 * scene, and compare the result with what the providers, AssetPictures or AssetImage deliver. Test
 * functions with a _data partner run once per row, and the QML tests build a fresh engine for each
 * run, so no loaded scene carries over. Font registration is the one setup step, done before the
 * first test.
 */
#include "ui/AssetPictures.h"
#include "ui/ColorResource.h"
#include "ui/FontRegistry.h"
#include "ui/Fonts.h"
#include "ui/ImageResource.h"
#include "ui/TintedImageProvider.h"

#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

// A statically linked QML plugin must be referenced from the executable, or the linker may drop it
// and "import Velmo" in the inline scenes would fail.
Q_IMPORT_QML_PLUGIN(VelmoPlugin)

using namespace Qt::StringLiterals;

namespace {

// Every picture the screens name. A name missing from the catalogue, or a file
// missing behind a name, is a defect the screens would show as an empty frame.
const QStringList screenImageNames {
    u"aboutIcon"_s,
    u"accountIcon"_s,
    u"contactUsIcon"_s,
    u"privacyIcon"_s,
    u"rateIcon"_s,
    u"settingSupportIcon"_s,
    u"shareIcon"_s,
    u"termsIcon"_s,
    u"deleteIcon"_s,
    u"voiceIcon"_s,
    u"backButtonIcon"_s,
    u"closeIcon"_s,
    u"appScanIcon"_s,
    u"streackBackground"_s,
    u"streackStoryBottomIcon"_s,
    u"streackContainerIcon"_s,
    u"streakEmptyIcon"_s,
    u"streakFillIcon"_s,
    u"streackHomeIcon"_s,
    u"playedStoryBannerIcon"_s,
    u"backward15Icon"_s,
    u"forward15Icon"_s,
    u"sleepPauseIcon"_s,
    u"sleepPlayIcon"_s,
    u"clouds"_s,
    u"musicStarBackground"_s,
    u"smallPauseIcon"_s,
    u"pauseIcon"_s,
    u"searchIcon"_s,
    u"clearIcon"_s,
    u"emptyDataIcon"_s,
    u"homeIcon"_s,
    u"storiesIcon"_s,
    u"musicIcon"_s,
    u"meditationIcon"_s,
    u"settingIcon"_s,
    u"nightBackground"_s,
    u"cloudBackground"_s,
    u"starBackgroundTop"_s,
    u"mountains"_s,
    u"onboarding1"_s,
    u"onboarding2"_s,
    u"onboarding3"_s,
    u"onboarding4"_s,
    u"sleepBetterIcon"_s,
    u"harvardUniversityIcon"_s,
    u"univerCityIcon"_s,
    u"loaderUserReview1"_s,
    u"loaderUserReview2"_s,
    u"loaderUserReview3"_s,
    u"testimonialIcon"_s,
    u"testimonialsUserCard"_s,
    u"ratingPopupIcon"_s,
    u"roundeCloseIcon"_s,
    u"supportIcon"_s,
    u"updateIcon"_s,
    // the player's lock, the quiz options
    u"lock"_s,
    u"unlockIcon"_s,
    u"onboardingStoryIcon"_s,
    u"onboardingMeditationIcon"_s,
    u"onboardingMusicIcon"_s,
    u"mindIcon"_s,
    u"stressIcon"_s,
    u"fallSleepIcon"_s,
    u"happinessIcon"_s,
    u"performanceIcon"_s,
    u"ambientIcon"_s,
    // the item cards' content-type marks
    u"bookIcon"_s,
    u"detailMusicIcon"_s,
    u"detailMeditationIcon"_s,
};

// Counts the pixels whose alpha is above 32 of 255, so that faint haze does not pass for a
// picture. An image without an alpha channel converts to alpha 255 throughout and counts in full;
// a null image has no rows and gives 0.
int opaquePixels(const QImage &image)
{
    int count = 0;
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        // The comparison adds 0 or 1: alpha 32 adds nothing, alpha 33 adds one.
        for (int x = 0; x < argb.width(); ++x)
            count += qAlpha(argb.pixel(x, y)) > 32;
    }
    return count;
}

} // namespace

// Qt Test runs the private slots as tests in the order they are declared, and a slot with the
// _data suffix fills the table for its partner. The class has no fields, so a test can't depend on
// values left by an earlier one.
class TestVisualCatalogue : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this once ahead of the tests. fonts() checks the family and style really
    // drawn, so registration has to come first.
    void initTestCase() { FontRegistry::registerBundledFonts(); }

    // Gathers the missing names before failing, so one run reports the complete list instead of
    // stopping at the first.
    void catalogueHoldsEveryNameTheScreensUse()
    {
        QStringList missing;
        for (const QString &name : screenImageNames) {
            if (!ImageResource::allNames().contains(name))
                missing.append(name);
        }
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(u", "_s)));
        QStringList names = ImageResource::allNames();
        // removeDuplicates() returns how many entries it removed, so 0 means the names are unique.
        // It changes the list, hence the local copy.
        QCOMPARE(names.removeDuplicates(), 0);
    }

    // The rows come from the catalogue, not from the list above, so a picture that no listed
    // screen name refers to is loaded as well.
    void everyImageLoads_data()
    {
        QTest::addColumn<QString>("name");
        for (const QString &name : ImageResource::allNames())
            QTest::newRow(qPrintable(name)) << name;
    }

    void everyImageLoads()
    {
        QFETCH(QString, name);
        const ImageResource images(nullptr);
        QVERIFY(images.contains(name));
        const QUrl url = images.url(name);
        QCOMPARE(url.scheme(), u"qrc"_s);
        // The dot after the name makes the match cover the whole base name: for "lock", a file
        // called lockIcon.svg would not pass. The extension is left open, since pictures may be
        // vector or bitmap.
        QVERIFY2(
            url.path().startsWith(u"/Velmo/resources/images/"_s + name + u'.'), qPrintable(url.toString()));

        // QFile and QImageReader need a file path; the qrc URL checked above is the form QML uses.
        const QString path = ImageResource::filePath(name);
        QVERIFY(QFile::exists(path));
        QImageReader reader(path);
        QVERIFY2(reader.canRead(), qPrintable(reader.errorString()));
        // The size is asked for before read(), because the scaled size derives from it and must be
        // set before decoding.
        const QSize natural = reader.size();
        // The fit below keeps the aspect: a 375x812 picture becomes 44x96. For a very long, thin
        // picture the short side could round down to 0, which is why the result is raised to at
        // least 1x1.
        QVERIFY(natural.isValid() && !natural.isEmpty());
        // Decoded at a screen size, as the screens ask for it; vector pictures render.
        reader.setScaledSize(natural.scaled(96, 96, Qt::KeepAspectRatio).expandedTo({ 1, 1 }));
        const QImage image = reader.read();
        QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
        // A file can decode without error and still be fully transparent, so success alone doesn't
        // prove there is something to see.
        QVERIFY2(opaquePixels(image) > 0, "the picture is empty");
    }

    void pictureFormatsMatchTheirUse_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("suffix");
        // Line icons stay sharp at every scale; the painted skies are bitmaps.
        QTest::newRow("tab icon") << u"homeIcon"_s << u".svg"_s;
        QTest::newRow("player glyph") << u"forward15Icon"_s << u".svg"_s;
        QTest::newRow("content mark") << u"bookIcon"_s << u".svg"_s;
        QTest::newRow("night sky") << u"nightBackground"_s << u".png"_s;
        QTest::newRow("clouds") << u"cloudBackground"_s << u".png"_s;
    }

    void pictureFormatsMatchTheirUse()
    {
        QFETCH(QString, name);
        QFETCH(QString, suffix);
        // An empty path ends with neither suffix, so a name that has dropped out of the catalogue
        // fails here too.
        QVERIFY(ImageResource::filePath(name).endsWith(suffix));
    }

    // The aspect is width divided by height, written as the frame's own numbers so that a row can
    // be compared with the design.
    void backgroundsKeepTheirFrames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("aspect");
        QTest::newRow("night sky, the design frame") << u"nightBackground"_s << 375.0 / 812.0;
        QTest::newRow("clouds, the phone frame") << u"cloudBackground"_s << 683.0 / 542.0;
        QTest::newRow("star band") << u"starBackgroundTop"_s << 352.0 / 47.0;
    }

    void backgroundsKeepTheirFrames()
    {
        QFETCH(QString, name);
        QFETCH(double, aspect);
        const QSize size = QImageReader(ImageResource::filePath(name)).size();
        // The cast keeps the division from being an integer one. The tolerance is absolute, so it
        // is tighter for wide pictures: at 352x47 the aspect is about 7.49, and one pixel of width
        // shifts it by 0.02, which fails.
        QVERIFY(qAbs(double(size.width()) / size.height() - aspect) < 0.01);
    }

    void unknownImageNameIsReportedAndEmpty()
    {
        const ImageResource images(nullptr);
        // The expected message has to be announced before the call that logs it, and the test
        // fails if it never arrives.
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(u"no picture is named.*lockIcon"_s));
        QVERIFY(images.url(u"lockIcon"_s).isEmpty());
        QVERIFY(!images.contains(u"lockIcon"_s));
        // The name is a relative path leading out of the picture folder to a font. It must give an
        // empty path like another unknown name.
        QVERIFY(ImageResource::filePath(u"../fonts/Lexend-Bold"_s).isEmpty());
    }

    // Requests a tinted picture straight from the provider, without an engine, and then checks
    // that an unknown picture and an unreadable colour both give a null image.
    void tintingKeepsShapeAndTakesColour()
    {
        TintedImageProvider provider;
        const QColor purple = ColorResource::appPurple();
        QSize size;
        const QImage image
            = provider.requestImage(TintedImageProvider::id(u"lock"_s, purple), &size, { 40, 40 });
        QVERIFY(!image.isNull());
        QCOMPARE(size, QSize(40, 40));
        const QImage plain = QImageReader(ImageResource::filePath(u"lock"_s)).read().scaled(40, 40);
        int coloured = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                // Soft edge pixels are left out: where colour is stored multiplied by alpha,
                // reading it back from a faint pixel rounds, and an exact comparison would fail.
                if (pixel.alpha() < 250)
                    continue;
                ++coloured;
                // rgb() reports alpha as 255 on both sides, so a pixel with alpha 251 still
                // matches when its colour does.
                QCOMPARE(pixel.rgb(), purple.rgb());
            }
        }
        // Without this count the loop would pass on a fully transparent image, having compared
        // nothing.
        QVERIFY(coloured > 20);
        QVERIFY(
            provider.requestImage(TintedImageProvider::id(u"nothing"_s, purple), &size, { 40, 40 }).isNull());
        // The id is the picture name, a slash and the colour; here only the colour part is wrong.
        QVERIFY(provider.requestImage(u"lock/notacolour"_s, &size, { 40, 40 }).isNull());
    }

    void tintedUrlLoadsThroughTheEngine()
    {
        // The engine is declared first so that it is destroyed last, after the component and the
        // object created from it. The other QML tests keep the same order.
        QQmlEngine engine;
        // Lets the engine look for the Velmo module under the resource root.
        engine.addImportPath(u"qrc:/"_s);
        QQmlComponent component(&engine);
        // The raw string ends at the first closing parenthesis directly followed by a double
        // quote, so the QML inside must not contain that pair.
        component.setData(R"(
            import QtQuick
            import Velmo
            Image { asynchronous: false; source: ImageResource.tinted("lock", ColorResource.appPurple)
                    sourceSize: Qt.size(24, 24) }
        )",
            QUrl(u"qrc:/tinted.qml"_s));
        std::unique_ptr<QObject> image(component.create());
        QVERIFY2(image, qPrintable(component.errorString()));
        // Ready means that the URL built by ImageResource.tinted in QML was also resolved and
        // loaded by this engine, a path the direct provider test does not take.
        QTRY_COMPARE(image->property("status").toInt(), 1); // Image.Ready
    }

    // A painting shown near the default window size decodes from its smaller copy;
    // larger, it decodes from the painting itself, never from a copy scaled up.
    void assetPictureDecodesTheSmallestFileThatCoversIt_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSizeF>("size");
        QTest::addColumn<QString>("file");
        QTest::newRow("sky, the design size")
            << u"nightBackground"_s << QSizeF(375, 812) << u"nightBackground@375x812.png"_s;
        // A copy has to cover both width and height. At 375x813 the 375x812 copy is one row short,
        // so the 400x866 copy is expected.
        QTest::newRow("sky, a pixel past the design size")
            << u"nightBackground"_s << QSizeF(375, 813) << u"nightBackground@400x866.png"_s;
        QTest::newRow("sky, the default window")
            << u"nightBackground"_s << QSizeF(390, 844) << u"nightBackground@400x866.png"_s;
        QTest::newRow("sky, exactly the copy")
            << u"nightBackground"_s << QSizeF(400, 866) << u"nightBackground@400x866.png"_s;
        QTest::newRow("sky, a pixel wider")
            << u"nightBackground"_s << QSizeF(401, 866) << u"nightBackground.png"_s;
        // 867 rows exceed the 866 of the largest sky copy expected here, so the choice falls to
        // the painting itself although the width still fits.
        QTest::newRow("sky, a pixel taller")
            << u"nightBackground"_s << QSizeF(400, 867) << u"nightBackground.png"_s;
        QTest::newRow("sky, twice the design size")
            << u"nightBackground"_s << QSizeF(750, 1624) << u"nightBackground.png"_s;
        QTest::newRow("clouds, the phone frame")
            << u"cloudBackground"_s << QSizeF(683, 542) << u"cloudBackground@683x542.png"_s;
        QTest::newRow("clouds, a wider window")
            << u"cloudBackground"_s << QSizeF(710, 564) << u"cloudBackground@720x572.png"_s;
        QTest::newRow("tab bar mountains") << u"mountains"_s << QSizeF(375, 77) << u"mountains@380x77.png"_s;
        // The same picture is used at two sizes: 380x77 covers 375x77 but not 390x79, which needs
        // the 420x85 copy.
        QTest::newRow("the sky's mountains, the default window")
            << u"mountains"_s << QSizeF(390, 79) << u"mountains@420x85.png"_s;
        QTest::newRow("a line icon") << u"homeIcon"_s << QSizeF(24, 24) << u"homeIcon.svg"_s;
        QTest::newRow("a picture without copies")
            << u"onboarding1"_s << QSizeF(100, 112) << u"onboarding1.png"_s;
    }

    // Finds out which file was chosen from the source URL that AssetImage sets for itself, after
    // giving it the row's size from outside.
    void assetPictureDecodesTheSmallestFileThatCoversIt()
    {
        QFETCH(QString, name);
        QFETCH(QSizeF, size);
        QFETCH(QString, file);
        QQmlEngine engine;
        engine.addImportPath(u"qrc:/"_s);
        QQmlComponent component(&engine);
        component.setData(R"(
            import QtQuick
            import Velmo
            AssetImage { fillMode: Image.Stretch }
        )",
            QUrl(u"qrc:/asset.qml"_s));
        std::unique_ptr<QObject> image(component.createWithInitialProperties({ { u"name"_s, name } }));
        QVERIFY2(image, qPrintable(component.errorString()));
        // Width and height arrive as two separate changes, so the item passes through a size that
        // isn't the row's. Waiting for Ready before reading the source lets it settle first.
        image->setProperty("width", size.width());
        image->setProperty("height", size.height());
        QTRY_COMPARE(image->property("status").toInt(), 1); // Image.Ready
        // The last part of the URL is the chosen file. Under Stretch the painted size equals the
        // item's size, so the 375x813 row must name the 400x866 copy and still paint 375x813.
        QCOMPARE(image->property("source").toUrl().toString(),
            u"image://"_s + ImageResource::assetProviderId + u"/plain/"_s + file);
        // What is drawn has the asked size, whichever file it came from.
        QCOMPARE(image->property("paintedWidth").toReal(), size.width());
        QCOMPARE(image->property("paintedHeight").toReal(), size.height());
    }

    // Served by the picture provider, a picture draws exactly as Qt Quick draws its
    // file: the same decoded size for each fill mode, the same pixels.
    void providedPictureDrawsAsItsFile_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("fillMode");
        // These are the numeric values of Image.Stretch, PreserveAspectFit, PreserveAspectCrop and
        // Pad, written as numbers because the mode reaches QML through an int property.
        const int stretch = 0, fit = 1, crop = 2, pad = 6;
        QTest::newRow("sky, crop, design size") << u"nightBackground"_s << QSize(375, 812) << crop;
        QTest::newRow("sky, crop, wide") << u"nightBackground"_s << QSize(600, 500) << crop;
        QTest::newRow("sky, stretch, larger than the painting")
            << u"nightBackground"_s << QSize(700, 1300) << stretch;
        QTest::newRow("clouds, stretch") << u"cloudBackground"_s << QSize(683, 542) << stretch;
        QTest::newRow("mountains, a pixel short") << u"mountains"_s << QSize(375, 76) << stretch;
        QTest::newRow("painting, fit, other aspect") << u"onboarding1"_s << QSize(200, 90) << fit;
        QTest::newRow("painting, pad") << u"onboarding1"_s << QSize(150, 150) << pad;
        QTest::newRow("icon, fit") << u"bookIcon"_s << QSize(14, 14) << fit;
        QTest::newRow("icon, fit, other aspect") << u"lock"_s << QSize(40, 25) << fit;
        QTest::newRow("icon, stretch") << u"lock"_s << QSize(30, 20) << stretch;
        QTest::newRow("icon, crop") << u"homeIcon"_s << QSize(24, 40) << crop;
    }

    // Renders both versions in one window, compares their reported sizes, then grabs the frame and
    // compares its two halves pixel by pixel.
    void providedPictureDrawsAsItsFile()
    {
        QFETCH(QString, name);
        QFETCH(QSize, size);
        QFETCH(int, fillMode);
        const ImageResource images(nullptr);
        QQmlEngine engine;
        engine.addImportPath(u"qrc:/"_s);
        QQmlComponent component(&engine);
        // Side by side on black: the file as Qt Quick loads it, and the provided picture.
        component.setData(R"(
            import QtQuick
            import Velmo
            Window {
                id: win
                required property url fileUrl
                required property url providedUrl
                required property size pictureSize
                required property int mode
                width: pictureSize.width * 2; height: pictureSize.height
                color: "black"
                visible: true
                Image {
                    x: 0; width: win.pictureSize.width; height: win.pictureSize.height
                    asynchronous: false; fillMode: win.mode; sourceSize: win.pictureSize
                    source: win.fileUrl
                }
                Image {
                    x: win.pictureSize.width; width: win.pictureSize.width; height: win.pictureSize.height
                    asynchronous: false; fillMode: win.mode; sourceSize: win.pictureSize
                    source: win.providedUrl
                    clip: true
                }
            }
        )",
            QUrl(u"qrc:/twopictures.qml"_s));
        // This has to run before the window is created: its pictures load synchronously, so the
        // provider behind providedUrl must already be on the engine. The returned object itself
        // isn't used afterwards.
        ImageResource::create(&engine, nullptr)->deleteLater(); // the providers
        std::unique_ptr<QObject> root(
            component.createWithInitialProperties({ { u"fileUrl"_s, images.urlForSize(name, size) },
                { u"providedUrl"_s, images.pictureUrl(name, size, fillMode) }, { u"pictureSize"_s, size },
                { u"mode"_s, fillMode } }));
        // The scene's properties are marked required, so leaving one out of the initial properties
        // makes creation fail here with the reason.
        QVERIFY2(root, qPrintable(component.errorString()));
        auto *window = qobject_cast<QQuickWindow *>(root.get());
        QVERIFY(window);
        // The window must be on screen and have handled its events before a frame is grabbed from
        // it.
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // Child items come in declaration order: index 0 is the file, index 1 the provided
        // picture.
        const QList<QQuickItem *> pictures = window->contentItem()->childItems();
        QCOMPARE(pictures.size(), 2);
        for (QQuickItem *picture : pictures)
            QCOMPARE(picture->property("status").toInt(), 1); // Image.Ready
        QCOMPARE(pictures.at(1)->property("sourceSize"), pictures.at(0)->property("sourceSize"));
        // The painted sizes are compared before the pixels, so a failure shows whether the
        // geometry or the drawing differs.
        QCOMPARE(pictures.at(1)->property("paintedWidth"), pictures.at(0)->property("paintedWidth"));
        QCOMPARE(pictures.at(1)->property("paintedHeight"), pictures.at(0)->property("paintedHeight"));
        // RGB32 ignores alpha, so only the visible colours over the black window are compared.
        const QImage frame = window->grabWindow().convertToFormat(QImage::Format_RGB32);
        const QImage fromFile = frame.copy(0, 0, size.width(), size.height());
        // The right half starts one picture width in: for a 375 wide picture, at x 375.
        const QImage provided = frame.copy(size.width(), 0, size.width(), size.height());
        QVERIFY(fromFile != QImage(fromFile.size(), QImage::Format_RGB32)); // something was drawn
        QCOMPARE(provided, fromFile);
    }

    // A picture prepared beside the main thread is the same decode, handed over
    // once; preparing it at a size it has since left is dropped.
    void preparedPictureIsTheSameDecodeOnce()
    {
        const QString path = ImageResource::filePathForSize(u"cloudBackground"_s, { 683, 542 });
        const QSize small(300, 240);
        const QSize large(683, 542);
        // Two sizes of the same file are prepared in turn, as when an item is resized after its
        // first request. Only the later size may be collected.
        AssetPictures::prepare(path, small, AssetPictures::Fill::Plain);
        AssetPictures::prepare(path, large, AssetPictures::Fill::Plain);
        QTest::qWait(200); // the pool has started on both
        QSize natural;
        // take() hands over the prepared image and fills in the natural size; decode() below does
        // the same work directly and serves as the reference.
        const QImage prepared = AssetPictures::take(path, large, AssetPictures::Fill::Plain, &natural);
        QSize decodedNatural;
        const QImage decoded
            = AssetPictures::decode(path, large, AssetPictures::Fill::Plain, &decodedNatural);
        // Checked before the comparison, because two null images compare equal and would hide a
        // failed decode.
        QVERIFY(!prepared.isNull());
        QCOMPARE(prepared, decoded);
        QCOMPARE(natural, decodedNatural);
        // The first take() removed the image, so asking again with the same arguments gives a null
        // one.
        QVERIFY(AssetPictures::take(path, large, AssetPictures::Fill::Plain, &natural).isNull());
        QVERIFY(AssetPictures::take(path, small, AssetPictures::Fill::Plain, &natural).isNull());
    }

    // A smaller copy is its painting as a decode at that size would give it: same
    // frame, same pixels. A painting changed without its copies fails here.
    void smallerCopiesMatchTheirPainting()
    {
        const QDir folder(ImageResource::folder);
        const QStringList copies = folder.entryList({ u"*@*.png"_s }, QDir::Files);
        // An empty listing would let the loop pass without checking anything, so a minimum number
        // of copies is required.
        QVERIFY(copies.size() >= 8);
        for (const QString &file : copies) {
            const QString name = file.section(u'@', 0, 0);
            const QString painting = ImageResource::filePath(name);
            QVERIFY2(painting.endsWith(u".png"_s), qPrintable(file));
            const QImage copy = QImage(folder.filePath(file)).convertToFormat(QImage::Format_ARGB32);
            QVERIFY2(!copy.isNull(), qPrintable(file));
            // Rebuilds the file name from the decoded pixels, so a copy whose real size differs
            // from the size in its name fails.
            QCOMPARE(file, u"%1@%2x%3.png"_s.arg(name).arg(copy.width()).arg(copy.height()));
            QImageReader reader(painting);
            const QSize natural = reader.size();
            // A copy must be smaller in both directions; one as wide or as high as its painting is
            // rejected.
            QVERIFY2(copy.width() < natural.width() && copy.height() < natural.height(), qPrintable(file));
            const double aspect = double(natural.width()) / natural.height();
            // The tolerance is relative, 1% of the painting's aspect. For a copy 77 pixels high,
            // one row too many or too few already shifts the aspect by about 1.3% and fails.
            QVERIFY2(qAbs(double(copy.width()) / copy.height() / aspect - 1) < 0.01, qPrintable(file));
            // The reader does the scaling as part of the decode, which is the result the stored
            // copy has to reproduce. It also gives both images the same dimensions for the loop
            // below.
            reader.setScaledSize(copy.size());
            const QImage expected = reader.read().convertToFormat(QImage::Format_ARGB32);
            int largest = 0;
            for (int y = 0; y < copy.height(); ++y) {
                for (int x = 0; x < copy.width(); ++x) {
                    const QRgb a = copy.pixel(x, y);
                    const QRgb b = expected.pixel(x, y);
                    // Keeps the worst difference of a single channel over the whole picture; an
                    // average would hide a small changed area.
                    largest = std::max({ largest, qAbs(qRed(a) - qRed(b)), qAbs(qGreen(a) - qGreen(b)),
                        qAbs(qBlue(a) - qBlue(b)), qAbs(qAlpha(a) - qAlpha(b)) });
                }
            }
            // Up to 2 steps of 255 are allowed for rounding: red 120 against 122 passes, against
            // 123 fails.
            QVERIFY2(largest <= 2, qPrintable(u"%1 differs by %2"_s.arg(file).arg(largest)));
        }
    }

    void assetPictureDecodesAtItsSettledSize()
    {
        QQmlEngine engine;
        engine.addImportPath(u"qrc:/"_s);
        QQmlComponent component(&engine);
        component.setData(R"(
            import QtQuick
            import Velmo
            AssetImage { name: "nightBackground" }
        )",
            QUrl(u"qrc:/asset.qml"_s));
        std::unique_ptr<QObject> image(component.create());
        QVERIFY2(image, qPrintable(component.errorString()));

        // Layout passes through several sizes in one turn: nothing is decoded until
        // it has settled, then the picture is decoded at the size it is shown.
        for (const QSizeF size : { QSizeF(0, 300), QSizeF(683, 542), QSizeF(375, 812) }) {
            // No events are processed between these changes, so the item goes through a size
            // without area, then 683x542, then 375x812 within one turn.
            image->setProperty("width", size.width());
            image->setProperty("height", size.height());
        }
        // This must stay ahead of the first waiting check, which runs the event loop and lets the
        // decode start.
        QVERIFY(image->property("source").toUrl().isEmpty());
        QTRY_COMPARE(image->property("status").toInt(), 1); // Image.Ready
        // The decode size is the last one set, not the 683x542 passed on the way.
        QCOMPARE(image->property("sourceSize").toSize(), QSize(375, 812));

        // Without a size there is nothing to show.
        image->setProperty("width", 0);
        // The source is cleared after a turn of the event loop, like it is set, so this waits
        // instead of checking at once.
        QTRY_VERIFY(image->property("source").toUrl().isEmpty());
    }

    // A closed sheet's picture is not decoded at start, and is there in the first
    // frame that shows it: decoded as it is shown, not a turn later.
    void hiddenAssetPictureDecodesAsItShows_data()
    {
        // The value is the name of the alias property to hide: the picture itself, or the sheet
        // around it, whose visibility the picture inherits.
        QTest::addColumn<QString>("hidden");
        QTest::newRow("hidden itself") << u"picture"_s;
        QTest::newRow("inside a hidden sheet") << u"sheet"_s;
    }
    void hiddenAssetPictureDecodesAsItShows()
    {
        QFETCH(QString, hidden);
        QQmlEngine engine;
        engine.addImportPath(u"qrc:/"_s);
        QQmlComponent component(&engine);
        // The aliases on the root let the C++ side reach the inner items by property name.
        component.setData(R"(
            import QtQuick
            import Velmo
            Item {
                property alias sheet: sheet
                property alias picture: picture
                property alias shown: shown
                AssetImage { id: shown; name: "lock"; width: 24; height: 24 }
                Item {
                    id: sheet
                    AssetImage { id: picture; name: "cloudBackground"; width: 120; height: 96 }
                }
            }
        )",
            QUrl(u"qrc:/hidden.qml"_s));
        std::unique_ptr<QObject> root(component.create());
        QVERIFY2(root, qPrintable(component.errorString()));
        auto *toHide = root->property(hidden.toLatin1().constData()).value<QObject *>();
        auto *picture = root->property("picture").value<QObject *>();
        // Hidden before events are processed, so the deferred decode finds the picture already
        // hidden.
        toHide->setProperty("visible", false);

        // The shown picture settles; the hidden one stays undecoded.
        auto *shown = root->property("shown").value<QObject *>();
        // Waiting for the visible picture proves that the event loop has turned and decoding has
        // had its chance, which gives the emptiness check on the hidden one its meaning.
        QTRY_COMPARE(shown->property("status").toInt(), 1); // Image.Ready
        QVERIFY(picture->property("source").toUrl().isEmpty());

        toHide->setProperty("visible", true);
        // A plain comparison on purpose: no events run after the item is shown, so the decode must
        // be finished when setProperty returns. A waiting check would also accept a picture that
        // comes a turn late.
        QCOMPARE(picture->property("status").toInt(), 1);
        QCOMPARE(picture->property("sourceSize").toSize(), QSize(120, 96));
    }

    void colours_data()
    {
        QTest::addColumn<QString>("name");
        // An invalid QColor in this column means that no fixed value is expected, and colours()
        // then skips the exact comparison.
        QTest::addColumn<QColor>("expected");
        // Hex-named colours are their names.
        QTest::newRow("app47557E") << u"app47557E"_s << QColor(0x47, 0x55, 0x7e);
        QTest::newRow("appA0A0A0") << u"appA0A0A0"_s << QColor(0xa0, 0xa0, 0xa0);
        QTest::newRow("appE6E7F2") << u"appE6E7F2"_s << QColor(0xe6, 0xe7, 0xf2);
        QTest::newRow("appF1F5F9") << u"appF1F5F9"_s << QColor(0xf1, 0xf5, 0xf9);
        // The others belong to the night sky (checked below), so no fixed value here.
        for (const char *name :
            { "appGreen", "appPurple", "appRed", "linearBackground", "notificationBackground" })
            QTest::newRow(name) << QString::fromLatin1(name) << QColor();
    }

    void colours()
    {
        QFETCH(QString, name);
        QFETCH(QColor, expected);
        const ColorResource colours(nullptr);
        QVERIFY(ColorResource::catalogueNames().contains(name));
        const QColor colour = colours.named(name);
        QVERIFY(colour.isValid());
        // An unknown name gives transparent, which counts as a valid colour, so it is the alpha
        // check that tells a real colour from that fallback.
        QCOMPARE(colour.alpha(), 255);
        if (expected.isValid())
            QCOMPARE(colour, expected);
        // The property a screen binds to gives the same colour.
        QCOMPARE(colours.property(name.toLatin1().constData()).value<QColor>(), colour);
    }

    // Checks relations instead of exact values, so the palette can be adjusted as long as it still
    // suits a dark screen. Lightness runs from 0 to 255.
    void nightColoursSuitADarkScreen()
    {
        // White text must stay readable on the backgrounds; the accent must stand out on them.
        for (const QColor &background :
            { ColorResource::linearBackground(), ColorResource::notificationBackground() })
            QVERIFY2(background.lightness() < 70, qPrintable(background.name()));
        // With a background lightness of 40, the accent must be above 100.
        QVERIFY(ColorResource::appPurple().lightness() > ColorResource::linearBackground().lightness() + 60);
        // Hue is in degrees with green at 120. A grey has hue -1 and fails.
        QVERIFY(ColorResource::appGreen().hue() > 90 && ColorResource::appGreen().hue() < 180);
        // Red lies where the hue circle wraps from 359 to 0, so its range is two pieces joined by
        // "or".
        QVERIFY(ColorResource::appRed().hue() > 300 || ColorResource::appRed().hue() < 20);
    }

    void unknownColourIsReportedAndTransparent()
    {
        const ColorResource colours(nullptr);
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(u"no colour named.*appBlue"_s));
        // The fallback is the transparent colour, not an invalid QColor.
        QCOMPARE(colours.named(u"appBlue"_s), QColor(Qt::transparent));
    }

    // Maps each PostScript name to the family and style that the drawn font must report. The
    // display face takes its family from FontRegistry, since that differs from being part of the
    // Lexend family.
    void fonts_data()
    {
        QTest::addColumn<QString>("postScriptName");
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("style");
        QTest::newRow("ExtraLight") << u"Lexend-ExtraLight"_s << u"Lexend"_s << u"ExtraLight"_s;
        QTest::newRow("Light") << u"Lexend-Light"_s << u"Lexend"_s << u"Light"_s;
        QTest::newRow("Regular") << u"Lexend-Regular"_s << u"Lexend"_s << u"Regular"_s;
        QTest::newRow("Medium") << u"Lexend-Medium"_s << u"Lexend"_s << u"Medium"_s;
        QTest::newRow("SemiBold") << u"Lexend-SemiBold"_s << u"Lexend"_s << u"SemiBold"_s;
        QTest::newRow("Bold") << u"Lexend-Bold"_s << u"Lexend"_s << u"Bold"_s;
        QTest::newRow("display face") << u"Billy"_s << FontRegistry::displayFamily << u"Regular"_s;
    }

    void fonts()
    {
        QFETCH(QString, postScriptName);
        QFETCH(QString, family);
        QFETCH(QString, style);
        const auto font = Fonts::fontNamed(postScriptName, 16.64);
        QVERIFY(font);
        // The requested 16.64 is rounded to whole pixels, giving 17; cutting off the fraction
        // would give 16.
        QCOMPARE(font->pixelSize(), 17);
        // The font the text is actually drawn with, not just the request.
        const QFontInfo drawn(*font);
        // QFontInfo describes the font that was matched, so a silently substituted family shows up
        // here.
        QCOMPARE(drawn.family(), family);
        QCOMPARE(drawn.styleName(), style);
        QVERIFY(Fonts::postScriptNames().contains(postScriptName));
    }

    // Two lookups behave differently for an unknown name: fontNamed() gives an empty result that
    // the caller must test, while named() logs a warning and still returns a usable font, the
    // Regular style.
    void unknownFontFallsBackLoudly()
    {
        QVERIFY(!Fonts::fontNamed(u"Lexend-Black"_s, 12));
        QVERIFY(!Fonts::fontNamed(u"Helvetica"_s, 12));
        const Fonts fonts;
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"no font is named.*Lexend-Black"_s));
        const QFont fallback = fonts.named(u"Lexend-Black"_s, 12);
        QCOMPARE(QFontInfo(fallback).styleName(), u"Regular"_s);
    }

    void kerningAddsLetterSpacing()
    {
        const Fonts fonts;
        const QFont spaced = fonts.named(u"Lexend-Medium"_s, 16, 0.14);
        QCOMPARE(spaced.letterSpacingType(), QFont::AbsoluteSpacing);
        // 0.14 is 8.96 sixty-fourths, so it is held as 8/64 (0.125) or 9/64 (about 0.141); both
        // lie within one step of 1/64.
        QVERIFY(qAbs(spaced.letterSpacing() - 0.14) <= 1.0 / 64); // stored in 64ths of a point
        // lexend() takes the bare style name, without the "Lexend-" prefix that named() expects.
        QCOMPARE(fonts.lexend(u"Medium"_s, 16).weight(), QFont::Medium);
    }
};

// Supplies main() with the application object the tests need. The moc output is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestVisualCatalogue)
#include "tst_visualcatalogue.moc"
