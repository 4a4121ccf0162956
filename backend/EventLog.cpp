#include "EventLog.h"

#include "StandardError.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// Writes all of `bytes` at the end of the open file `fd`, or leaves the file as it
// was: a short write (a full disk) is cut off again, never left as half a line.
bool appendWhole(int fd, const QByteArray &bytes, QString *error)
{
    struct stat before { };
    if (::fstat(fd, &before) != 0) {
        *error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            *error = QString::fromLocal8Bit(std::strerror(written < 0 ? errno : ENOSPC));
            if (::ftruncate(fd, before.st_size) != 0)
                *error += u" (and the partial write could not be removed)"_s;
            return false;
        }
        done += written;
    }
    if (::fsync(fd) != 0) {
        *error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    return true;
}

} // namespace

EventLog::EventLog(const QString &fileName)
    : m_fileName(fileName)
{
    repair();
}

void EventLog::repair()
{
    QFile file(m_fileName);
    if (!file.exists() || file.size() == 0 || !file.open(QIODevice::ReadWrite))
        return;
    // Look back from the end for the last newline, a piece at a time.
    const qint64 size = file.size();
    qint64 keep = 0;
    for (qint64 end = size; end > 0;) {
        const qint64 start = qMax<qint64>(0, end - 64 * 1024);
        if (!file.seek(start))
            return;
        const QByteArray piece = file.read(end - start);
        if (piece.size() != end - start)
            return;
        const qsizetype newline = piece.lastIndexOf('\n');
        if (newline >= 0) {
            keep = start + newline + 1;
            break;
        }
        end = start;
    }
    if (keep == size)
        return;
    if (!file.resize(keep) || ::fsync(file.handle()) != 0) {
        StandardError::writeLine(
            m_fileName + u": cannot cut off the incomplete last line: "_s + file.errorString());
        return;
    }
    StandardError::writeLine(
        m_fileName + u": cut off an incomplete last line of %1 bytes"_s.arg(size - keep));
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
    const int fd
        = ::open(QFile::encodeName(m_fileName).constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        return { Outcome::WriteFailed, 0,
            m_fileName + u": "_s + QString::fromLocal8Bit(std::strerror(errno)) };
    // One write for the whole request: its lines stay together in the file.
    QString error;
    const bool written = appendWhole(fd, lines, &error);
    ::close(fd);
    if (!written)
        return { Outcome::WriteFailed, 0, m_fileName + u": "_s + error };
    return { Outcome::Accepted, count, {} };
}
