#pragma once

#include "catalogue/CatalogueRecords.h"
#include "catalogue/NetworkError.h"

#include <QObject>
#include <QString>
#include <QThread>
#include <chrono>
#include <functional>
#include <memory>
#include <variant>

class QNetworkAccessManager;
class QNetworkReply;
class QUrl;

// The app's only client of its own backend: fetches the whole catalogue and turns
// the answer into a decoded HomeData or a NetworkError. The composition root owns
// the one instance; it keeps no state between requests, and any number of requests
// may be in flight. Requests are made, answered and decoded on a thread of its own,
// so an answer is taken while the main thread is busy (at launch, building the
// window); only the outcome comes back to the main thread.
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

    // As above, and `offMainStage` takes the decoded catalogue on the fetch thread,
    // right after the decode; `done` gets what it made of it, or the error of the
    // fetch. A stage is not started once `context` is gone; one already running
    // finishes, and its outcome is dropped.
    template <typename Outcome>
    void fetchHomeData(const QString &urlText, QObject *context,
        std::function<std::variant<Outcome, NetworkError>(HomeData)> offMainStage,
        std::function<void(std::variant<Outcome, NetworkError>)> done)
    {
        using Result = std::variant<Outcome, NetworkError>;
        auto shared = std::make_shared<std::function<void(Result)>>(std::move(done));
        fetch(
            urlText, context,
            [stage = std::move(offMainStage), shared](HomeData home) -> Delivery {
                // Held by pointer: a delivery is copied, the outcome never is.
                auto result = std::make_shared<Result>(stage(std::move(home)));
                return [shared, result] { (*shared)(std::move(*result)); };
            },
            [shared](NetworkError error) { (*shared)(std::move(error)); });
    }

private:
    // What the main thread runs with a request's outcome.
    using Delivery = std::function<void()>;
    struct Request;

    // The untyped request: `stage` makes the delivery of a decoded catalogue on the
    // fetch thread; `failed` takes any error on the main thread.
    void fetch(const QString &urlText, QObject *context, std::function<Delivery(HomeData)> stage,
        std::function<void(NetworkError)> failed);
    // On the fetch thread.
    void send(const QUrl &url, const std::shared_ptr<Request> &request);
    void take(QNetworkReply *reply, const std::shared_ptr<Request> &request);
    // From any thread: `delivery` runs on the main thread if the context is still there.
    void deliver(const std::shared_ptr<Request> &request, Delivery delivery);
    void deliverFailure(const std::shared_ptr<Request> &request, const NetworkError &error);
    [[nodiscard]] QNetworkAccessManager *network();

    QString m_catalogueUrlText;
    std::chrono::milliseconds m_timeout = defaultTimeout;
    QThread m_fetchThread;
    // Lives on the fetch thread: the context of everything done there.
    QObject *m_fetchAnchor = nullptr;
    // Made, used and destroyed on the fetch thread.
    QNetworkAccessManager *m_network = nullptr;
};
