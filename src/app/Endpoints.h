#pragma once

#include "settings/LinkAddresses.h"

#include <QString>

// The fixed web addresses of the app: where the catalogue comes from and the pages
// and store links the settings screens open. Settings with defaults, so that a
// development backend (--backend) or another store listing needs no code change.
struct Endpoints {
    static inline const QString defaultBackendBaseUrl = QStringLiteral("https://api.velmo.app");
    static inline const QString cataloguePath = QStringLiteral("/api/v2/home");
    static inline const QString defaultStoreAppIdentifier = QStringLiteral("id6739104521");
    static inline const QString defaultHomePageUrl = QStringLiteral("https://velmo.app");
    static inline const QString defaultSupportPageUrl = QStringLiteral("https://velmo.app/support");
    static inline const QString defaultPrivacyPolicyUrl = QStringLiteral("https://velmo.app/privacy");
    static inline const QString defaultTermsUrl = QStringLiteral("https://velmo.app/terms");
    static inline const QString defaultStoreProductPagePrefix = QStringLiteral("https://apps.velmo.app/app/");
    static inline const QString defaultStoreReviewPrefix = QStringLiteral("velmo-store://app/");

    // An origin without a trailing slash; kept as typed.
    QString backendBaseUrl = defaultBackendBaseUrl;
    // The app's identifier in the store, "id" + digits.
    QString storeAppIdentifier = defaultStoreAppIdentifier;
    QString homePageUrl = defaultHomePageUrl;
    // "Contact Us" and "Support" are separate rows that happen to open the same page;
    // each keeps its own address so that they can part later.
    QString contactUsUrl = defaultSupportPageUrl;
    QString supportPageUrl = defaultSupportPageUrl;
    QString privacyPolicyUrl = defaultPrivacyPolicyUrl;
    QString termsUrl = defaultTermsUrl;
    // The store's web address of an app page and its app's deep link to one; the
    // identifier follows each directly.
    QString storeProductPagePrefix = defaultStoreProductPagePrefix;
    QString storeReviewPrefix = defaultStoreReviewPrefix;

    // The base and the path joined as plain text: no separator added, nothing
    // encoded, so a base with a trailing slash yields "//api/v2/home".
    [[nodiscard]] QString catalogueUrlText() const { return backendBaseUrl + cataloguePath; }
    [[nodiscard]] QString storeProductPageUrl() const { return storeProductPagePrefix + storeAppIdentifier; }
    [[nodiscard]] QString storeReviewUrl() const
    {
        return storeReviewPrefix + storeAppIdentifier + QStringLiteral("?action=write-review");
    }
    [[nodiscard]] LinkAddresses linkAddresses() const
    {
        return { homePageUrl, contactUsUrl, supportPageUrl, privacyPolicyUrl, termsUrl, storeProductPageUrl(),
            storeReviewUrl() };
    }
};
