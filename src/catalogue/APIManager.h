#pragma once

#include "catalogue/CatalogueRecords.h"
#include "catalogue/NetworkError.h"

#include <QObject>
#include <QString>
#include <chrono>
#include <functional>
#include <variant>

class QNetworkAccessManager;

// The app's only client of its own backend: fetches the whole catalogue and turns
// the answer into a decoded HomeData or a NetworkError. The composition root owns
// the one instance; it keeps no state between requests, and any number of requests
// may be in flight.
class APIManager : public QObject {
    Q_OBJECT

public:
    using HomeDataResult = std::variant<HomeData, NetworkError>;
    using HomeDataCompletion = std::function<void(HomeDataResult)>;

    static constexpr std::chrono::milliseconds defaultTimeout { std::chrono::seconds(60) };
    // The largest catalogue body read; a larger one fails the request.
    static constexpr qint64 maxCatalogueBytes = 64 * 1024 * 1024;

    explicit APIManager(QString catalogueUrlText = {}, QObject *parent = nullptr);
    ~APIManager() override;

    // Where the catalogue comes from, as configured.
    [[nodiscard]] const QString &catalogueUrlText() const { return m_catalogueUrlText; }

    // How long a request may take, from sending it to the end of the answer, before it fails.
    [[nodiscard]] std::chrono::milliseconds timeout() const { return m_timeout; }
    void setTimeout(std::chrono::milliseconds timeout) { m_timeout = timeout; }

    // POSTs to `urlText` (normally catalogueUrlText()) and calls `done` exactly once
    // with the catalogue or the error, always later on the main thread and never
    // inside this call. `context` lives on the main thread; once it is destroyed the
    // request is abandoned and `done` is not called.
    void fetchHomeData(const QString &urlText, QObject *context, HomeDataCompletion done);

private:
    QString m_catalogueUrlText;
    std::chrono::milliseconds m_timeout = defaultTimeout;
    QNetworkAccessManager *m_network = nullptr;
};
