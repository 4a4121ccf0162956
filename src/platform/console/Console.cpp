#include "platform/console/Console.h"

#include <QStringList>
#include <cstdio>

namespace Console {

namespace {
Sink &currentSink()
{
    static Sink sink;
    return sink;
}
} // namespace

void line(const QString &text)
{
    if (const Sink &sink = currentSink()) {
        sink(text);
        return;
    }
    const QByteArray bytes = text.toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
    std::fflush(stderr);
}

Sink setSink(Sink sink)
{
    return std::exchange(currentSink(), std::move(sink));
}

Capture::Capture()
    : m_previous(setSink([this](const QString &text) { m_lines.append(text); }))
{
}

Capture::~Capture()
{
    setSink(std::move(m_previous));
}

} // namespace Console
