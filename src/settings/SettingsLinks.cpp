/*
 * Turns the address strings held by the opener into URLs for the settings rows and sends the
 * user's choice back through that same opener. The URL getters share address(), which gives an
 * empty URL while no opener is set. openLink() and openStoreReview() each apply their own check
 * before the opener's own.
 */
#include "settings/SettingsLinks.h"

#include "settings/UrlOpener.h"

#include <QQmlInfo>

namespace {

// The constants are valid addresses; a broken override stays unopenable.
QUrl parsed(const QString &text)
{
    return QUrl(text, QUrl::StrictMode);
}

} // namespace

SettingsLinks::SettingsLinks(QObject *parent)
    : QObject(parent)
{
}

SettingsLinks::~SettingsLinks() = default;

void SettingsLinks::componentComplete()
{
    if (!m_opener)
        qmlWarning(this) << "SettingsLinks needs the application's opener (App.urlOpener)";
}

void SettingsLinks::setOpener(UrlOpener *opener)
{
    if (m_opener == opener)
        return;
    m_opener = opener;
    // This one signal also notifies the seven address properties, so QML reads them again.
    emit openerChanged();
}

QUrl SettingsLinks::address(QString LinkAddresses::*field) const
{
    return m_opener ? parsed(m_opener->addresses().*field) : QUrl();
}

QUrl SettingsLinks::homePageUrl() const
{
    return address(&LinkAddresses::homePage);
}
QUrl SettingsLinks::contactUsUrl() const
{
    return address(&LinkAddresses::contactUs);
}
QUrl SettingsLinks::supportPageUrl() const
{
    return address(&LinkAddresses::supportPage);
}
QUrl SettingsLinks::privacyPolicyUrl() const
{
    return address(&LinkAddresses::privacyPolicy);
}
QUrl SettingsLinks::termsUrl() const
{
    return address(&LinkAddresses::terms);
}
QUrl SettingsLinks::storeProductPageUrl() const
{
    return address(&LinkAddresses::storeProductPage);
}
QUrl SettingsLinks::storeReviewUrl() const
{
    return address(&LinkAddresses::storeReview);
}

bool SettingsLinks::openLink(const QUrl &url)
{
    const QString scheme = url.scheme();
    // QUrl keeps the scheme in lower case, so HTTPS written in capitals passes too.
    if (!url.isValid() || url.host().isEmpty()
        || (scheme != QLatin1String("https") && scheme != QLatin1String("http")))
        return false;
    return m_opener && m_opener->open(url);
}

bool SettingsLinks::openStoreReview()
{
    const QUrl url = storeReviewUrl();
    // Unlike openLink(), this accepts other schemes, such as a store client's. Without an opener
    // the URL is empty and stops here.
    if (!url.isValid() || url.isRelative())
        return false;
    return m_opener && m_opener->open(url);
}
