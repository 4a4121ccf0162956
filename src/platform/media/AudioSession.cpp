/*
 * Grants each request and leaves the caller's error text untouched.
 */
#include "platform/media/AudioSession.h"

bool AudioSession::setPlaybackCategory(QString *error)
{
    Q_UNUSED(error)
    return true;
}

bool AudioSession::setActive(bool active, QString *error)
{
    Q_UNUSED(active)
    Q_UNUSED(error)
    return true;
}
