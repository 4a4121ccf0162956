/*
 * Turns the command line into a BackendOptions value by parsing it, then checking the options one
 * after another. The first problem found goes through failure(), which discards whatever was
 * gathered and carries the message instead. Paths are only worked out as text here: no file is
 * opened and no folder is checked for existence.
 */
#include "BackendOptions.h"

#include <QCommandLineParser>
#include <QDir>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

BackendOptions failure(const QString &message)
{
    // Starts from fresh defaults, so a failed parse never hands back half-filled options.
    // Action::Fail is also what makes exitCode() return 2.
    BackendOptions options;
    options.action = BackendOptions::Action::Fail;
    options.message = u"velmo-backend: "_s + message;
    return options;
}

QString helpText()
{
    // This raw string has no delimiter of its own, so the text must not contain a closing
    // parenthesis directly followed by a double quote.
    return uR"(Usage: velmo-backend [options]
Serves a Velmo content folder over HTTP for the app and its tests.

  POST /api/v2/home    catalogue.json, with every {{BASE_URL}} replaced by the
                       server's base URL
  GET  /media/...      files under media/ (byte ranges supported)
  GET  /api/v2/config  config.json ({} when the folder has none)
  POST /api/v2/events  one JSON object or an array of objects, appended one
                       line each to the events file

The first line on standard output is the base URL (http://HOST:PORT); the
server then runs until SIGINT or SIGTERM and exits with 0. It refuses to start
with exit code 2 when an option is wrong, when catalogue.json is missing or is
not a valid catalogue document, or when config.json is not a JSON object; with
exit code 1 when it cannot listen on the address.

Options:
  --content DIR   content folder (default: the current folder)
  --host HOST     address to listen on (default: 127.0.0.1). On a wildcard
                  address (0.0.0.0, ::) the catalogue's base URL follows the
                  Host header of each request.
  --port PORT     port to listen on (default: 0, a free port)
  --events FILE   where events are appended (default: DIR/events.jsonl)
  --quiet         no access log on standard error
  --version       show the version and exit
  -h, --help      show this help and exit
)"_s;
}

} // namespace

BackendOptions BackendOptions::parse(const QStringList &arguments, const QString &workingDir)
{
    QCommandLineParser parser;
    // Makes -port 8080 mean the same as --port 8080. By default Qt would read -port as the four
    // short options p, o, r and t.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption helpOption(QStringList { u"h"_s, u"help"_s });
    const QCommandLineOption versionOption(u"version"_s);
    const QCommandLineOption contentOption(u"content"_s, QString(), u"DIR"_s);
    const QCommandLineOption hostOption(u"host"_s, QString(), u"HOST"_s);
    const QCommandLineOption portOption(u"port"_s, QString(), u"PORT"_s);
    const QCommandLineOption eventsOption(u"events"_s, QString(), u"FILE"_s);
    const QCommandLineOption quietOption(u"quiet"_s);
    parser.addOptions(
        { helpOption, versionOption, contentOption, hostOption, portOption, eventsOption, quietOption });

    // parse() reports an unknown option or a missing value by returning false, whereas process()
    // would print the error and exit by itself.
    if (!parser.parse(arguments))
        return failure(parser.errorText());
    if (!parser.positionalArguments().isEmpty())
        return failure(u"unexpected argument '%1'"_s.arg(parser.positionalArguments().constFirst()));

    BackendOptions options;
    // Help and version come before the option values are checked, so --help --port abc still shows
    // the help. Help wins when both are given.
    if (parser.isSet(helpOption)) {
        options.action = Action::ShowHelp;
        options.message = helpText();
        return options;
    }
    if (parser.isSet(versionOption)) {
        options.action = Action::ShowVersion;
        // VELMO_VERSION must expand to a string literal, because adjacent literals are joined at
        // compile time.
        options.message = u"velmo-backend " VELMO_VERSION "\n"_s;
        return options;
    }

    const QDir working(workingDir);
    if (parser.isSet(contentOption) && parser.value(contentOption).isEmpty())
        return failure(u"--content needs a folder"_s);
    // Without --content the value is empty and the path becomes workingDir itself. With workingDir
    // /srv, site/../demo becomes /srv/demo.
    options.contentDir = QDir::cleanPath(working.absoluteFilePath(parser.value(contentOption)));

    if (parser.isSet(eventsOption)) {
        if (parser.value(eventsOption).isEmpty())
            return failure(u"--events needs a file name"_s);
        // Relative to workingDir, not to the content folder: from /srv, --content demo --events
        // log.jsonl writes /srv/log.jsonl, while the default would be /srv/demo/events.jsonl.
        options.eventsFile = QDir::cleanPath(working.absoluteFilePath(parser.value(eventsOption)));
    } else {
        options.eventsFile = QDir(options.contentDir).filePath(u"events.jsonl"_s);
    }

    if (parser.isSet(hostOption)) {
        options.host = parser.value(hostOption);
        if (options.host.isEmpty())
            return failure(u"--host needs an address"_s);
    }

    if (parser.isSet(portOption)) {
        bool ok = false;
        const QString text = parser.value(portOption);
        const uint port = text.toUInt(&ok);
        // toUInt accepts surrounding blanks and a sign; a port is digits only.
        const bool digitsOnly = !text.isEmpty()
            && std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
        // 70000 converts but is out of range; a number too large for uint already clears ok. The
        // cast below therefore cannot truncate.
        if (!ok || !digitsOnly || port > 65535)
            return failure(u"invalid port '%1' (expected 0 to 65535)"_s.arg(text));
        options.port = quint16(port);
    }

    options.accessLog = !parser.isSet(quietOption);
    return options;
}
