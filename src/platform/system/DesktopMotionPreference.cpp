/*
 * Asks the desktop's settings portal over D-Bus for one key and turns its answers into a bool. The
 * constructor subscribes to changes before it sends the asynchronous read, so a change between the
 * two is not missed. Both paths end in apply(), which alone writes m_reduced and signals only a
 * real change. Without a session bus connection nothing is sent and the value stays false.
 */
#include "platform/system/DesktopMotionPreference.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>

using namespace Qt::StringLiterals;

namespace {

const QString portalService = u"org.freedesktop.portal.Desktop"_s;
const QString portalPath = u"/org/freedesktop/portal/desktop"_s;
const QString settingsInterface = u"org.freedesktop.portal.Settings"_s;
const QString appearance = u"org.freedesktop.appearance"_s;
const QString reducedMotion = u"reduced-motion"_s;

// The portal's value as sent: ReadOne wraps it in one variant, the older Read in two.
QVariant unwrapped(QVariant value)
{
    // Stops at the first value that is not a QDBusVariant, so a bare uint passes through as it is;
    // the limit of four bounds the work on a deeply nested answer.
    for (int depth = 0; depth < 4 && value.metaType() == QMetaType::fromType<QDBusVariant>(); ++depth)
        value = value.value<QDBusVariant>().variant();
    return value;
}

} // namespace

DesktopMotionPreference::DesktopMotionPreference(QDBusConnection sessionBus, QObject *parent)
    : QObject(parent)
    , m_bus(std::move(sessionBus))
{
    if (!m_bus.isConnected())
        return;
    m_bus.connect(portalService, portalPath, settingsInterface, u"SettingChanged"_s, this,
        SLOT(settingChanged(QString, QString, QDBusVariant)));
    read(u"ReadOne"_s);
}

void DesktopMotionPreference::read(const QString &method)
{
    QDBusMessage call = QDBusMessage::createMethodCall(portalService, portalPath, settingsInterface, method);
    call << appearance << reducedMotion;
    // A child of this object, so a call still pending when the object goes is dropped with it.
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
        [this, method](QDBusPendingCallWatcher *finished) { readFinished(finished, method); });
}

void DesktopMotionPreference::readFinished(QDBusPendingCallWatcher *watcher, const QString &method)
{
    watcher->deleteLater();
    const QDBusPendingReply<QDBusVariant> reply = *watcher;
    if (reply.isError()) {
        // Portals before ReadOne (version 2) answer only Read.
        if (method == u"ReadOne"_s && reply.error().type() == QDBusError::UnknownMethod)
            read(u"Read"_s);
        // A failed Read ends here too, since only ReadOne is retried; the preference keeps its
        // value.
        return;
    }
    if (!m_changed)
        apply(reply.argumentAt(0));
}

void DesktopMotionPreference::settingChanged(
    const QString &group, const QString &key, const QDBusVariant &value)
{
    if (group != appearance || key != reducedMotion)
        return;
    m_changed = true;
    apply(value.variant());
}

void DesktopMotionPreference::apply(const QVariant &value)
{
    const QVariant setting = unwrapped(value);
    // An invalid variant or another type leaves the last known value in force.
    if (setting.metaType() != QMetaType::fromType<uint>())
        return;
    const uint code = setting.toUInt();
    if (code > 1)
        return; // a value this version does not know
    const bool reduced = code == 1;
    if (reduced == m_reduced)
        return;
    m_reduced = reduced;
    emit reducedChanged();
}
