/*
 * Runs APIManager against small servers on the local machine and checks what it sends, how each
 * outcome is reported, and on which thread and in what order things happen. Many tests go through
 * the fetch helper, which turns the main thread's event loop until the delivery arrives, and then
 * compare the result as text made by describe. Tests that must hold the main thread still talk to
 * a server on another thread instead, since they cannot turn the event loop while they wait. The
 * remaining tests destroy the context or the manager partway and then show, after a later request
 * or a flush of posted events, that nothing was delivered.
 */
#include "app/Endpoints.h"
#include "catalogue/APIManager.h"
#include "catalogue/CatalogueDecoder.h"
#include "support/AnswerOnAThread.h"
#include "support/ScriptedServer.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QThread>
#include <QThreadPool>
#include <atomic>
#include <future>
#include <optional>
#include <thread>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

// Two types, the second without categories, so a successful fetch reads as
// "HomeData(Stories,Music)" and a stage that counts types gets 2. The null male_audio_url has to
// be accepted by the decoder, or every row expecting success would fail.
const QByteArray catalogue
    = R"({"status":true,"data":[{"type_id":1,"type_name":"Stories","categories":[)"
      R"({"category":{"id":3,"title":"Calm","image":"c.png","rank":1},"audio_stories":[)"
      R"({"id":7,"title":"Rain","image":"r.png","male_audio_url":null,"sort_id":1}]}]},)"
      R"({"type_id":2,"type_name":"Music","categories":[]}]})";

// One line per outcome, so that a table row states it as text.
QString describe(const APIManager::HomeDataResult &result)
{
    // The error is ruled out first, because std::get on the other alternative would throw if the
    // result still held a NetworkError.
    if (const auto *error = std::get_if<NetworkError>(&result))
        return error->toString();
    QStringList names;
    for (const TypeData &type : std::get<HomeData>(result).data)
        names.append(type.type_name);
    return u"HomeData(%1)"_s.arg(names.join(u','));
}

// Runs the same decoder over the same bytes to build the expected text, so the rows check that the
// decoder's message is passed on unchanged, without fixing its wording. The body must be one that
// does not decode: otherwise std::get throws std::bad_variant_access.
QString decodingFailure(const QByteArray &body)
{
    const DecodeResult decoded = CatalogueDecoder::decode(body);
    return u"failedToDecodeResponse(%1)"_s.arg(std::get<DecodingError>(decoded).toString());
}

// What a completion saw. The calls are counted rather than flagged so that a second delivery shows
// up; the other two fields hold the values of the latest call.
struct Delivery {
    int calls = 0;
    bool onMainThread = false;
    std::optional<APIManager::HomeDataResult> result;
};

// The returned completion keeps a reference to the delivery, so the record must live until no more
// calls can come. The tests get this by ending the context or the manager, or by waiting for the
// call.
APIManager::HomeDataCompletion recordInto(Delivery &delivery)
{
    return [&delivery](APIManager::HomeDataResult result) {
        ++delivery.calls;
        delivery.onMainThread = QThread::currentThread() == QCoreApplication::instance()->thread();
        delivery.result = std::move(result);
    };
}

} // namespace

// Qt Test runs each private slot as a test; a slot with the suffix _data fills the table for its
// namesake, which then runs once per row and reads the columns by name through QFETCH. A helper
// such as fetch must stay outside the slots section, or it would be taken for a test.
class TestAPIManager : public QObject {
    Q_OBJECT

