/*
 * Turns the command line and environment into an AppOptions value, without printing or exiting;
 * the caller acts on the result. parse() declares the options, lets syntax errors and stray
 * arguments fail first, answers help and version next, and only then settles and checks the
 * backend and data folder. Each failure goes through failure(), which gives a one-line message
 * and, through the Fail action, exit code 2.
 */
#include "app/AppOptions.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QHostAddress>

namespace {

AppOptions failure(const QString &message)
{
    AppOptions options;
    options.action = AppOptions::Action::Fail;
    options.message = QStringLiteral("velmo: ") + message;
    return options;
}

// Qt's own GUI options, taken by QGuiApplication before we see them when the app
// runs, but present when the command line is read before the app object exists.
void addQtGuiOptions(QCommandLineParser &parser)
{
    // These take a value. Declared without one, "-platform offscreen" would leave "offscreen" as a
    // positional argument, which parse() rejects.
    for (const auto *name :
        { "platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry", "qwindowtitle",
            "qwindowicon", "display", "geometry", "title", "name", "style", "session", "qmljsdebugger" }) {
        QCommandLineOption option(QString::fromLatin1(name), QString(), QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    for (const auto *name : { "reverse", "nograb", "dograb", "sync" }) {
        QCommandLineOption option(QString::fromLatin1(name));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
}

} // namespace

// Tests shape first, then scheme, then host. `why` may be null and is written only on refusal.
bool AppOptions::isAcceptableBackendUrl(const QUrl &url, QString *why)
{
    auto refuse = [why](const QString &reason) {
        if (why)
            *why = reason;
        return false;
    };
    // Also catches a forgotten scheme: "localhost:8080" parses with "localhost" as its scheme and
    // has no host.
    if (!url.isValid() || url.isRelative() || url.host().isEmpty())
        return refuse(QStringLiteral("not an absolute URL with a host"));
    const QString scheme = url.scheme().toLower();
    if (scheme == u"https")
        return true;
    if (scheme != u"http")
        return refuse(QStringLiteral("only https (or http on this machine) is supported"));
    const QString host = url.host().toLower();
    if (host == u"localhost" || QHostAddress(host).isLoopback())
        return true;
    return refuse(
        QStringLiteral("plain http is accepted only for a loopback host (127.0.0.0/8, ::1, localhost)"));
}

AppOptions AppOptions::parse(const QStringList &arguments, const QProcessEnvironment &environment)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Velmo: sleep stories, sleep music and guided sleep meditations."));
    // Makes "-platform" one long option; by default it would be read as a cluster of one-letter
    // options.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption helpOption(
        { QStringLiteral("h"), QStringLiteral("help") }, QStringLiteral("Show this help and exit."));
    const QCommandLineOption versionOption(
        QStringLiteral("version"), QStringLiteral("Show the version and exit."));
    const QCommandLineOption backendOption(QStringLiteral("backend"),
        QStringLiteral(
            "Catalogue backend base URL (also VELMO_BACKEND_URL); https, or http on a loopback host."),
        QStringLiteral("URL"));
    const QCommandLineOption dataDirOption(QStringLiteral("data-dir"),
        QStringLiteral("Folder for everything Velmo keeps (default: the user's application data folder)."),
        QStringLiteral("DIR"));
    const QCommandLineOption deliverReminderOption(QStringLiteral("deliver-reminder"),
        QStringLiteral("Show the bedtime reminder if it is due now, without a window, and exit "
                       "(the reminder's systemd timer runs this)."));
    const QCommandLineOption backgroundOption(QStringLiteral("background"),
        QStringLiteral("Start without a window and show the bedtime reminders for the session (the login "
                       "autostart entry runs this); a later start shows the window."));
    const QCommandLineOption playDailyPickOption(
        QStringLiteral("play-daily-pick"), QStringLiteral("Open the player on tonight's story pick."));
    parser.addOptions({ helpOption, versionOption, backendOption, dataDirOption, deliverReminderOption,
        backgroundOption, playDailyPickOption });
    addQtGuiOptions(parser);

    // Unlike process(), parse() reports errors by its return value instead of ending the program,
    // and it needs no application object.
    if (!parser.parse(arguments))
        return failure(parser.errorText());
    if (!parser.positionalArguments().isEmpty())
        return failure(
            QStringLiteral("unexpected argument '%1'").arg(parser.positionalArguments().constFirst()));

    AppOptions options;
    // Answered before the backend is checked, so a bad VELMO_BACKEND_URL does not block the help
    // or version text. Help wins when both are given.
    if (parser.isSet(helpOption)) {
        options.action = Action::ShowHelp;
        // Read before the application object exists, the parser cannot know our name.
        options.message
            = parser.helpText().replace(QStringLiteral("<executable_name>"), QStringLiteral("velmo"));
        return options;
    }
    if (parser.isSet(versionOption)) {
        options.action = Action::ShowVersion;
        options.message = QStringLiteral("velmo " VELMO_VERSION);
        return options;
    }

    QString backend = Endpoints::defaultBackendBaseUrl;
    QString backendSource = QStringLiteral("--backend");
    // The option beats the environment, which beats the default. A variable that is set but empty
    // still counts as given and is refused below instead of falling back.
    if (parser.isSet(backendOption)) {
        backend = parser.value(backendOption);
    } else if (environment.contains(QStringLiteral("VELMO_BACKEND_URL"))) {
        backend = environment.value(QStringLiteral("VELMO_BACKEND_URL"));
        backendSource = QStringLiteral("VELMO_BACKEND_URL");
    }
    options.backendBaseUrl = backend;
    QString why;
    // Strict mode matters because the text is kept as typed: tolerant parsing could repair a
    // malformed address and accept something other than what requests will use.
    if (!isAcceptableBackendUrl(QUrl(backend, QUrl::StrictMode), &why))
        return failure(QStringLiteral("invalid %1 '%2': %3").arg(backendSource, backend, why));

    if (parser.isSet(dataDirOption)) {
        options.dataDir = parser.value(dataDirOption);
        // An empty dataDir means the default folder to the rest of the program, so "--data-dir="
        // has to fail here rather than quietly select it.
        if (options.dataDir.isEmpty())
            return failure(QStringLiteral("invalid --data-dir: an empty path"));
        const QFileInfo info(options.dataDir);
        // A path that does not exist yet is accepted, and nothing is created here.
        if (info.exists() && !info.isDir())
            return failure(QStringLiteral("invalid --data-dir '%1': not a folder").arg(options.dataDir));
    }
    // Set only after the checks above, so a reminder run with a bad backend or folder still ends
    // as Fail.
    if (parser.isSet(deliverReminderOption))
        options.action = Action::DeliverReminder;
    options.background = parser.isSet(backgroundOption);
    options.playDailyPick = parser.isSet(playDailyPickOption);
    return options;
}
