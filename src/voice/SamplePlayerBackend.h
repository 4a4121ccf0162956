#pragma once

#include "voice/SamplePlayer.h"

#include <QObject>
#include <QQmlEngine>
#include <memory>

// What the voice previews need of the platform's audio: the application's audio
// session set up for playback, and players for sample files. A QObject so the
// composition root can hand one to the screens of an engine.
class SamplePlayerBackend : public QObject {
    Q_OBJECT
    QML_ANONYMOUS

public:
    using QObject::QObject;

    // Category playback, default mode, no options, then active; false with the
    // reason when the session cannot be set up.
    virtual bool activatePlaybackSession(QString *error) = 0;
    // A player for the audio file at `filePath` (a resource path such as
    // ":/Velmo/..." or a local file); none with the reason when it cannot be read.
    virtual std::unique_ptr<SamplePlayer> createPlayer(const QString &filePath, QString *error) = 0;
};
