#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTime>
#include <functional>

class QDBusPendingCall;

// A daily job kept by the listener's own systemd: a .timer and .service pair in
// the user's unit folder, enabled through the user manager on the session bus, so
// it runs while Velmo is closed. The timer holds a local wall-clock time, so
// time-zone and daylight-saving changes are systemd's to follow; a run missed
// while the computer was off comes at the next start (the job decides whether it
// is still worth doing). Main thread only; completions run later, never inside
// the call.
class SystemdUserTimer : public QObject {
    Q_OBJECT

public:
    struct Daily {
        QTime time;
        // The program and its arguments, run as they are (no shell).
        QStringList command;
        QString description;
    };
    // An empty error means it was done.
    using Completion = std::function<void(const QString &error)>;

    // `name` is the units' name without their suffix.
    SystemdUserTimer(
        QString name, QString unitDirectory, QDBusConnection sessionBus, QObject *parent = nullptr);

    // Where a user's own units live: $XDG_CONFIG_HOME/systemd/user.
    [[nodiscard]] static QString defaultUnitDirectory();
    // Whether a systemd user manager answers on the bus.
    [[nodiscard]] static bool isManagerAvailable(const QDBusConnection &sessionBus);

    [[nodiscard]] QString timerUnit() const { return m_name + QStringLiteral(".timer"); }
    [[nodiscard]] QString serviceUnit() const { return m_name + QStringLiteral(".service"); }

    [[nodiscard]] static QString timerFile(const Daily &daily);
    [[nodiscard]] static QString serviceFile(const Daily &daily);
    // One ExecStart= value that systemd splits back into exactly `command`.
    [[nodiscard]] static QString execLine(const QStringList &command);

    // Writes both units (replacing earlier ones), makes the manager read them,
    // enables the timer and (re)starts it so the new time counts.
    void install(const Daily &daily, Completion done);
    // Stops and disables the timer and deletes both units; nothing there is no error.
    void remove(Completion done);

private:
    struct Step {
        std::function<QDBusPendingCall()> call;
        // Errors that mean there was nothing to do.
        QStringList harmless;
    };
    // Runs the manager calls one after another; the first error ends the chain.
    void run(QList<Step> steps, Completion done);
    [[nodiscard]] QDBusPendingCall callManager(const QString &method, const QVariantList &arguments) const;
    [[nodiscard]] QString filePath(const QString &unit) const;

    QString m_name;
    QString m_unitDirectory;
    QDBusConnection m_bus;
};