    // Fetches `urlText` and waits for the one delivery; empty when none came.
    std::optional<APIManager::HomeDataResult> fetch(APIManager &api, const QString &urlText)
    {
        // Local to this call, so when the wait times out the context goes together with the
        // record, and a late answer is dropped instead of being written into a dead stack frame.
        QObject context;
        Delivery delivery;
        api.fetchHomeData(urlText, &context, recordInto(delivery));
        // Nothing has turned the event loop yet, so a call counted here was made from inside
        // fetchHomeData. Callers are promised a later delivery, even for a URL that is refused
        // without any network.
        if (delivery.calls != 0) {
            qWarning("delivered inside fetchHomeData");
            return std::nullopt;
        }
        // The wait ends as soon as the first call is seen, with 20 s only as the upper bound. A
        // duplicate is therefore caught here only if it arrives in the same stretch of event
        // processing.
        if (!QTest::qWaitFor([&] { return delivery.calls > 0; }, 20000) || delivery.calls != 1
            || !delivery.onMainThread) {
            qWarning("calls %d, on main thread %d", delivery.calls, delivery.onMainThread);
            return std::nullopt;
        }
        return delivery.result;
    }

private slots:
    void endpoints()
    {
        Endpoints endpoints;
        QCOMPARE(endpoints.catalogueUrlText(), u"https://api.velmo.app/api/v2/home"_s);
        QCOMPARE(endpoints.contactUsUrl, endpoints.supportPageUrl);
        endpoints.backendBaseUrl = u"http://127.0.0.1:8080/"_s;
        endpoints.storeAppIdentifier = u"id42"_s;
        const APIManager api(endpoints.catalogueUrlText());
        QCOMPARE(api.catalogueUrlText(), u"http://127.0.0.1:8080//api/v2/home"_s);
        // The links are built from the fields as they stand at this call, so the identifier has to
        // be set before it.
        const LinkAddresses links = endpoints.linkAddresses();
        QCOMPARE(links.storeProductPage, u"https://apps.velmo.app/app/id42"_s);
        QCOMPARE(links.storeReview, u"velmo-store://app/id42?action=write-review"_s);
        // No setTimeout was called on this manager, so this is the default.
        QCOMPARE(api.timeout(), 60s);
    }

    void networkErrorText_data()
    {
        // Other tests compare errors only through toString, so the exact text matters beyond this
        // table. Errors that carry a value print it in brackets; the others print just their name.
        QTest::addColumn<NetworkError>("error");
        QTest::addColumn<QString>("text");
        QTest::newRow("badStatus") << NetworkError::badStatus(404) << u"badStatus(404)"_s;
        QTest::newRow("failedToDecodeResponse") << NetworkError::failedToDecodeResponse(u"data: missing"_s)
                                                << u"failedToDecodeResponse(data: missing)"_s;
        QTest::newRow("badURL") << NetworkError::badURL() << u"badURL"_s;
        QTest::newRow("invalidRequest") << NetworkError::invalidRequest() << u"invalidRequest"_s;
        QTest::newRow("badResponse") << NetworkError::badResponse() << u"badResponse"_s;
    }
    void networkErrorText()
    {
        QFETCH(NetworkError, error);
        QFETCH(QString, text);
        QCOMPARE(error.toString(), text);
    }

    // What the backend receives: the trailing slash of a base is kept, and a cookie
    // the backend set does not come back.
    void request_data()
    {
        QTest::addColumn<QString>("baseSuffix");
        QTest::addColumn<QByteArray>("target");
        QTest::newRow("base without slash") << QString() << QByteArray("/api/v2/home");
        QTest::newRow("base with trailing slash") << u"/"_s << QByteArray("//api/v2/home");
        // The suffix goes straight after the server's origin, so "/v/" and "/api/v2/home" meet as
        // "/v//api/v2/home".
        QTest::newRow("base with a path and slash") << u"/v/"_s << QByteArray("/v//api/v2/home");
        QTest::newRow("base with two trailing slashes") << u"//"_s << QByteArray("///api/v2/home");
    }
    void request()
    {
        QFETCH(QString, baseSuffix);
        QFETCH(QByteArray, target);
        ScriptedServer server;
        QVERIFY(server.listen());
        // The cookie's path covers the catalogue path, so a client that kept cookies would send it
        // with the next request.
        server.answer = response(200, catalogue, "Set-Cookie: session=abc; Path=/\r\n");
        Endpoints endpoints;
        endpoints.backendBaseUrl = server.origin() + baseSuffix;
        APIManager api(endpoints.catalogueUrlText());

        // Both rounds use the same manager: the first receives the cookie, and only the second
        // could give it back.
        for (int i = 0; i < 2; ++i)
            QVERIFY(fetch(api, api.catalogueUrlText()));

        QCOMPARE(server.received.size(), 2);
        for (const ScriptedServer::Request &request : std::as_const(server.received)) {
            QCOMPARE(request.method, "POST");
            QCOMPARE(request.target, target);
            // Comparing with a list of one value also fails when the header is sent twice.
            QCOMPARE(request.values("Content-Type"), QList<QByteArray> { "application/json" });
            QCOMPARE(request.values("Content-Length"), QList<QByteArray> { "0" });
            QCOMPARE(request.body, QByteArray());
            QVERIFY(request.values("Cookie").isEmpty());
            QVERIFY(request.values("Authorization").isEmpty());
        }
    }

