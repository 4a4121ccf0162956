/*
 * Sends each line to one process-wide sink, or to stderr while that sink is empty. setSink swaps
 * the sink and hands back the old one, which Capture holds and restores when destroyed, so nested
 * captures must end in reverse order.
 */
#include "platform/console/Console.h"

#include <QLoggingCategory>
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

void silenceDebugCategories()
{
    // Rules set here rank below the environment's, so a developer's rules still win.
    QLoggingCategory::setFilterRules(QStringLiteral("velmo.debug=false\nvelmo.*.debug=false"));
}

Sink setSink(Sink sink)
{
    return std::exchange(currentSink(), std::move(sink));
}

// The sink holds this object's address, so a Capture must stay where it was built. m_lines is
// declared before m_previous and thus exists before the sink is installed.
Capture::Capture()
    : m_previous(setSink([this](const QString &text) { m_lines.append(text); }))
{
}

Capture::~Capture()
{
    setSink(std::move(m_previous));
}

} // namespace Console
