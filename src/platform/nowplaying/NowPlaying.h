#pragma once

#include <QHash>
#include <QImage>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

// The lock-screen stand-in: the now-playing record that system controls show, and
// the remote commands they send back. The engine writes the record and installs
// one handler per command; a system adaptor (MPRIS on the desktop) reads the record
// and dispatches the commands it receives.
class NowPlaying : public QObject {
    Q_OBJECT

public:
    struct Info {
        QString title;
        QString artist;
        double elapsed = 0; // seconds
        double duration = 0; // seconds; NaN while unknown
        double rate = 0; // 1 while playing, else 0
        std::optional<QImage> artwork;
    };

    enum class Command {
        Play,
        Pause,
        TogglePlayPause,
        SkipBackward,
        SkipForward,
        ChangePlaybackPosition,
        ChangeVolume,
    };
    Q_ENUM(Command)

    enum class CommandResult { Success, CommandFailed };

    struct Event {
        // Callers name only what their command needs.
        Event(Command command = Command::Play, std::optional<double> position = std::nullopt,
            std::optional<double> volume = std::nullopt)
            : command(command)
            , position(position)
            , volume(volume)
        {
        }

        Command command;
        // For ChangePlaybackPosition: the requested position in seconds.
        std::optional<double> position;
        // For ChangeVolume: the requested level, 0 to 1.
        std::optional<double> volume;
    };
    using Handler = std::function<CommandResult(const Event &)>;

    explicit NowPlaying(QObject *parent = nullptr);

    [[nodiscard]] const std::optional<Info> &info() const { return m_info; }
    void setInfo(std::optional<Info> info);

    // The player's output level, 0 to 1, as system controls show it.
    [[nodiscard]] double volume() const { return m_volume; }
    void setVolume(double volume);

    // The engine moved the position (a seek from any side, a rewind, a resumed
    // start); the record's elapsed time already stands there.
    void reportSeek(double seconds);

    // Installing a handler replaces the previous one, so each command acts once per
    // event however often the engine sets them up.
    void setHandler(Command command, Handler handler);
    void setEnabled(Command command, bool enabled);
    [[nodiscard]] bool isEnabled(Command command) const;
    void setPreferredIntervals(Command command, QList<double> seconds);
    [[nodiscard]] QList<double> preferredIntervals(Command command) const;

    // Called by the system adaptor for each command it receives; a command without
    // an enabled handler fails.
    CommandResult dispatch(const Event &event);

signals:
    void infoChanged();
    // An enabled flag changed: system controls show which buttons work.
    void commandsChanged();
    void volumeChanged();
    void seeked(double seconds);

private:
    struct CommandState {
        Handler handler;
        bool enabled = false;
        QList<double> preferredIntervals;
    };

    std::optional<Info> m_info;
    double m_volume = 1;
    QHash<Command, CommandState> m_commands;
};
