// velmo-artwork paints the illustrated pictures of Velmo's catalogue (skies,
// clouds, landscapes, illustrations, cards) as PNG files; the line icons are SVG
// files written by icons.py beside it. Both write into src/resources/images.
//     velmo-artwork [--out FOLDER] [NAME...]
#include "Artwork.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <cstdio>

// Registers the typeface, then walks a fixed table that pairs an output name with a paint function
// and saves each chosen picture as a PNG. Positional arguments narrow the table; with none given,
// every entry is painted. The application object has to exist before the parser reads its
// arguments and before fonts are registered, and the fonts have to be registered before a painter
// letters anything with them. The first folder or file that fails ends the run with exit code 1,
// and pictures saved before it stay on disk.
int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Paints Velmo's illustrated pictures."));
    parser.addHelpOption();
    const QCommandLineOption out(QStringLiteral("out"), QStringLiteral("Folder for the PNG files."),
        QStringLiteral("folder"), QStringLiteral(VELMO_IMAGES_DIR));
    parser.addOption(out);
    parser.addPositionalArgument(
        QStringLiteral("names"), QStringLiteral("Pictures to paint (default: all)."));
    parser.process(app);

    // The cards are lettered in the application's own typeface.
    const QDir fonts(QStringLiteral(VELMO_FONTS_DIR));
    // entryList() returns bare file names, so filePath() puts the folder back in front of each
    // one.
    for (const QString &file : fonts.entryList({ QStringLiteral("Lexend-*.ttf") }))
        QFontDatabase::addApplicationFont(fonts.filePath(file));

    // The name serves twice: it is matched against the command line and becomes the file name, so
    // changing its spelling here changes both. paint is called without arguments, so functions
    // that take some are wrapped in a lambda with the values fixed.
    const QList<Artwork> artworks {
        { QStringLiteral("nightBackground"), paintNightBackground },
        { QStringLiteral("musicStarBackground"), paintMusicStarBackground },
        { QStringLiteral("starBackgroundTop"), paintStarBackgroundTop },
        { QStringLiteral("cloudBackground"), paintCloudBackground },
        { QStringLiteral("clouds"), paintClouds },
        { QStringLiteral("mountains"), paintMountains },
        { QStringLiteral("streackBackground"), paintStreakBackground },
        { QStringLiteral("streackStoryBottomIcon"), paintStreakStoryBottom },
        { QStringLiteral("onboarding1"), paintOnboardingStories },
        { QStringLiteral("onboarding2"), paintOnboardingMusic },
        { QStringLiteral("onboarding3"), paintOnboardingMeditation },
        { QStringLiteral("onboarding4"), paintOnboardingSleep },
        { QStringLiteral("sleepBetterIcon"), paintSleepBetter },
        { QStringLiteral("supportIcon"), paintSupport },
        { QStringLiteral("streackHomeIcon"), [] { return paintStreakFlame(300, false); } },
        { QStringLiteral("streackContainerIcon"), [] { return paintStreakFlame(450, true); } },
        { QStringLiteral("playedStoryBannerIcon"), paintPlayedStoryBanner },
        { QStringLiteral("emptyDataIcon"), paintEmptyData },
        { QStringLiteral("ratingPopupIcon"), paintRatingPopup },
        { QStringLiteral("loaderUserReview1"), [] { return paintUserReview(0); } },
        { QStringLiteral("loaderUserReview2"), [] { return paintUserReview(1); } },
        { QStringLiteral("loaderUserReview3"), [] { return paintUserReview(2); } },
        { QStringLiteral("testimonialsUserCard"), paintTestimonialsUserCard },
        { QStringLiteral("appScanIcon"), paintAppScan },
    };

    const QStringList wanted = parser.positionalArguments();
    const QDir folder(parser.value(out));
    // mkpath() also succeeds when the folder is already there, so repeated runs into one folder
    // work.
    if (!QDir().mkpath(folder.path())) {
        std::fprintf(stderr, "velmo-artwork: cannot create %s\n", qPrintable(folder.path()));
        return 1;
    }
    int painted = 0;
    for (const Artwork &artwork : artworks) {
        // The match is exact and case-sensitive, without the .png ending: "clouds" selects one
        // entry and does not touch "cloudBackground".
        if (!wanted.isEmpty() && !wanted.contains(artwork.name))
            continue;
        const QString path = folder.filePath(artwork.name + QStringLiteral(".png"));
        // PNG is lossless, so quality 0 costs no detail; it asks for the smallest file at the
        // price of slower saving.
        if (!artwork.paint().save(path, "PNG", 0)) {
            std::fprintf(stderr, "velmo-artwork: cannot write %s\n", qPrintable(path));
            return 1;
        }
        ++painted;
    }
    std::printf("velmo-artwork: painted %d pictures into %s\n", painted, qPrintable(folder.path()));
    return 0;
}
