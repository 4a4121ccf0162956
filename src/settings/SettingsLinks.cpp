#include "SettingsLinks.h"

#include "UrlOpener.h"
#include "platform/qml/QmlServices.h"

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
        setOpener(QmlServices::find<UrlOpener>(this));
}

void SettingsLinks::setOpener(UrlOpener *opener)
{
    m_opener = opener;
    emit openerChanged();
}

UrlOpener &SettingsLinks::opener() const
{
    if (m_opener)
        return *m_opener;
    auto *self = const_cast<SettingsLinks *>(this);
    if (!self->m_ownOpener)
        self->m_ownOpener = std::make_unique<UrlOpener>();
    return *self->m_ownOpener;
}

QUrl SettingsLinks::homePageUrl() const
{
    return parsed(opener().endpoints().homePageUrl);
}
QUrl SettingsLinks::contactUsUrl() const
{
    return parsed(opener().endpoints().contactUsUrl);
}
QUrl SettingsLinks::supportPageUrl() const
{
    return parsed(opener().endpoints().supportPageUrl);
}
QUrl SettingsLinks::privacyPolicyUrl() const
{
    return parsed(opener().endpoints().privacyPolicyUrl);
}
QUrl SettingsLinks::termsUrl() const
{
    return parsed(opener().endpoints().termsUrl);
}
QUrl SettingsLinks::storeProductPageUrl() const
{
    return parsed(opener().endpoints().storeProductPageUrl());
}
QUrl SettingsLinks::storeReviewUrl() const
{
    return parsed(opener().endpoints().storeReviewUrl());
}

bool SettingsLinks::openLink(const QUrl &url)
{
    const QString scheme = url.scheme();
    if (!url.isValid() || url.host().isEmpty()
        || (scheme != QLatin1String("https") && scheme != QLatin1String("http")))
        return false;
    return opener().open(url);
}

bool SettingsLinks::openStoreReview()
{
    const QUrl url = storeReviewUrl();
    if (!url.isValid() || url.isRelative())
        return false;
    return opener().open(url);
}
