#pragma once

#include "app/Endpoints.h"

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QUrl>

// What `velmo` was asked to do on its command line and in its environment.
struct AppOptions {
    // DeliverReminder: the reminder's timer started Velmo without a window.
    enum class Action { Run, ShowHelp, ShowVersion, Fail, DeliverReminder };

    Action action = Action::Run;
    // Kept as typed: request URLs are this text with a path appended.
    QString backendBaseUrl;
    QString dataDir; // empty: the user's application data folder
    QString message; // help text, version line or the one-line error
    // Started at login to deliver the reminders: no window until one is asked for.
    bool background = false;
    // Open straight into the player on tonight's story pick.
    bool playDailyPick = false;

    [[nodiscard]] int exitCode() const { return action == Action::Fail ? 2 : 0; }

    // `arguments` includes the program name first, like QCoreApplication::arguments().
    [[nodiscard]] static AppOptions parse(
        const QStringList &arguments, const QProcessEnvironment &environment);

    // A backend must be https, except on this machine (127.0.0.0/8, ::1,
    // localhost), where the local development server speaks plain http.
    [[nodiscard]] static bool isAcceptableBackendUrl(const QUrl &url, QString *why = nullptr);
};
