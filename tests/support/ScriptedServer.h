#pragma once

#include <QHash>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <chrono>
#include <sys/socket.h>
#include <utility>

using namespace Qt::StringLiterals;

// A loopback HTTP/1.1 server that records each request it receives and answers it
// the way a test scripts: with raw bytes, by hanging up, not at all, a byte at a
// time, or with a body that never ends.
class ScriptedServer : public QObject {
public:
    enum class Mode {
        Answer,
        HangUp,
        Silent,
        // `answer` one byte every `trickleInterval`, then the hang-up.
        Trickle,
        // `answer` (the status line and headers), then filler bytes for as long as
        // the client reads them.
        Endless,
        // `answer`, then a reset instead of a close: the peer sees the connection
        // broken, not ended.
        CutOff,
    };

    struct Request {
        QByteArray method;
        QByteArray target;
        QList<std::pair<QByteArray, QByteArray>> headers;
        QByteArray body;

        [[nodiscard]] QList<QByteArray> values(const QByteArray &name) const
        {
            QList<QByteArray> found;
            for (const auto &[key, value] : headers) {
                if (key.compare(name, Qt::CaseInsensitive) == 0)
                    found.append(value);
            }
            return found;
        }
    };

    Mode mode = Mode::Answer;
    QByteArray answer;
    // Answers by request target, in place of `answer`.
    QHash<QByteArray, QByteArray> answers;
    // Requests are answered only once this many have arrived, so a client that sends
    // one at a time never gets past the first.
    int answerAfter = 1;
    // Answer keeps the connection open after writing, as a server still sending would.
    bool holdOpen = false;
    std::chrono::milliseconds trickleInterval { 20 };
    QList<Request> received;
    // Whether a client of Endless went away (it stopped reading).
    bool endlessClientLeft = false;
    // Connections closed, by either side.
    int connectionsClosed = 0;

    ScriptedServer()
    {
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                socket->setParent(this);
                connect(socket, &QTcpSocket::disconnected, this, [this] { ++connectionsClosed; });
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
            }
        });
    }

    bool listen() { return m_server.listen(QHostAddress::LocalHost); }
    [[nodiscard]] QString origin() const { return u"http://127.0.0.1:%1"_s.arg(m_server.serverPort()); }

private:
    void read(QTcpSocket *socket)
    {
        QByteArray &buffer = m_buffers[socket];
        buffer += socket->readAll();
        const qsizetype headerEnd = buffer.indexOf("\r\n\r\n");
        if (headerEnd < 0)
            return;
        const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
        Request request;
        const QList<QByteArray> requestLine = lines.first().trimmed().split(' ');
        request.method = requestLine.value(0);
        request.target = requestLine.value(1);
        qsizetype contentLength = 0;
        for (const QByteArray &line : lines.mid(1)) {
            const qsizetype colon = line.indexOf(':');
            const QByteArray name = line.left(colon).trimmed();
            const QByteArray value = line.mid(colon + 1).trimmed();
            request.headers.append({ name, value });
            if (name.compare("Content-Length", Qt::CaseInsensitive) == 0)
                contentLength = value.toLongLong();
        }
        if (buffer.size() < headerEnd + 4 + contentLength)
            return;
        request.body = buffer.mid(headerEnd + 4);
        m_buffers.remove(socket);
        received.append(request);
        m_waiting.append({ socket, request.target });
        if (received.size() < answerAfter)
            return;
        for (const auto &[waiting, target] : std::exchange(m_waiting, {})) {
            if (!waiting || mode == Mode::Silent)
                continue;
            switch (mode) {
            case Mode::Answer:
                waiting->write(answers.value(target, answer));
                if (!holdOpen)
                    waiting->disconnectFromHost();
                break;
            case Mode::HangUp:
                waiting->disconnectFromHost();
                break;
            case Mode::Trickle:
                trickle(waiting, answer);
                break;
            case Mode::Endless:
                endless(waiting);
                break;
            case Mode::CutOff: {
                waiting->write(answers.value(target, answer));
                waiting->flush();
                const ::linger reset { 1, 0 };
                ::setsockopt(int(waiting->socketDescriptor()), SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
                waiting->abort();
                break;
            }
            case Mode::Silent:
                break;
            }
        }
    }

    void trickle(QTcpSocket *socket, QByteArray rest)
    {
        auto *timer = new QTimer(socket);
        connect(timer, &QTimer::timeout, socket, [socket, timer, rest]() mutable {
            if (rest.isEmpty()) {
                timer->stop();
                socket->disconnectFromHost();
                return;
            }
            socket->write(rest.left(1));
            rest.remove(0, 1);
        });
        timer->start(trickleInterval);
    }

    void endless(QTcpSocket *socket)
    {
        socket->write(answer);
        static const QByteArray filler(256 * 1024, ' ');
        auto feed = [socket] {
            // Only as much ahead as the client takes, so the server's memory stays flat.
            while (
                socket->state() == QAbstractSocket::ConnectedState && socket->bytesToWrite() < 1024 * 1024) {
                socket->write(filler);
            }
        };
        connect(socket, &QTcpSocket::bytesWritten, socket, feed);
        connect(socket, &QTcpSocket::disconnected, this, [this] { endlessClientLeft = true; });
        feed();
    }

    QTcpServer m_server;
    QHash<QTcpSocket *, QByteArray> m_buffers;
    QList<std::pair<QPointer<QTcpSocket>, QByteArray>> m_waiting;
};

// Status line and headers without a length: the body runs until the connection ends.
inline QByteArray headersWithoutLength(int status, const QByteArray &contentType = "application/json")
{
    return "HTTP/1.1 " + QByteArray::number(status) + " Scripted\r\nContent-Type: " + contentType
        + "\r\nConnection: close\r\n\r\n";
}

// Headers that announce `announced` body bytes, followed by only `body`.
inline QByteArray announcing(qint64 announced, const QByteArray &body = "{")
{
    return "HTTP/1.1 200 Scripted\r\nContent-Length: " + QByteArray::number(announced) + "\r\n\r\n" + body;
}

inline QByteArray response(int status, const QByteArray &body, const QByteArray &extraHeaders = {})
{
    return "HTTP/1.1 " + QByteArray::number(status) + " Scripted\r\nContent-Length: "
        + QByteArray::number(body.size()) + "\r\nConnection: close\r\n" + extraHeaders + "\r\n" + body;
}

// A redirect chain of `hops` steps ending at `last`: target prefix + "/hop/N" answers
// a redirect to ".../hop/N-1", and ".../hop/0" answers `last`.
inline QHash<QByteArray, QByteArray> redirectChain(
    const QByteArray &prefix, int hops, const QByteArray &last, int status = 302)
{
    QHash<QByteArray, QByteArray> answers;
    for (int hop = hops; hop > 0; --hop) {
        answers.insert(prefix + "/hop/" + QByteArray::number(hop),
            response(status, {}, "Location: " + prefix + "/hop/" + QByteArray::number(hop - 1) + "\r\n"));
    }
    answers.insert(prefix + "/hop/0", last);
    return answers;
}
