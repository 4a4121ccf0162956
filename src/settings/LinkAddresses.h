#pragma once

#include <QString>

// The web pages and store links the settings screens open. The application fills
// them in from its configuration; a missing one opens nothing.
struct LinkAddresses {
    QString homePage;
    // "Contact Us" and "Support" are separate rows that happen to open the same page;
    // each keeps its own address so that they can part later.
    QString contactUs;
    QString supportPage;
    QString privacyPolicy;
    QString terms;
    QString storeProductPage;
    QString storeReview;
};
