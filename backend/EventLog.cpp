#include "EventLog.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

using namespace Qt::StringLiterals;

EventLog::EventLog(const QString &fileName)
    : m_fileName(fileName)
{
}

EventLog::Result EventLog::append(QByteArrayView body)
{
    if (body.size() > maximumBodySize)
        return { Outcome::TooLarge, 0, u"body larger than %1 bytes"_s.arg(maximumBodySize) };

    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(body.toByteArray(), &parseError);
    if (parseError.error != QJsonParseError::NoError)
        return { Outcome::BadRequest, 0,
            u"not valid JSON: %1 at offset %2"_s.arg(parseError.errorString()).arg(parseError.offset) };

    // Every line is built before anything is written, so a bad element in a batch
    // leaves the file untouched.
    QByteArray lines;
    qsizetype count = 0;
    auto add = [&](const QJsonObject &event) {
        lines += QJsonDocument(event).toJson(QJsonDocument::Compact);
        lines += '\n';
        ++count;
    };
    if (document.isObject()) {
        add(document.object());
    } else if (document.isArray()) {
        const QJsonArray batch = document.array();
        for (qsizetype i = 0; i < batch.size(); ++i) {
            if (!batch.at(i).isObject())
                return { Outcome::BadRequest, 0, u"element %1 of the batch is not an object"_s.arg(i) };
            add(batch.at(i).toObject());
        }
    } else {
        return { Outcome::BadRequest, 0, u"expected an object or an array of objects"_s };
    }
    if (count == 0)
        return { Outcome::Accepted, 0, {} };

    const std::lock_guard lock(m_mutex);
    QFile file(m_fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        return { Outcome::WriteFailed, 0, m_fileName + u": "_s + file.errorString() };
    // One write for the whole request: its lines stay together in the file.
    if (file.write(lines) != lines.size())
        return { Outcome::WriteFailed, 0, m_fileName + u": "_s + file.errorString() };
    return { Outcome::Accepted, count, {} };
}
