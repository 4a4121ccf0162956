#pragma once

#include <QByteArrayView>
#include <QString>
#include <mutex>

// The events file: JSON Lines, one compact object per event. Requests are
// appended whole or not at all, one after another.
class EventLog {
public:
    static constexpr qsizetype maximumBodySize = qsizetype(1024) * 1024;

    enum class Outcome { Accepted, BadRequest, TooLarge, WriteFailed };
    struct Result {
        Outcome outcome = Outcome::Accepted;
        qsizetype accepted = 0;
        QString error; // one line, for the response and the log
    };

    explicit EventLog(const QString &fileName);

    [[nodiscard]] QString fileName() const { return m_fileName; }

    // `body` is one event (an object) or a batch (an array of objects).
    [[nodiscard]] Result append(QByteArrayView body);

private:
    QString m_fileName;
    std::mutex m_mutex;
};
