#pragma once

#include "settings/LinkAddresses.h"
#include "settings/UrlOpener.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <QUrl>

// The settings rows' addresses and the calls that open them, through the
// application's opener (`App.urlOpener`); without one nothing opens and the
// screen reports the error.
class SettingsLinks : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(UrlOpener *opener READ openerObject WRITE setOpener NOTIFY openerChanged REQUIRED)
    Q_PROPERTY(QUrl homePageUrl READ homePageUrl NOTIFY openerChanged)
    Q_PROPERTY(QUrl contactUsUrl READ contactUsUrl NOTIFY openerChanged)
    Q_PROPERTY(QUrl supportPageUrl READ supportPageUrl NOTIFY openerChanged)
    Q_PROPERTY(QUrl privacyPolicyUrl READ privacyPolicyUrl NOTIFY openerChanged)
    Q_PROPERTY(QUrl termsUrl READ termsUrl NOTIFY openerChanged)
    Q_PROPERTY(QUrl storeProductPageUrl READ storeProductPageUrl NOTIFY openerChanged)
    Q_PROPERTY(QUrl storeReviewUrl READ storeReviewUrl NOTIFY openerChanged)

public:
    explicit SettingsLinks(QObject *parent = nullptr);
    ~SettingsLinks() override;

    [[nodiscard]] UrlOpener *openerObject() const { return m_opener; }
    void setOpener(UrlOpener *opener);

    [[nodiscard]] QUrl homePageUrl() const;
    [[nodiscard]] QUrl contactUsUrl() const;
    [[nodiscard]] QUrl supportPageUrl() const;
    [[nodiscard]] QUrl privacyPolicyUrl() const;
    [[nodiscard]] QUrl termsUrl() const;
    [[nodiscard]] QUrl storeProductPageUrl() const;
    [[nodiscard]] QUrl storeReviewUrl() const;

    // A web page in the browser: only absolute http(s) addresses with a host.
    Q_INVOKABLE bool openLink(const QUrl &url);
    // "Rate US": the store's review page when the address parses and the desktop
    // takes it; nothing otherwise.
    Q_INVOKABLE bool openStoreReview();

    void classBegin() override { }
    void componentComplete() override;

signals:
    void openerChanged();

private:
    [[nodiscard]] QUrl address(QString LinkAddresses::*field) const;

    QPointer<UrlOpener> m_opener;
};