    // The request leaves at once, not on a later turn of the event loop: at launch
    // the main thread builds the window for a while after asking.
    void requestLeavesBeforeTheEventLoopRuns()
    {
        // One promise brings the port to the main thread, the other brings the received head back.
        // The server uses blocking waits on its own thread, so it needs no event loop.
        std::promise<quint16> listening;
        std::promise<QByteArray> received;
        std::thread server([&] {
            QTcpServer listener;
            // The port is set even when listening fails, with 0 as the sign, because the main
            // thread blocks on this value without a time limit.
            listening.set_value(listener.listen(QHostAddress::LocalHost) ? listener.serverPort() : 0);
            QByteArray head;
            if (listener.waitForNewConnection(20000)) {
                // The head may arrive in pieces, so reading goes on until the blank line that ends
                // it. The socket belongs to the listener and closes with it, without an answer
                // having been sent.
                QTcpSocket *socket = listener.nextPendingConnection();
                while (!head.contains("\r\n\r\n") && socket->waitForReadyRead(20000))
                    head += socket->readAll();
            }
            // Set on every path, so a connection that never came gives an empty head and a failed
            // comparison instead of a broken promise.
            received.set_value(head);
        });
        const quint16 port = listening.get_future().get();
        std::future<QByteArray> head = received.get_future();
        bool sentAtOnce = false;
        bool sent = false;
        {
            APIManager api;
            QObject context;
            Delivery delivery;
            api.fetchHomeData(u"http://127.0.0.1:%1/api/v2/home"_s.arg(port), &context, recordInto(delivery));
            // Nothing of the main thread's event loop runs while this waits.
            sentAtOnce = port != 0 && head.wait_for(5s) == std::future_status::ready;
            // Sent late (or never), the request still ends before the server goes.
            sent = QTest::qWaitFor([&] { return head.wait_for(0s) == std::future_status::ready; }, 20000);
        }
        // The join comes before the checks because a failing QVERIFY returns at once, and
        // destroying a std::thread that is still joinable ends the whole program.
        server.join();
        QVERIFY(sent);
        QVERIFY(sentAtOnce);
        // The future's get can be called only once; the waits above leave the value in place.
        QVERIFY2(head.get().startsWith("POST /api/v2/home HTTP/1.1\r\n"), "not the catalogue request");
    }

    void outcome_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("expected");
        // Qt sends a request once more when the connection closes before any answer.
        QTest::addColumn<int>("requests");

