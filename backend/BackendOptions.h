#pragma once

#include <QString>
#include <QStringList>

// What `velmo-backend` was asked to do on its command line.
struct BackendOptions {
    enum class Action { Serve, ShowHelp, ShowVersion, Fail };

    Action action = Action::Serve;
    QString contentDir; // absolute
    QString eventsFile; // absolute; <contentDir>/events.jsonl unless --events is given
    QString host = QStringLiteral("127.0.0.1");
    quint16 port = 0; // 0: a free port chosen by the system
    bool accessLog = true;
    QString message; // help text, version line or the one-line error

    [[nodiscard]] int exitCode() const { return action == Action::Fail ? 2 : 0; }

    // `arguments` includes the program name first, like QCoreApplication::arguments().
    // Relative folders are resolved against `workingDir`.
    [[nodiscard]] static BackendOptions parse(const QStringList &arguments, const QString &workingDir);
};
