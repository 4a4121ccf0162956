#include "app/AppOptions.h"
#include "app/AppTranslator.h"
#include "app/HushdeckApp.h"
#include "app/ReminderActions.h"
#include "app/ReminderDelivery.h"
#include "app/WindowPlacement.h"
#include "platform/calendar/Clock.h"
#include "platform/console/Console.h"
#include "platform/images/ImageNetworkFactory.h"
#include "platform/paths/DataDirectory.h"
#include "platform/system/ApplicationActivation.h"
#include "platform/system/ApplicationId.h"
#include "ui/FontRegistry.h"

#include <QDBusConnection>
#include <QGuiApplication>
#include <QIcon>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QWindow>
#include <QtQml/qqmlextensionplugin.h>
#include <cstdio>

Q_IMPORT_QML_PLUGIN(VelmoPlugin)

namespace {

QStringList rawArguments(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

bool hasDisplay()
{
    const auto environment = QProcessEnvironment::systemEnvironment();
    for (const auto *name : { "DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM" }) {
        if (!environment.value(QString::fromLatin1(name)).isEmpty())
            return true;
    }
    return false;
}

} // namespace

int main(int argc, char *argv[])
{
    // Read before the GUI exists, so --help and bad options work without a display.
    const AppOptions options
        = AppOptions::parse(rawArguments(argc, argv), QProcessEnvironment::systemEnvironment());
    if (options.action == AppOptions::Action::DeliverReminder) {
        QCoreApplication app(argc, argv);
        QCoreApplication::setApplicationName(QStringLiteral("velmo"));
        Console::silenceDebugCategories();
        // The notification's action labels, in the desktop's language.
        QTranslator translator;
        AppTranslator::install(translator);
        DataDirectory::restrictNewFilesToOwner();
        const SystemClock clock;
        const QString defaultRoot = DataDirectory(DataDirectory::defaultRoot()).root();
        const QString root = options.dataDir.isEmpty() ? defaultRoot : DataDirectory(options.dataDir).root();
        return ReminderDelivery::run(
            {
                root,
                ApplicationActivation::serviceNameFor(root, defaultRoot),
                ReminderDelivery::windowCommand(options.dataDir),
            },
            QDBusConnection::sessionBus(), clock);
    }
    if (options.action != AppOptions::Action::Run) {
        std::FILE *out = options.action == AppOptions::Action::Fail ? stderr : stdout;
        std::fprintf(out, "%s\n", options.message.trimmed().toLocal8Bit().constData());
        return options.exitCode();
    }
    if (!hasDisplay()) {
        std::fprintf(stderr,
            "velmo: no display found (DISPLAY and WAYLAND_DISPLAY are unset); run it under a desktop session "
            "or with xvfb-run -a velmo ...\n");
        return 1;
    }

    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("velmo"));
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Velmo"));
    QGuiApplication::setApplicationVersion(QStringLiteral(VELMO_VERSION));
    QGuiApplication::setDesktopFileName(ApplicationId::id);
    QGuiApplication::setWindowIcon(
        QIcon::fromTheme(ApplicationId::id, QIcon(QStringLiteral(":/icons/%1.svg").arg(ApplicationId::id))));
    Console::silenceDebugCategories();
    // The screens and notifications speak the desktop's language where Velmo has it.
    QTranslator translator;
    AppTranslator::install(translator);

