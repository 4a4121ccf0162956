#include "settings/SettingsLinks.h"

#include "platform/qml/QmlServices.h"
#include "settings/UrlOpener.h"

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
    return parsed(opener().addresses().homePage);
}
QUrl SettingsLinks::contactUsUrl() const
{
    return parsed(opener().addresses().contactUs);
}
QUrl SettingsLinks::supportPageUrl() const
{
    return parsed(opener().addresses().supportPage);
}
QUrl SettingsLinks::privacyPolicyUrl() const
{
    return parsed(opener().addresses().privacyPolicy);
}
QUrl SettingsLinks::termsUrl() const
{
    return parsed(opener().addresses().terms);
}
QUrl SettingsLinks::storeProductPageUrl() const
{
    return parsed(opener().addresses().storeProductPage);
}
QUrl SettingsLinks::storeReviewUrl() const
{
    return parsed(opener().addresses().storeReview);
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
