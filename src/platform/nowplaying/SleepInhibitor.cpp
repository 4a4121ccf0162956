/*
 * Holds a sleep inhibition while the record's rate is above zero and gives it up when the rate
 * drops or the record goes. update turns record changes into m_wanted; tryFrom sends one
 * asynchronous request, and requestFinished either marks its method as held or hands over to
 * failed, which tries the next method. m_wanted, m_pending and m_held carry the state between
 * these steps, so a wish that changes during a request is honoured when the answer arrives.
 */
#include "platform/nowplaying/SleepInhibitor.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QLoggingCategory>
#include <QMetaEnum>

Q_DECLARE_LOGGING_CATEGORY(lcNowPlaying)

using namespace Qt::StringLiterals;

namespace {
const QString reason = u"Playing a sleep story"_s;
const QString portalService = u"org.freedesktop.portal.Desktop"_s;
const QString portalRequestInterface = u"org.freedesktop.portal.Request"_s;
const QString screenSaverService = u"org.freedesktop.ScreenSaver"_s;
const QString screenSaverPath = u"/org/freedesktop/ScreenSaver"_s;
// Suspend only: idle would keep the screen lit all night.
constexpr uint portalSuspendFlag = 4;
// A service that is slow to start still answers well within this.
constexpr int callTimeoutMs = 10'000;
// Must equal the number of Method values: tryFrom casts 0, 1 and 2 to Method, so the enum's order
// is also the order of trying.
constexpr int methodCount = 3;

QString nameOf(SleepInhibitor::Method method)
{
    return QString::fromLatin1(QMetaEnum::fromType<SleepInhibitor::Method>().valueToKey(int(method)));
}
} // namespace

SleepInhibitor::SleepInhibitor(
    NowPlaying *nowPlaying, QDBusConnection sessionBus, QDBusConnection systemBus, QObject *parent)
    : QObject(parent)
    , m_nowPlaying(nowPlaying)
    , m_sessionBus(std::move(sessionBus))
    , m_systemBus(std::move(systemBus))
{
    connect(nowPlaying, &NowPlaying::infoChanged, this, &SleepInhibitor::update);
    // A story may already be playing, and then no signal would announce it.
    update();
}

SleepInhibitor::~SleepInhibitor()
{
    release();
}

void SleepInhibitor::update()
{
    const bool wanted = m_nowPlaying && m_nowPlaying->info() && m_nowPlaying->info()->rate > 0;
    if (wanted == m_wanted)
        return;
    // Stored before the pending check, because requestFinished and failed read it. Play followed
    // by pause during a request leaves it false, and the inhibition is released as soon as it is
    // granted.
    m_wanted = wanted;
    // An answer on its way decides when it arrives.
    if (m_pending)
        return;
    if (wanted) {
        m_failures.clear();
        tryFrom(0);
    } else {
        release();
    }
}

// Sends a request for the first method from index whose bus is connected, then returns; later
// methods get their turn through failed.
void SleepInhibitor::tryFrom(int index)
{
    for (int i = index; i < methodCount; ++i) {
        const auto method = Method(i);
        QDBusConnection &bus = method == Method::Login ? m_systemBus : m_sessionBus;
        if (!bus.isConnected()) {
            m_failures << nameOf(method) + u": no bus"_s;
            continue;
        }

        QDBusMessage call;
        switch (method) {
        case Method::Portal: {
            // Listen on the request before asking: the portal may refuse on it at once.
            const QString token = u"velmo_sleep_"_s + QString::number(++m_portalTokens);
            // The portal builds the request path from the caller's unique bus name: ":1.42"
            // becomes "1_42", giving ".../request/1_42/velmo_sleep_1" for the first token.
            const QString sender = bus.baseService().mid(1).replace(u'.', u'_');
            watchPortalRequest(
                QDBusObjectPath(u"/org/freedesktop/portal/desktop/request/"_s + sender + u'/' + token));
            call = QDBusMessage::createMethodCall(portalService, u"/org/freedesktop/portal/desktop"_s,
                u"org.freedesktop.portal.Inhibit"_s, u"Inhibit"_s);
            call << QString() << portalSuspendFlag
                 << QVariantMap { { u"handle_token"_s, token }, { u"reason"_s, reason } };
            break;
        }
        case Method::Login:
            call = QDBusMessage::createMethodCall(u"org.freedesktop.login1"_s, u"/org/freedesktop/login1"_s,
                u"org.freedesktop.login1.Manager"_s, u"Inhibit"_s);
            call << u"sleep:idle"_s << u"Velmo"_s << reason << u"block"_s;
            break;
        case Method::ScreenSaver:
            call = QDBusMessage::createMethodCall(
                screenSaverService, screenSaverPath, screenSaverService, u"Inhibit"_s);
            call << u"Velmo"_s << reason;
            break;
        }
        // Set until the reply arrives, which keeps update from starting a second request beside
        // this one.
        m_pending = method;
        auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, callTimeoutMs), this);
        connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, method](QDBusPendingCallWatcher *finished) { requestFinished(finished, method); });
        return;
    }
    // Reached when no method is left. m_wanted stays true, so further record changes while playing
    // do not retry; the next attempt follows a pause and a new start.
    qCDebug(lcNowPlaying) << "Cannot keep the computer awake while playing:" << m_failures.join(u"; "_s);
    m_failures.clear();
}

