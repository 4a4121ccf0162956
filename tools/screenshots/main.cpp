// velmo-screenshots renders Velmo's screens offscreen at a phone's size and saves
// one PNG per screen and state, so that a change can be looked at.
//     velmo-screenshots [--out FOLDER] [--size 375x812] [--settle MS] [--language de]
//                       [--font-size PT] [--list] [PAGE...]
#include "ScreenshotPage.h"
#include "TourWorld.h"
#include "app/AppTranslator.h"
#include "ui/FontRegistry.h"
#include "ui/ScreenScale.h"

#include <QCommandLineParser>
#include <QDir>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickView>
#include <QTimer>
#include <QTranslator>
#include <QtQml/qqmlextensionplugin.h>
#include <cstdio>

// Pulls in the statically linked QML module; without this reference the linker could drop it and
// its types would not be found at run time.
Q_IMPORT_QML_PLUGIN(VelmoPlugin)

using namespace Qt::StringLiterals;

namespace {

// Prints the path on stdout only once the file is written, and errors on stderr, so stdout lists
// exactly the images that were saved.
bool save(QQuickView &view, const QString &path)
{
    const QImage image = view.grabWindow();
    if (image.isNull() || !image.save(path)) {
        std::fprintf(stderr, "velmo-screenshots: cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

// Opens the page in a view of its own, so no window state carries over from one page to the next.
// A root item with a pageCount above 1 is taken once per inner page: a count of 3 on a page named
// x gives x-1.png, x-2.png and x-3.png. Otherwise the result is a single x.png.
bool shoot(const ScreenshotPage &page, QSize size, int settle, const QDir &out)
{
    QQuickView view;
    if (!openPage(page, view, size, settle))
        return false;
    QQuickItem *root = view.rootObject();
    // A root item without the property yields an invalid QVariant and counts as one page.
    const int pages = root->property("pageCount").isValid() ? root->property("pageCount").toInt() : 1;
    if (pages <= 1)
        return save(view, out.filePath(page.name + u".png"_s));
    for (int index = 0; index < pages; ++index) {
        root->setProperty("page", index);
        // Lets the change of inner page take effect before the grab; the longer settle time was
        // already spent in opening the view.
        settleFor(150);
        if (!save(view, out.filePath(u"%1-%2.png"_s.arg(page.name).arg(index + 1))))
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    // The platform plugin is chosen when QGuiApplication is constructed, so this must come before
    // it. A value already in the environment wins, which allows a run on a real display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Software rendering needs no GPU. The choice has to be made before the first window's scene
    // graph starts.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(u"velmo-screenshots"_s);

    QCommandLineParser parser;
    parser.setApplicationDescription(u"Renders Velmo's screens offscreen and saves them as PNG files."_s);
    parser.addHelpOption();
    const QCommandLineOption out(u"out"_s, u"Folder for the PNG files."_s, u"folder"_s, u"screenshots"_s);
    const QCommandLineOption size(u"size"_s, u"Window size in points."_s, u"WxH"_s, u"375x812"_s);
    const QCommandLineOption settle(u"settle"_s,
        u"Milliseconds to let a screen load and animate before it is taken."_s, u"ms"_s, u"1200"_s);
    const QCommandLineOption list(u"list"_s, u"List the pages and exit."_s);
    const QCommandLineOption fontSize(u"font-size"_s,
        u"The desktop's text size in points, as a listener who asks for larger text has it (11 is the usual)."_s,
        u"points"_s);
    const QCommandLineOption content(u"content"_s,
        u"Sample content the tour's local backend serves (default: the generated sample content)."_s,
        u"folder"_s, QStringLiteral(VELMO_SOURCE_DIR "/.cache/sample-content"));
    const QCommandLineOption language(u"language"_s,
        u"Shows the texts in this language's translation (default: English, the source)."_s, u"name"_s);
    parser.addOptions({ out, size, settle, list, content, language, fontSize });
    parser.addPositionalArgument(u"pages"_s, u"Pages to take (default: all)."_s);
    parser.process(app);

    const QList<ScreenshotPage> pages = screenshotPages();
    // Answered before the other options are checked and before a backend or an output folder is
    // needed.
    if (parser.isSet(list)) {
        for (const ScreenshotPage &page : pages)
            std::printf("%s\n", qPrintable(page.name));
        return 0;
    }
    const QStringList dimensions = parser.value(size).split(u'x');
    // value() gives an empty string for a missing part, which toInt() turns into 0. So "375"
    // becomes 375x0, which isEmpty() rejects, just as it does a zero or negative side.
    const QSize windowSize(dimensions.value(0).toInt(), dimensions.value(1).toInt());
    if (windowSize.isEmpty()) {
        std::fprintf(stderr, "velmo-screenshots: bad --size %s\n", qPrintable(parser.value(size)));
        return 2;
    }
    const QStringList wanted = parser.positionalArguments();
    // Checks every name before the first page is rendered, so a misspelt one ends the run with no
    // images written. Exit code 2 marks a bad argument, 1 a failure to produce the output.
    for (const QString &name : wanted) {
        if (std::none_of(
                pages.begin(), pages.end(), [&](const ScreenshotPage &page) { return page.name == name; })) {
            std::fprintf(stderr, "velmo-screenshots: no page is named %s (see --list)\n", qPrintable(name));
            return 2;
        }
    }
    const QDir folder(parser.value(out));
    if (!QDir().mkpath(folder.path())) {
        std::fprintf(stderr, "velmo-screenshots: cannot create %s\n", qPrintable(folder.path()));
        return 1;
    }

    // English is the source language and needs no translation.
    const QLocale locale(parser.value(language));
    // Lives in main's scope because Qt keeps only a pointer to an installed translator and does
    // not own it.
    QTranslator translator;
    if (parser.isSet(language) && locale.language() != QLocale::English
        && !AppTranslator::install(translator, locale)) {
        std::fprintf(
            stderr, "velmo-screenshots: no translation for %s\n", qPrintable(parser.value(language)));
        return 2;
    }
    if (parser.isSet(fontSize)) {
        // Starts from the current default font, so only the size changes and the family stays. It
        // is set before any page is loaded.
        QFont desktop = QGuiApplication::font();
        desktop.setPointSizeF(parser.value(fontSize).toDouble());
        QGuiApplication::setFont(desktop);
    }
    // Must precede the loop below, where a page's setup may start the world with this folder.
    TourWorld::setContentFolder(parser.value(content));
    FontRegistry::registerBundledFonts();
    QQuickStyle::setStyle(u"Basic"_s);
    bool shotAll = true;
    // Pages are taken in the order of the page list, not of the command line, and a name given
    // twice is taken once. With no names, all are taken.
    for (const ScreenshotPage &page : pages) {
        if (!wanted.isEmpty() && !wanted.contains(page.name))
            continue;
        // The assignment is intended: the first failure ends the loop and leaves shotAll false for
        // the exit code.
        if (!(shotAll = shoot(page, windowSize, parser.value(settle).toInt(), folder)))
            break;
    }
    // Reached after a failed page too, so the backend process is stopped before main returns and
    // app is destroyed.
    TourWorld::shutDown();
    return shotAll ? 0 : 1;
}
