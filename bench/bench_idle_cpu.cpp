// Velmo idle on Home: the process's CPU time while nothing happens, next to a bare
// Qt Quick window idle in the same run. Prints % of one core and ratios; never
// fails on a number.
//
// One process, offscreen with the software scene graph (the worst case a desktop
// without GPU meets): the real window (Main.qml over HushdeckApp, the real store
// and the real velmo-backend serving the sample content), on Home once the feed is
// drawn and its artwork loaded; then the same window with "Reduce motion" on,
// hidden, and minimised.

#include "IdleCpu.h"
#include "SceneItems.h"
#include "app/HushdeckApp.h"
#include "platform/prefs/Preferences.h"
#include "ui/FontRegistry.h"

#include <QCommandLineParser>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickView>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>
#include <cstdio>

Q_IMPORT_QML_PLUGIN(VelmoPlugin)

using namespace Qt::StringLiterals;

namespace {

[[noreturn]] void fail(const QString &reason)
{
    std::fprintf(stderr, "bench_idle_cpu: %s\n", qPrintable(reason));
    std::exit(1);
}

void print(const char *what, double percent, double floor)
{
    std::printf("%-38s %7.2f %%   %6.1fx floor\n", what, percent, floor > 0 ? percent / floor : 0.0);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QGuiApplication application(argc, argv);
    QGuiApplication::setApplicationName(u"velmo"_s);

    QCommandLineParser parser;
    parser.setApplicationDescription(
        u"Measures Velmo's CPU use idle on Home against a bare Qt Quick window."_s);
    parser.addHelpOption();
    const QCommandLineOption contentOption(u"content"_s,
        u"The sample content folder (default: VELMO_SAMPLE_CONTENT or .cache/sample-content)."_s, u"dir"_s);
    const QCommandLineOption secondsOption(
        u"seconds"_s, u"Seconds measured for each figure (default 10)."_s, u"s"_s, u"10"_s);
    parser.addOptions({ contentOption, secondsOption });
    parser.process(application);
    const double seconds = parser.value(secondsOption).toDouble();
    if (seconds <= 0)
        fail(u"--seconds takes a positive number"_s);
    QString content = parser.value(contentOption);
    if (content.isEmpty())
        content = qEnvironmentVariable("VELMO_SAMPLE_CONTENT", u".cache/sample-content"_s);
    if (!QFile::exists(content + u"/catalogue.json"_s))
        fail(content + u" holds no generated sample content (catalogue.json); pass --content DIR"_s);

    FontRegistry::registerBundledFonts();
    QQuickStyle::setStyle(u"Basic"_s);

    std::printf(
        "Idle CPU, %.0f s each, offscreen, software scene graph (%% of one core, all threads)\n\n", seconds);

    // The floor: a bare Qt Quick window of the same size, shown and idle.
    double floor = 0;
    if (!IdleCpu::measureBareWindow(seconds, &floor))
        fail(u"the bare window was never exposed"_s);
    print("bare Qt Quick window (floor)", floor, floor);

    QProcess backend;
    backend.start(
        QStringLiteral(VELMO_BACKEND_BINARY), { u"--content"_s, content, u"--port"_s, u"0"_s, u"--quiet"_s });
    if (!backend.waitForStarted() || !backend.waitForReadyRead(10'000))
        fail(u"velmo-backend did not start: "_s + QString::fromUtf8(backend.readAllStandardError()));
    const QString baseUrl = QString::fromUtf8(backend.readLine()).trimmed();

    QTemporaryDir data;
    // A fresh remote configuration: the start asks the network for nothing else.
    {
        QFile file(data.path() + u"/remote-config.json"_s);
        if (!file.open(QIODevice::WriteOnly))
            fail(u"cannot write the remote configuration"_s);
        file.write(QJsonDocument(QJsonObject { { u"fetchedAt"_s, QDateTime::currentSecsSinceEpoch() - 60 },
                                     { u"values"_s, QJsonObject { { u"isForceUpdateRequired"_s, false } } } })
                       .toJson());
    }
    HushdeckApp::Settings settings;
    settings.dataDirectory = data.path();
    settings.backendBaseUrl = baseUrl;
    QString error;
    const auto velmo = HushdeckApp::create(settings, &error);
    if (!velmo)
        fail(u"the app cannot start: "_s + error);
    // A listener who finished the first-run steps opens on Home.
    velmo->preferences().setBool(u"hasFinishedOnboarding"_s, true);
    velmo->preferences().setBool(u"hasFinishedAccountDetailView"_s, true);

    QQmlApplicationEngine engine;
    engine.addImportPath(u"qrc:/"_s);
    velmo->provideTo(&engine);
    engine.load(QUrl(u"qrc:/Velmo/app/Main.qml"_s));
    if (engine.rootObjects().isEmpty())
        fail(u"Main.qml did not load"_s);
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
    velmo->setWindow(window);
    velmo->start();
    if (!QTest::qWaitForWindowExposed(window))
        fail(u"the window was never exposed"_s);

    QQuickItem *feed = nullptr;
    if (!QTest::qWaitFor(
            [&] {
                feed = SceneItems::findNamed(window->contentItem(), u"feed"_s);
                return feed && feed->isVisible() && feed->property("contentHeight").toReal() > 0
                    && IdleCpu::imagesSettled(window->contentItem());
            },
            60'000))
        fail(u"the home feed never showed"_s);

    const double moving = IdleCpu::measure(seconds);
    print("Velmo on Home, sky moving", moving, floor);

    velmo->preferences().setBool(u"reduceMotion"_s, true);
    const double reduced = IdleCpu::measure(seconds);
    print("Velmo on Home, Reduce motion on", reduced, floor);
    velmo->preferences().setBool(u"reduceMotion"_s, false);

    window->showMinimized();
    const double minimised = IdleCpu::measure(seconds);
    print("Velmo minimised", minimised, floor);

    window->hide();
    const double hidden = IdleCpu::measure(seconds);
    print("Velmo hidden", hidden, floor);

    std::printf("\nTargets: under 5 %% with the sky moving, near 0 with Reduce motion on.\n");
    backend.terminate();
    backend.waitForFinished();
    return 0;
}
