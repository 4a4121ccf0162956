#include "platform/system/ApplicationActivation.h"

#include "platform/system/ApplicationId.h"

#include <QCryptographicHash>
#include <QDBusAbstractAdaptor>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QLoggingCategory>
#include <QVariantMap>

Q_LOGGING_CATEGORY(lcActivation, "velmo.activation")

using namespace Qt::StringLiterals;

namespace {

const QString applicationInterface = u"org.freedesktop.Application"_s;
// A running instance answers at once; one that does not within this is stuck.
constexpr int activateTimeoutMs = 10'000;

// org.freedesktop.Application, the shape desktops use to bring a running
// application forward. Velmo opens no files, so Open brings the window forward
// too; ActivateAction names what the window should show.
class ApplicationAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Application")

public:
    explicit ApplicationAdaptor(ApplicationActivation *owner)
        : QDBusAbstractAdaptor(owner)
        , m_owner(owner)
    {
    }

public slots:
    void Activate(const QVariantMap &platformData)
    {
        Q_UNUSED(platformData);
        m_owner->activate();
    }
    void Open(const QStringList &uris, const QVariantMap &platformData)
    {
        Q_UNUSED(uris);
        Q_UNUSED(platformData);
        m_owner->activate();
    }
    void ActivateAction(const QString &name, const QVariantList &parameter, const QVariantMap &platformData)
    {
        Q_UNUSED(parameter);
        Q_UNUSED(platformData);
        m_owner->activateAction(name);
    }

private:
    ApplicationActivation *m_owner;
};

} // namespace

QString ApplicationActivation::serviceNameFor(
    const QString &dataDirectory, const QString &defaultDataDirectory)
{
    if (dataDirectory == defaultDataDirectory)
        return ApplicationId::id;
    // Bus name elements are letters, digits and underscores and may not start with a
    // digit; the folder's hash keeps the name short whatever the path.
    const QByteArray hash
        = QCryptographicHash::hash(dataDirectory.toUtf8(), QCryptographicHash::Sha256).toHex().left(32);
    return ApplicationId::id + u".Folder_"_s + QString::fromLatin1(hash);
}

ApplicationActivation::ApplicationActivation(QDBusConnection connection, QString serviceName, QObject *parent)
    : QObject(parent)
    , m_connection(std::move(connection))
    , m_serviceName(std::move(serviceName))
{
    new ApplicationAdaptor(this);
}

ApplicationActivation::~ApplicationActivation()
{
    if (m_owned)
        m_connection.unregisterService(m_serviceName);
    if (m_objectRegistered)
        m_connection.unregisterObject(ApplicationId::objectPath);
}

ApplicationActivation::Claim ApplicationActivation::claim()
{
    if (!m_connection.isConnected()) {
        qCDebug(lcActivation) << "No session bus: another Velmo cannot be found"
                              << m_connection.lastError().message();
        return Claim::NoBus;
    }
    // The object first, so that a start that sees the name can call it at once.
    if (!m_objectRegistered) {
        m_objectRegistered
            = m_connection.registerObject(ApplicationId::objectPath, this, QDBusConnection::ExportAdaptors);
    }
    if (!m_objectRegistered) {
        qCDebug(lcActivation) << "Could not register" << ApplicationId::objectPath;
        return Claim::NoBus;
    }
    // Without queueing: of two starts at once exactly one gets the name.
    const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> reply
        = m_connection.interface()->registerService(m_serviceName, QDBusConnectionInterface::DontQueueService,
            QDBusConnectionInterface::DontAllowReplacement);
    if (!reply.isValid()) {
        qCDebug(lcActivation) << "Could not ask for" << m_serviceName << reply.error().message();
        return Claim::NoBus;
    }
    m_owned = reply.value() == QDBusConnectionInterface::ServiceRegistered;
    return m_owned ? Claim::Owned : Claim::Taken;
}

bool ApplicationActivation::activateRunning(QString *error, const QString &action)
{
    QDBusMessage call = QDBusMessage::createMethodCall(m_serviceName, ApplicationId::objectPath,
        applicationInterface, action.isEmpty() ? u"Activate"_s : u"ActivateAction"_s);
    if (!action.isEmpty())
        call << action << QVariantList();
    call << QVariantMap();
    const QDBusMessage reply = m_connection.call(call, QDBus::Block, activateTimeoutMs);
    if (reply.type() == QDBusMessage::ReplyMessage)
        return true;
    if (error)
        *error = reply.errorName() + u": "_s + reply.errorMessage();
    return false;
}

void ApplicationActivation::activate()
{
    qCDebug(lcActivation) << "Asked to show the window";
    emit activated();
}

void ApplicationActivation::activateAction(const QString &action)
{
    qCDebug(lcActivation) << "Asked for the action" << action;
    emit actionActivated(action);
}

#include "ApplicationActivation.moc"
