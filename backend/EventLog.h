#pragma once

#include <QByteArrayView>
#include <QString>
#include <mutex>

// The events file: JSON Lines, one compact object per event. Requests are
// appended whole or not at all, one after another, each with one write that is on
// disk before it is acknowledged.
class EventLog {
public:
    static constexpr qsizetype maximumBodySize = qsizetype(1024) * 1024;

    enum class Outcome { Accepted, BadRequest, TooLarge, WriteFailed };
    struct Result {
        Outcome outcome = Outcome::Accepted;
        qsizetype accepted = 0;
        QString error; // one line, for the response and the log
    };

    // Cuts off an incomplete last line that a crash left, so that the next event
    // starts a line of its own; says so on standard error.
    explicit EventLog(const QString &fileName);

    [[nodiscard]] QString fileName() const { return m_fileName; }

    // `body` is one event (an object) or a batch (an array of objects).
    [[nodiscard]] Result append(QByteArrayView body);

private:
    void repair();

    QString m_fileName;
    std::mutex m_mutex;
};
