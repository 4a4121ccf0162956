#pragma once

#include "platform/nowplaying/ArtworkFileCache.h"
#include "platform/nowplaying/NowPlaying.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusObjectPath>
#include <QObject>
#include <QPointer>
#include <QVariantMap>
#include <optional>

// Shows the now-playing record to the desktop as an MPRIS2 player (panel applets,
// lock screens, media keys) and turns their requests into the record's remote
// commands. A story has no next or previous track, so Next and Previous are the
// skip-forward and skip-backward commands, like the skip buttons of a lock screen.
class MprisService : public QObject, protected QDBusContext {
    Q_OBJECT

public:
    static const QString serviceName;
    static const QString objectPath;

    enum class Outcome { Done, Ignored, Failed };

    // Registers on the given bus; without a usable bus it only writes a debug line.
    // Artwork files go into artworkFolder.
    MprisService(
        NowPlaying *nowPlaying, QDBusConnection connection, QString artworkFolder, QObject *parent = nullptr);
    ~MprisService() override;

    // The bus name taken: serviceName, or an instance name beside another running
    // Velmo; empty when not on a bus.
    [[nodiscard]] const QString &registeredName() const { return m_registeredName; }

    [[nodiscard]] QString playbackStatus() const;
    [[nodiscard]] const QVariantMap &metadata() const { return m_metadata; }
    // Microseconds, from the record's elapsed time at the moment of asking.
    [[nodiscard]] qlonglong position() const;
    [[nodiscard]] double rate() const;
    [[nodiscard]] double volume() const;
    [[nodiscard]] bool isEnabled(NowPlaying::Command command) const;
    [[nodiscard]] bool canControl() const;

    Outcome perform(NowPlaying::Command command);
    Outcome seek(qlonglong offsetMicroseconds);
    Outcome setPosition(const QDBusObjectPath &trackId, qlonglong positionMicroseconds);
    Outcome setVolume(double volume);
    // A desktop asked to show Velmo's window.
    void raise();

    // Answers the D-Bus call being handled with an error. QtDBus keeps the call's
    // context on the exported object, not on its adaptors.
    void replyWithError(QDBusError::ErrorType type, const QString &message) const;

signals:
    // The position jumped, whoever moved it; microseconds.
    void seeked(qlonglong position);
    // The window should come to the front; the application's root shows it.
    void raiseRequested();

private:
    void update();
    void publishChanges();
    [[nodiscard]] QVariantMap playerProperties() const;
    [[nodiscard]] QDBusObjectPath trackId() const;
    Outcome changePosition(double seconds);
    // Runs a command; a seek the engine reports meanwhile is kept in m_reportedSeek.
    NowPlaying::CommandResult dispatch(const NowPlaying::Event &event);
    void seekReported(double seconds);

    QPointer<NowPlaying> m_nowPlaying;
    QDBusConnection m_connection;
    ArtworkFileCache m_artwork;
    QString m_registeredName;
    bool m_objectRegistered = false;

    std::optional<std::pair<QString, QString>> m_track; // title and artist
    int m_trackNumber = 0;
    QVariantMap m_metadata;
    QVariantMap m_published;
    bool m_dispatching = false;
    std::optional<double> m_reportedSeek;
};
