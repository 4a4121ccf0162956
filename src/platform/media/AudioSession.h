#pragma once

#include <QString>

// The application's audio session: what kind of audio it plays and whether it is
// active. The desktop has no such session, so the default one accepts every
// request; the calls stay so that a platform that has one can refuse them.
class AudioSession {
public:
    virtual ~AudioSession() = default;

    // Category "playback", mode "default", no options; false with the reason when refused.
    virtual bool setPlaybackCategory(QString *error);
    virtual bool setActive(bool active, QString *error);
};