void SleepInhibitor::requestFinished(QDBusPendingCallWatcher *watcher, Method method)
{
    // Deleted later because this runs inside the watcher's own signal.
    watcher->deleteLater();
    m_pending.reset();
    const QDBusMessage reply = watcher->reply();
    if (reply.type() != QDBusMessage::ReplyMessage) {
        failed(method, reply.errorName() + u' ' + reply.errorMessage());
        return;
    }
    const QVariant value = reply.arguments().value(0);
    switch (method) {
    case Method::Portal: {
        // The refusal signal overtook the method reply; portalResponded noted it and left the
        // fallback to this point.
        if (m_portalRefused) {
            failed(method, u"refused"_s);
            return;
        }
        const auto handle = value.value<QDBusObjectPath>();
        if (handle.path().isEmpty()) {
            failed(method, u"no request handle"_s);
            return;
        }
        // Older portals ignore the token and choose the path themselves.
        if (handle != m_portalRequest)
            watchPortalRequest(handle);
        break;
    }
    case Method::Login:
        // Keeping this descriptor open is what holds the lock, so it stays in a member until
        // release.
        m_loginLock = value.value<QDBusUnixFileDescriptor>();
        if (!m_loginLock.isValid()) {
            failed(method, u"no lock file descriptor"_s);
            return;
        }
        break;
    case Method::ScreenSaver:
        m_screenSaverCookie = value.toUInt();
        break;
    }
    // Marked as held even if no longer wanted, since release acts only on a held method.
    setHeld(method);
    if (!m_wanted)
        release();
}

void SleepInhibitor::failed(Method method, const QString &why)
{
    // Also clears the refusal flag, so a later portal attempt does not start out refused.
    if (method == Method::Portal)
        unwatchPortalRequest();
    m_failures << nameOf(method) + u": "_s + why;
    if (m_wanted)
        tryFrom(int(method) + 1);
    else
        m_failures.clear();
}

// A refusal can come before or after the method reply. Before it, the flag alone is set, as
// calling failed here would start the next method while the portal call is still pending. After
// it, the held state is dropped first and the next method is tried.
void SleepInhibitor::portalResponded(uint response, const QVariantMap &results)
{
    Q_UNUSED(results)
    // 0 is success; a refusal ends the request (nothing left to close).
    if (response == 0)
        return;
    if (m_pending == Method::Portal) {
        m_portalRefused = true;
    } else if (m_held == Method::Portal) {
        setHeld(std::nullopt);
        failed(Method::Portal, u"refused"_s);
    }
}

// Does nothing when no method is held, so the destructor can call it in any state.
void SleepInhibitor::release()
{
    if (!m_held)
        return;
    switch (*m_held) {
    case Method::Portal:
        // Fire and forget: nothing is left to do when it fails.
        m_sessionBus.send(QDBusMessage::createMethodCall(
            portalService, m_portalRequest.path(), portalRequestInterface, u"Close"_s));
        // Comes after the Close call, which still needs the request path that this clears.
        unwatchPortalRequest();
        break;
    case Method::Login:
        // logind ends the lock when its file descriptor closes.
        m_loginLock = QDBusUnixFileDescriptor();
        break;
    case Method::ScreenSaver: {
        QDBusMessage call = QDBusMessage::createMethodCall(
            screenSaverService, screenSaverPath, screenSaverService, u"UnInhibit"_s);
        // The cookie from the Inhibit reply tells the service which inhibition to end.
        call << m_screenSaverCookie;
        m_sessionBus.send(call);
        break;
    }
    }
    setHeld(std::nullopt);
}

void SleepInhibitor::setHeld(std::optional<Method> held)
{
    if (m_held == held)
        return;
    m_held = held;
    emit heldChanged();
}

// Follows one request at a time, dropping the previous one and its refusal flag. The handle must
// not be a reference to m_portalRequest, which is emptied before the handle is read.
void SleepInhibitor::watchPortalRequest(const QDBusObjectPath &handle)
{
    unwatchPortalRequest();
    m_portalRequest = handle;
    m_sessionBus.connect(portalService, handle.path(), portalRequestInterface, u"Response"_s, this,
        SLOT(portalResponded(uint, QVariantMap)));
}

void SleepInhibitor::unwatchPortalRequest()
{
    if (!m_portalRequest.path().isEmpty()) {
        // The arguments must match those of the connect call, or the subscription stays.
        m_sessionBus.disconnect(portalService, m_portalRequest.path(), portalRequestInterface, u"Response"_s,
            this, SLOT(portalResponded(uint, QVariantMap)));
    }
    m_portalRequest = QDBusObjectPath();
    m_portalRefused = false;
}
