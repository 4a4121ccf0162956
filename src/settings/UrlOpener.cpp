/*
 * Passes valid, absolute URLs to a replaceable handler, the desktop's by default, and emits
 * opened() only when the handler accepts.
 */
#include "settings/UrlOpener.h"

#include <QDesktopServices>

UrlOpener::UrlOpener(LinkAddresses addresses, QObject *parent)
    : QObject(parent)
    , m_addresses(std::move(addresses))
    , m_handler([](const QUrl &url) { return QDesktopServices::openUrl(url); })
{
}

bool UrlOpener::open(const QUrl &url)
{
    if (!url.isValid() || url.isRelative())
        return false;
    const bool accepted = m_handler(url);
    if (accepted)
        emit opened(url);
    return accepted;
}
