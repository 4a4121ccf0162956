#pragma once

#include <QString>
#include <QStringList>

// A login autostart entry: a desktop entry in the listener's autostart folder
// ($XDG_CONFIG_HOME/autostart) whose command the desktop runs at every login. The
// way to keep a program running through the session where no systemd user
// manager can start it at a time of day.
class AutostartEntry {
public:
    struct Details {
        // The program and its arguments, run as they are.
        QStringList command;
        QString title;
        QString comment;
        // An icon theme name.
        QString icon;
    };

    // `name` is the entry's file name without ".desktop".
    AutostartEntry(QString name, QString directory);

    // $XDG_CONFIG_HOME/autostart.
    [[nodiscard]] static QString defaultDirectory();
    // Whether entries can be kept in `directory` (it exists or can be made, and
    // takes new files).
    [[nodiscard]] static bool isUsable(const QString &directory);

    [[nodiscard]] static QString fileText(const Details &details);
    // One Exec= value that the desktop splits back into exactly `command`.
    [[nodiscard]] static QString execLine(const QStringList &command);

    [[nodiscard]] QString filePath() const;
    [[nodiscard]] bool exists() const;
    // Writes the entry, replacing an earlier one.
    bool write(const Details &details, QString *error);
    // Deletes it; none there is no error.
    bool remove(QString *error);

private:
    QString m_name;
    QString m_directory;
};
