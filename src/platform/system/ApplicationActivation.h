#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>

// One Velmo per data folder: the first instance owns a bus name and answers
// org.freedesktop.Application's Activate; a later start over the same folder asks
// it to show its window and leaves. The user's own data folder is the name
// ApplicationId::id; a folder given with --data-dir has a name of its own, so demos
// and tests over other folders run side by side.
class ApplicationActivation : public QObject {
    Q_OBJECT

public:
    // The bus name for the instance over `dataDirectory` (an absolute, clean path).
    [[nodiscard]] static QString serviceNameFor(
        const QString &dataDirectory, const QString &defaultDataDirectory);

    ApplicationActivation(QDBusConnection connection, QString serviceName, QObject *parent = nullptr);
    ~ApplicationActivation() override;

    enum class Claim {
        // This is the first instance; it now answers Activate.
        Owned,
        // Another instance holds the name.
        Taken,
        // No usable bus: run alone, unguarded.
        NoBus,
    };
    Claim claim();

    // Asks the instance holding the name to show its window, or with `action` to
    // do that action (org.freedesktop.Application's ActivateAction); false when
    // none answered.
    [[nodiscard]] bool activateRunning(QString *error = nullptr, const QString &action = {});

    [[nodiscard]] const QString &serviceName() const { return m_serviceName; }

    // Called by the D-Bus adaptor.
    void activate();
    void activateAction(const QString &action);

signals:
    // Another start or a desktop asked for the window.
    void activated();
    // Another start or a desktop asked for one of the application's actions.
    void actionActivated(const QString &action);

private:
    QDBusConnection m_connection;
    QString m_serviceName;
    bool m_objectRegistered = false;
    bool m_owned = false;
};
