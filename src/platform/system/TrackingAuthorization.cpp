/*
 * Keeps one yes-or-no answer in the preferences and queues the callbacks that ask for it until it
 * is known. With a stored answer a request is called back on a later event loop turn; otherwise it
 * joins m_waiting, which isAsking reports on, until answer() stores the choice and runs the queue.
 */
#include "platform/system/TrackingAuthorization.h"

#include "platform/prefs/Preferences.h"

#include <QTimer>

using namespace Qt::StringLiterals;

namespace {
// Velmo's own key: the platform keeps this answer outside the app's preferences.
const QString statusKey = u"trackingAuthorizationStatus"_s;
} // namespace

TrackingAuthorization::TrackingAuthorization(Preferences &preferences, QObject *parent)
    : QObject(parent)
    , m_preferences(preferences)
{
}

TrackingAuthorization::Status TrackingAuthorization::status() const
{
    const QString stored = m_preferences.string(statusKey);
    if (stored == u"authorized")
        return Status::authorized;
    if (stored == u"denied")
        return Status::denied;
    // Missing or unrecognised text counts as not asked yet.
    return Status::notDetermined;
}

void TrackingAuthorization::requestTrackingAuthorization(std::function<void(Status)> done)
{
    const Status known = status();
    if (known != Status::notDetermined) {
        QTimer::singleShot(0, this, [done = std::move(done), known] { done(known); });
        return;
    }
    m_waiting.push_back(std::move(done));
    if (m_waiting.size() == 1)
        emit isAskingChanged();
}

void TrackingAuthorization::answer(bool allowed)
{
    if (m_waiting.empty())
        return;
    m_preferences.setString(statusKey, allowed ? u"authorized"_s : u"denied"_s);
    const Status answered = allowed ? Status::authorized : Status::denied;
    // The queue is emptied before the callbacks run, so isAsking() is already false inside them.
    for (auto &done : std::exchange(m_waiting, {}))
        done(answered);
    emit isAskingChanged();
}