    DataDirectory::restrictNewFilesToOwner();
    // --data-dir keeps everything, the caches too, under the folder it names.
    const DataDirectory dataDirectory = options.dataDir.isEmpty()
        ? DataDirectory(DataDirectory::defaultRoot(), DataDirectory::defaultCacheRoot())
        : DataDirectory(options.dataDir);
    // A second start over the same data folder shows the running window instead.
    ApplicationActivation activation(QDBusConnection::sessionBus(),
        ApplicationActivation::serviceNameFor(
            dataDirectory.root(), DataDirectory(DataDirectory::defaultRoot()).root()));
    QString error;
    if (activation.claim() == ApplicationActivation::Claim::Taken) {
        // The running one delivers the reminders already: one deliverer.
        if (options.background)
            return 0;
        if (!activation.activateRunning(
                &error, options.playDailyPick ? ReminderActions::playDailyPick : QString())) {
            std::fprintf(stderr, "velmo: another Velmo over this data folder did not answer (%s)\n",
                error.toLocal8Bit().constData());
            return 1;
        }
        std::fprintf(stdout, "velmo: Velmo is already running; its window was brought forward\n");
        return 0;
    }
    if (!dataDirectory.ensure(&error)) {
        std::fprintf(stderr, "velmo: %s\n", error.toLocal8Bit().constData());
        return 1;
    }

    FontRegistry::registerBundledFonts();
    QQuickStyle::setStyle(QStringLiteral("Basic"));

    HushdeckApp::Settings settings;
    settings.dataDirectory = dataDirectory.root();
    settings.cacheDirectory = dataDirectory.cacheRoot();
    settings.backendBaseUrl = options.backendBaseUrl;
    settings.attributionToken = qEnvironmentVariable("VELMO_ATTRIBUTION_TOKEN");
    settings.activation = &activation;
    settings.reminderCommand = ReminderDelivery::command(options.dataDir);
    // The instance's own name: each data folder has its own timers.
    settings.reminderUnitPrefix = activation.serviceName();
    settings.autostartCommand = ReminderDelivery::sessionCommand(options.dataDir);
    const std::unique_ptr<HushdeckApp> velmo = HushdeckApp::create(settings, &error);
    if (!velmo) {
        Console::line(QStringLiteral("CoreData Store failed to initialise ") + error);
        return 1;
    }

    // Remote artwork is cached on disk in the cache folder; declared first, as the
    // engine uses it until it is gone.
    ImageNetworkFactory artworkNetwork(dataDirectory.imageCache());
    std::unique_ptr<QQmlApplicationEngine> engine;
    // Activity of the window: the attribution client's session parts.
    QObject::connect(&app, &QGuiApplication::applicationStateChanged, velmo.get(),
        [&velmo](Qt::ApplicationState state) { velmo->setActive(state == Qt::ApplicationActive); });
    const auto openWindow = [&] {
        if (engine)
            return;
        // Started first: the stored catalogue is read, or the catalogue fetched,
        // beside the main thread while it builds the window.
        velmo->start();
        engine = std::make_unique<QQmlApplicationEngine>();
        engine->setNetworkAccessManagerFactory(&artworkNetwork);
        engine->addImportPath(QStringLiteral("qrc:/"));
        velmo->provideTo(engine.get());
        QObject::connect(
            engine.get(), &QQmlApplicationEngine::objectCreationFailed, &app,
            [] { QCoreApplication::exit(1); }, Qt::QueuedConnection);
        engine->load(QUrl(QStringLiteral("qrc:/Velmo/app/Main.qml")));
        if (!engine->rootObjects().isEmpty()) {
            auto *window = qobject_cast<QWindow *>(engine->rootObjects().constFirst());
            velmo->setWindow(window);
            WindowPlacement::attach(window, velmo->settings());
        }
    };
    // Started at login, Velmo delivers the reminders without a window until a later
    // start or a reminder's action asks for one.
    QObject::connect(velmo.get(), &HushdeckApp::windowWanted, &app, openWindow);
    // While Velmo is what delivers the reminders for this session, closing its
    // window leaves it running without one.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    QObject::connect(&app, &QGuiApplication::lastWindowClosed, &app, [&velmo, &options] {
        if (!options.background && !velmo->deliveryWhileClosed().hasAutostartEntry())
            QCoreApplication::quit();
    });
    if (options.background) {
        // A reminder whose time came while the listener was logged out, as the
        // systemd timer's run would show it.
        velmo->notificationCenter().deliverRecent();
    } else {
        openWindow();
    }
    if (options.playDailyPick)
        velmo->openFromAction(ReminderActions::playDailyPick);
    return QGuiApplication::exec();
}
