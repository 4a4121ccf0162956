#pragma once

#include <QByteArray>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>
#include <future>
#include <thread>

// A loopback server on a thread of its own that answers one request with raw
// bytes: it answers while the main thread is busy and needs no event loop there.
class AnswerOnAThread {
public:
    explicit AnswerOnAThread(QByteArray answer)
        : m_thread([this, answer = std::move(answer)] { serve(answer); })
    {
        m_port = m_listening.get_future().get();
    }
    AnswerOnAThread(const AnswerOnAThread &) = delete;
    AnswerOnAThread &operator=(const AnswerOnAThread &) = delete;
    ~AnswerOnAThread() { m_thread.join(); }

    // Empty when it could not listen.
    [[nodiscard]] QString origin() const
    {
        return m_port ? QStringLiteral("http://127.0.0.1:%1").arg(m_port) : QString();
    }

private:
    void serve(const QByteArray &answer)
    {
        QTcpServer listener;
        m_listening.set_value(listener.listen(QHostAddress::LocalHost) ? listener.serverPort() : 0);
        if (!listener.isListening() || !listener.waitForNewConnection(20000))
            return;
        QTcpSocket *socket = listener.nextPendingConnection();
        // The requests it serves have no body.
        QByteArray head;
        while (!head.contains("\r\n\r\n") && socket->waitForReadyRead(20000))
            head += socket->readAll();
        socket->write(answer);
        while (socket->bytesToWrite() > 0 && socket->waitForBytesWritten(20000)) { }
        socket->disconnectFromHost();
        if (socket->state() != QAbstractSocket::UnconnectedState)
            socket->waitForDisconnected(20000);
    }

    std::promise<quint16> m_listening;
    quint16 m_port = 0;
    std::thread m_thread; // last: it starts once the rest is made
};
