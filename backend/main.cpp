// velmo-backend: serves a content folder (catalogue, media, remote configuration,
// events) to the Velmo app and its tests. See --help.

#include "BackendOptions.h"
#include "BackendServer.h"
#include "ContentFolder.h"
#include "StandardError.h"

#include <QDir>
#include <QStringList>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <pthread.h>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

QStringList argumentList(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

// Refuses a folder the app could not use: a catalogue its decoder rejects, or a
// configuration that is not a JSON object. The placeholder is filled in first
// because it sits inside strings.
bool checkContent(const ContentFolder &content, const BackendOptions &options)
{
    const QString sampleBaseUrl
        = BackendServer::formatBaseUrl(options.host, options.port ? options.port : 8080);
    for (const ContentFolder::Document &document : { content.catalogue(sampleBaseUrl), content.config() }) {
        if (!document.isValid()) {
            StandardError::writeLine(document.error);
            return false;
        }
    }
    return true;
}

// Every open connection is a descriptor: the usual soft limit of 1024 would stop
// the server accepting long before its workers or memory are the limit.
void raiseDescriptorLimit()
{
    rlimit limit {};
    if (::getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        ::setrlimit(RLIMIT_NOFILE, &limit);
    }
}

} // namespace

int main(int argc, char **argv)
{
    const BackendOptions options = BackendOptions::parse(argumentList(argc, argv), QDir::currentPath());
    switch (options.action) {
    case BackendOptions::Action::Fail:
        std::fprintf(stderr, "%s\n", options.message.toLocal8Bit().constData());
        return options.exitCode();
    case BackendOptions::Action::ShowHelp:
    case BackendOptions::Action::ShowVersion:
        std::fputs(options.message.toLocal8Bit().constData(), stdout);
        return 0;
    case BackendOptions::Action::Serve:
        break;
    }

    const ContentFolder content(options.contentDir);
    if (!checkContent(content, options))
        return 2;

    // SIGINT and SIGTERM are taken by sigwait below, never by a handler; the mask
    // is set before any thread starts so that every thread inherits it. A client
    // that hangs up mid-stream must not kill the server with SIGPIPE.
    std::signal(SIGPIPE, SIG_IGN);
    raiseDescriptorLimit();
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    BackendServer server(content, options.eventsFile, options.accessLog);
    if (!server.bind(options.host, options.port)) {
        StandardError::writeLine(server.errorString());
        return 1;
    }
    std::printf("%s\n", server.baseUrl().toUtf8().constData());
    std::fflush(stdout);

    std::atomic<bool> listening { true };
    std::atomic<bool> failed { false };
    std::thread serving([&] {
        failed = !server.serve();
        listening = false;
        if (failed)
            ::kill(::getpid(), SIGTERM); // wake the sigwait below
    });
    // stop() is a no-op until the server runs.
    while (listening && !server.isRunning())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));

    int received = 0;
    sigwait(&stopSignals, &received);
    server.stop();
    serving.join();
    if (failed) {
        StandardError::writeLine(u"the listening socket failed"_s);
        return 1;
    }
    return 0;
}
