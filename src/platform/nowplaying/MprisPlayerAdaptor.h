/*
 * Declares the D-Bus face of the player: Qt exports the properties, public slots and signal of an
 * adaptor under the interface named in its class info. Their names and types are therefore the
 * protocol, and renaming one breaks clients. State is read from the MprisService and commands are
 * handed to it. The properties have no NOTIFY signal, because the service sends PropertiesChanged
 * itself.
 */
#pragma once

#include "platform/nowplaying/MprisService.h"

#include <QDBusAbstractAdaptor>
#include <QDBusObjectPath>
#include <QVariantMap>

// org.mpris.MediaPlayer2.Player: the record and the commands. A command that the
// engine refuses (disabled, or its handler failed) answers with an error.
class MprisPlayerAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2.Player")
    Q_PROPERTY(QString PlaybackStatus READ playbackStatus)
    Q_PROPERTY(double Rate READ rate)
    Q_PROPERTY(double MinimumRate READ minimumRate)
    Q_PROPERTY(double MaximumRate READ maximumRate)
    Q_PROPERTY(QVariantMap Metadata READ metadata)
    Q_PROPERTY(double Volume READ volume WRITE setVolume)
    Q_PROPERTY(qlonglong Position READ position)
    Q_PROPERTY(bool CanGoNext READ canGoNext)
    Q_PROPERTY(bool CanGoPrevious READ canGoPrevious)
    Q_PROPERTY(bool CanPlay READ canPlay)
    Q_PROPERTY(bool CanPause READ canPause)
    Q_PROPERTY(bool CanSeek READ canSeek)
    Q_PROPERTY(bool CanControl READ canControl)

public:
    // The service becomes the QObject parent and deletes the adaptor.
    explicit MprisPlayerAdaptor(MprisService *service);

    [[nodiscard]] QString playbackStatus() const { return m_service->playbackStatus(); }
    [[nodiscard]] double rate() const { return m_service->rate(); }
    // Stories play at normal speed only.
    [[nodiscard]] double minimumRate() const { return 1.0; }
    [[nodiscard]] double maximumRate() const { return 1.0; }
    [[nodiscard]] QVariantMap metadata() const { return m_service->metadata(); }
    // The player's own level, under the system's.
    [[nodiscard]] double volume() const { return m_service->volume(); }
    void setVolume(double volume);
    // In microseconds, as are the offset of Seek() and the target of SetPosition().
    [[nodiscard]] qlonglong position() const { return m_service->position(); }
    // Next and Previous move within the story, so these two follow the skip commands.
    [[nodiscard]] bool canGoNext() const;
    [[nodiscard]] bool canGoPrevious() const;
    [[nodiscard]] bool canPlay() const;
    [[nodiscard]] bool canPause() const;
    [[nodiscard]] bool canSeek() const;
    [[nodiscard]] bool canControl() const { return m_service->canControl(); }

public slots:
    void Next();
    void Previous();
    void Pause();
    void PlayPause();
    void Stop();
    void Play();
    // Relative to the current position; a negative offset goes back, but not below the start.
    void Seek(qlonglong Offset);
    // Ignored without an error when TrackId is not the current track.
    void SetPosition(const QDBusObjectPath &TrackId, qlonglong Position);
    void OpenUri(const QString &Uri);

signals:
    void Seeked(qlonglong Position);

private:
    void answer(MprisService::Outcome outcome);

    MprisService *m_service;
};
