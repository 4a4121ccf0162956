#pragma once

#include "settings/LinkAddresses.h"

#include <QObject>
#include <QQmlEngine>
#include <QUrl>
#include <functional>

// Hands addresses to the desktop (its browser, its store client). One per
// application, lent to the screens as `App.urlOpener`; tests replace the
// desktop call to see what would have opened.
class UrlOpener : public QObject {
    Q_OBJECT
    QML_ANONYMOUS

public:
    using Handler = std::function<bool(const QUrl &)>;

    explicit UrlOpener(LinkAddresses addresses = {}, QObject *parent = nullptr);

    [[nodiscard]] const LinkAddresses &addresses() const { return m_addresses; }
    // The desktop call by default (QDesktopServices::openUrl).
    void setHandler(Handler handler) { m_handler = std::move(handler); }

    // Whether the desktop was asked to open `url` and accepted.
    bool open(const QUrl &url);

signals:
    void opened(const QUrl &url);

private:
    LinkAddresses m_addresses;
    Handler m_handler;
};
