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
    [[nodiscard]] bool isEnabled(NowPlaying::Command command) const;
    [[nodiscard]] bool canControl() const;

    Outcome perform(NowPlaying::Command command);
    Outcome seek(qlonglong offsetMicroseconds);
    Outcome setPosition(const QDBusObjectPath &trackId, qlonglong positionMicroseconds);

    // Answers the D-Bus call being handled with an error. QtDBus keeps the call's
    // context on the exported object, not on its adaptors.
    void replyWithError(QDBusError::ErrorType type, const QString &message) const;

signals:
    // The position jumped because of a command; microseconds.
    void seeked(qlonglong position);

private:
    void update();
    void publishChanges();
    [[nodiscard]] QVariantMap playerProperties() const;
    [[nodiscard]] QDBusObjectPath trackId() const;
    Outcome changePosition(double seconds);

    QPointer<NowPlaying> m_nowPlaying;
    QDBusConnection m_connection;
    ArtworkFileCache m_artwork;
    QString m_registeredName;
    bool m_objectRegistered = false;

    std::optional<std::pair<QString, QString>> m_track; // title and artist
    int m_trackNumber = 0;
    QVariantMap m_metadata;
    QVariantMap m_published;
};
