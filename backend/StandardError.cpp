/*
 * Turns line breaks inside the text into spaces, then writes and flushes under one process-wide
 * mutex.
 */
#include "StandardError.h"

#include <cstdio>
#include <mutex>

void StandardError::writeLine(const QString &text)
{
    static std::mutex mutex;
    QByteArray line = "velmo-backend: " + text.toUtf8();
    line.replace('\n', ' ');
    line += '\n';
    const std::lock_guard lock(mutex);
    std::fwrite(line.constData(), 1, size_t(line.size()), stderr);
    std::fflush(stderr);
}
