/*
 * Answers the base MPRIS interface with a fixed identity and passes Raise on to the service, while
 * Quit only sends a D-Bus caller an error, in line with canQuit().
 */
#include "platform/nowplaying/MprisRootAdaptor.h"

#include "platform/nowplaying/MprisService.h"
#include "platform/system/ApplicationId.h"

using namespace Qt::StringLiterals;

MprisRootAdaptor::MprisRootAdaptor(MprisService *service)
    : QDBusAbstractAdaptor(service)
    , m_service(service)
{
}

QString MprisRootAdaptor::identity() const
{
    return u"Velmo"_s;
}

QString MprisRootAdaptor::desktopEntry() const
{
    return ApplicationId::id;
}

void MprisRootAdaptor::Raise()
{
    m_service->raise();
}

void MprisRootAdaptor::Quit()
{
    m_service->replyWithError(QDBusError::NotSupported, u"Velmo cannot be quit from outside"_s);
}