        const int answer = int(ScriptedServer::Mode::Answer);
        const QString home = u"HomeData(Stories,Music)"_s;
        QTest::newRow("200 catalogue") << answer << response(200, catalogue) << home << 1;
        // 299 is still a success while 199 below is not, so the rows hold the accepted range at
        // both ends.
        QTest::newRow("299 catalogue") << answer << response(299, catalogue) << home << 1;
        QTest::newRow("200 not JSON")
            << answer << response(200, "<html>busy</html>") << decodingFailure("<html>busy</html>") << 1;
        QTest::newRow("200 without status")
            << answer << response(200, R"({"data":[]})") << decodingFailure(R"({"data":[]})") << 1;
        QTest::newRow("200 empty body") << answer << response(200, {}) << decodingFailure({}) << 1;
        QTest::newRow("199") << answer << response(199, {}) << u"badStatus(199)"_s << 1;
        QTest::newRow("304") << answer << response(304, {}) << u"badStatus(304)"_s << 1;
        // One expected request means the challenge is reported as it is, with no second attempt.
        QTest::newRow("401 asking for credentials")
            << answer << response(401, "login", "WWW-Authenticate: Basic realm=\"x\"\r\n")
            << u"badStatus(401)"_s << 1;
        // This body would decode, so the row shows that the status is judged before the content.
        QTest::newRow("404 with a catalogue body")
            << answer << response(404, catalogue) << u"badStatus(404)"_s << 1;
        QTest::newRow("500") << answer << response(500, "oops") << u"badStatus(500)"_s << 1;
        QTest::newRow("503") << answer << response(503, {}) << u"badStatus(503)"_s << 1;
        // Announces 1000 bytes and sends 10. The broken transfer is what gets reported, not a
        // failure to decode the fragment.
        QTest::newRow("200 cut short")
            << answer << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n{\"status\":")
            << u"failedToDecodeResponse(Connection closed)"_s << 1;
        QTest::newRow("hung up without an answer") << int(ScriptedServer::Mode::HangUp) << QByteArray()
                                                   << u"failedToDecodeResponse(Connection closed)"_s << 2;
        QTest::newRow("no answer before the deadline")
            << int(ScriptedServer::Mode::Silent) << QByteArray()
            << u"failedToDecodeResponse(no complete answer within 0.3 s)"_s << 1;
        // A byte every 20 ms never lets a time-out that waits for silence fire.
        QTest::newRow("trickle past the deadline")
            << int(ScriptedServer::Mode::Trickle) << response(200, QByteArray(200, ' '))
            << u"failedToDecodeResponse(no complete answer within 0.3 s)"_s << 1;
        // With no length announced, the limit can only be noticed while the body is coming in.
        QTest::newRow("endless body") << int(ScriptedServer::Mode::Endless) << headersWithoutLength(200)
                                      << u"failedToDecodeResponse(the answer is larger than 64 MiB)"_s << 1;
        QTest::newRow("Content-Length over the limit, refused before reading")
            << int(ScriptedServer::Mode::Answer) << announcing(APIManager::maxCatalogueBytes + 1)
            << u"failedToDecodeResponse(the answer is larger than 64 MiB)"_s << 1;
    }
    void outcome()
    {
        QFETCH(int, mode);
        QFETCH(QByteArray, answer);
        QFETCH(QString, expected);
        QFETCH(int, requests);
        ScriptedServer server;
        QVERIFY(server.listen());
        server.mode = ScriptedServer::Mode(mode);
        server.answer = answer;
        APIManager api;
        // 64 MiB must have time to arrive before the deadline.
        api.setTimeout(ScriptedServer::Mode(mode) == ScriptedServer::Mode::Endless ? 60s : 300ms);

        const auto result = fetch(api, server.origin() + Endpoints::cataloguePath);

        // fetch returns an empty optional when the delivery was missing, doubled or on the wrong
        // thread, so this check must come before the result is dereferenced.
        QVERIFY(result);
        QCOMPARE(describe(*result), expected);
        // Also catches a request that was repeated although its outcome looks right.
        QCOMPARE(server.received.size(), requests);
    }

    void connectionRefused()
    {
        // Listening first lets the system choose a free port; once it is closed again, a
        // connection to that port is refused.
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        const quint16 port = closed.serverPort();
        closed.close();
        APIManager api;

        const auto result = fetch(api, u"http://127.0.0.1:%1/api/v2/home"_s.arg(port));

        QVERIFY(result);
        // Transport failures come as the same kind of error as undecodable bodies, and only the
        // text in brackets tells them apart.
        QCOMPARE(describe(*result), u"failedToDecodeResponse(Connection refused)"_s);
    }

    void badUrl_data()
    {
        QTest::addColumn<QString>("urlText");
        QTest::newRow("empty") << QString();
        QTest::newRow("unclosed IPv6 host") << u"http://[::1/api/v2/home"_s;
        QTest::newRow("space in host") << u"http://api velmo.app/api/v2/home"_s;
        QTest::newRow("no host") << u"http:///api/v2/home"_s;
        // A relative reference is a valid QUrl, so checking validity alone would let this row
        // through.
        QTest::newRow("relative") << u"/api/v2/home"_s;
        QTest::newRow("words") << u"not a url"_s;
    }
    void badUrl()
    {
        QFETCH(QString, urlText);
        APIManager api;
        // Going through fetch also proves that badURL arrives later and on the main thread,
        // although no request is made.
        const auto result = fetch(api, urlText);
        QVERIFY(result);
        QCOMPARE(describe(*result), u"badURL"_s);
    }

    void twoRequestsInFlight()
    {
        ScriptedServer server;
        QVERIFY(server.listen());
        server.answerAfter = 2;
        server.answer = response(200, catalogue);
        APIManager api;
        QObject context;
        Delivery first, second;

        // Both calls are made before the event loop turns, and each completion writes to its own
        // record, so an answer lost or given to the wrong caller leaves one count different from
        // 1.
        api.fetchHomeData(server.origin() + Endpoints::cataloguePath, &context, recordInto(first));
        api.fetchHomeData(server.origin() + Endpoints::cataloguePath, &context, recordInto(second));

        QTRY_VERIFY_WITH_TIMEOUT(first.calls == 1 && second.calls == 1, 20000);
        QCOMPARE(describe(*first.result), u"HomeData(Stories,Music)"_s);
        QCOMPARE(describe(*second.result), u"HomeData(Stories,Music)"_s);
    }

    // The answer is checked, decoded and taken by the caller's stage beside the main
    // thread while that is busy; only the stage's outcome, or the error, comes back.
    void stageRunsWhileTheMainThreadIsBusy_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("stageFails");
        QTest::addColumn<bool>("stageRuns");
        QTest::addColumn<QString>("expected");
        QTest::newRow("catalogue") << response(200, catalogue) << false << true << u"2 types"_s;
        QTest::newRow("stage refuses")
            << response(200, catalogue) << true << true << u"failedToDecodeResponse(refused)"_s;
        // Answers that fail before the stage have stageRuns set to false, which also skips the
        // busy wait in the test body.
        QTest::newRow("not JSON") << response(200, "<html>busy</html>") << false << false
                                  << decodingFailure("<html>busy</html>");
        QTest::newRow("503") << response(503, {}) << false << false << u"badStatus(503)"_s;
    }
    void stageRunsWhileTheMainThreadIsBusy()
    {
        QFETCH(QByteArray, answer);
        QFETCH(bool, stageFails);
        QFETCH(bool, stageRuns);
        QFETCH(QString, expected);
        AnswerOnAThread server(answer);
        QVERIFY(!server.origin().isEmpty());
        APIManager api;
        QObject context;
        // These two are written by the stage on another thread while the main thread polls, hence
        // atomic. The plain variables below are touched only by the completion, which runs on the
        // main thread.
        std::atomic_bool stageRan = false;
        std::atomic_bool stageOnMainThread = false;
        QThread *const mainThread = QThread::currentThread();
        int calls = 0;
        bool deliveredOnMainThread = false;
        QString delivered;

        using Outcome = std::variant<qsizetype, NetworkError>;
        api.fetchHomeData<qsizetype>(
            server.origin() + Endpoints::cataloguePath, &context,
            [&](HomeData home) -> Outcome {
                // Stored before stageRan, so once the main thread sees stageRan as true this value
                // is already in place.
                stageOnMainThread = QThread::currentThread() == mainThread;
                stageRan = true;
                if (stageFails)
                    return NetworkError::failedToDecodeResponse(u"refused"_s);
                return qsizetype(home.data.size());
            },
            [&](Outcome outcome) {
                ++calls;
                deliveredOnMainThread = QThread::currentThread() == mainThread;
                if (const auto *error = std::get_if<NetworkError>(&outcome))
                    delivered = error->toString();
                else
                    delivered = u"%1 types"_s.arg(std::get<qsizetype>(outcome));
            });
        // Busy, with no turn of the event loop.
        QElapsedTimer busy;
        busy.start();
        // Sleeping does not process events, so a stage that needed the main thread would never run
        // here, and the 5 s limit would turn that into a failure.
        while (stageRuns && !stageRan && busy.elapsed() < 5000)
            QThread::msleep(1);
        QCOMPARE(bool(stageRan), stageRuns);
        QVERIFY(!stageOnMainThread);
        // The outcome may be ready by now, but it can only be delivered when the event loop turns,
        // which starts with the wait below.
        QCOMPARE(calls, 0);

        QTRY_COMPARE_WITH_TIMEOUT(calls, 1, 20000);
        QVERIFY(deliveredOnMainThread);
        QCOMPARE(delivered, expected);
        // Checked again because rows without a stage skip the busy wait, so their first check may
        // come before the answer has even arrived.
        QCOMPARE(bool(stageRan), stageRuns);
    }

    // The context goes while the fetch thread waits for the answer: the request is
    // stopped there (the server sees the connection close), no stage runs and
    // nothing is delivered.
    void contextDestroyedWhileTheAnswerIsAwaited()
    {
        ScriptedServer server;
        QVERIFY(server.listen());
        server.mode = ScriptedServer::Mode::Silent;
        APIManager api;
        bool stageRan = false;
        int calls = 0;
        auto *context = new QObject;
        api.fetchHomeData<bool>(
            server.origin() + Endpoints::cataloguePath, context,
            [&](HomeData) -> std::variant<bool, NetworkError> {
                stageRan = true;
                return true;
            },
            [&](std::variant<bool, NetworkError>) { ++calls; });
        // The request must have reached the server before the context is deleted; otherwise the
        // test could pass without anything being stopped in flight.
        QTRY_COMPARE(server.received.size(), 1);
        QCOMPARE(server.connectionsClosed, 0);

        delete context;
        // The server notices the closed connection only after some event processing, so this has
        // to be a repeated check.
        QTRY_COMPARE(server.connectionsClosed, 1);
        server.mode = ScriptedServer::Mode::Answer;
        server.answer = response(200, catalogue);
        // The fetch thread answers in order: whatever the first request had left
        // has arrived once a later one is answered.
        QVERIFY(fetch(api, server.origin() + Endpoints::cataloguePath));
        QCOMPARE(calls, 0);
        QVERIFY(!stageRan);
    }

    // The context goes while the stage runs: the stage finishes, its outcome is
    // dropped on the main thread.
    void contextDestroyedDuringTheStage()
    {
        AnswerOnAThread server(response(200, catalogue));
        QVERIFY(!server.origin().isEmpty());
        APIManager api;
        // The two promises fix the order: the stage reports that it has begun, then blocks until
        // the main thread has deleted the context.
        std::promise<void> entered;
        std::promise<void> release;
        std::shared_future<void> released = release.get_future().share();
        int calls = 0;
        auto *context = new QObject;
        api.fetchHomeData<bool>(
            server.origin() + Endpoints::cataloguePath, context,
            [&entered, released](HomeData) -> std::variant<bool, NetworkError> {
                entered.set_value();
                released.wait();
                return true;
            },
            [&](std::variant<bool, NetworkError>) { ++calls; });
        // The main thread blocks here, so the stage has to start without its help. The result is
        // kept for later because a failing QVERIFY returns at once and would skip the delete and
        // the release below.
        const bool inStage = entered.get_future().wait_for(20s) == std::future_status::ready;

        delete context;
        release.set_value();
        QVERIFY(inStage);
        ScriptedServer later;
        QVERIFY(later.listen());
        later.answer = response(200, catalogue);
        // The same manager completes a later fetch, and the flush after it hands out whatever is
        // still queued for the main thread, so a count of 0 does not just mean that it was read
        // too early.
        QVERIFY(fetch(api, later.origin() + Endpoints::cataloguePath));
        QCoreApplication::sendPostedEvents();
        QCOMPARE(calls, 0);
    }

    // Going with requests out (the app quits mid-fetch) stops them and the thread,
    // and delivers nothing.
    void destroyedWithARequestOut()
    {
        ScriptedServer server;
        QVERIFY(server.listen());
        server.mode = ScriptedServer::Mode::Silent;
        QObject context;
        Delivery delivery;
        // Held by pointer so that the manager can be destroyed at a chosen moment while the
        // context and the record live on.
        auto api = std::make_unique<APIManager>();
        api->fetchHomeData(server.origin() + Endpoints::cataloguePath, &context, recordInto(delivery));
        QTRY_COMPARE(server.received.size(), 1);

        // The context is still alive, so the missing delivery is due to the manager's end and not
        // to a vanished receiver.
        api.reset();
        QTRY_COMPARE(server.connectionsClosed, 1);
        QCoreApplication::sendPostedEvents();
        QCOMPARE(delivery.calls, 0);
    }

    void destroyedContextGetsNothing_data()
    {
        QTest::addColumn<bool>("validUrl");
        QTest::newRow("network answer") << true;
        // This row passes an empty URL, so the outcome owed is a badURL that was never sent to the
        // server; it must be dropped just like an answer from the network.
        QTest::newRow("bad URL") << false;
    }
    void destroyedContextGetsNothing()
    {
        QFETCH(bool, validUrl);
        ScriptedServer server;
        QVERIFY(server.listen());
        server.answer = response(200, catalogue);
        APIManager api;
        Delivery abandoned;
        const QString url = server.origin() + Endpoints::cataloguePath;

        auto *gone = new QObject;
        api.fetchHomeData(validUrl ? url : QString(), gone, recordInto(abandoned));
        // Deleted before the event loop turns, so no delivery can have reached the completion yet.
        delete gone;
        // A later request to the same server has been answered, and no decode is left
        // running: anything owed to the first request would have arrived by now.
        QVERIFY(fetch(api, url));
        // The pool is drained before the posted events are flushed: a task that finishes late may
        // post its result, and the opposite order would miss it.
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::sendPostedEvents();

        QCOMPARE(abandoned.calls, 0);
    }
};

// Creates a QCoreApplication without any GUI, which the event loop and the thread check in
// recordInto depend on. The moc include after it is needed because the Q_OBJECT class is defined
// in a source file.
QTEST_GUILESS_MAIN(TestAPIManager)
#include "tst_apimanager.moc"
