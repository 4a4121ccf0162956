#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// The single-line diagnostics Velmo prints for its listener's support requests and
// for scripts: each line's text is fixed, so every one goes through here, to stderr.
// Debug chatter uses the logging categories instead.
namespace Console {

using Sink = std::function<void(const QString &line)>;

void line(const QString &text);

// Velmo's debug categories stay silent unless QT_LOGGING_RULES (or QT_LOGGING_CONF)
// turns them on; warnings still show.
void silenceDebugCategories();

// Replaces where lines go (tests capture them); returns the previous sink.
// An empty sink restores stderr.
Sink setSink(Sink sink);

// Captures every console line for as long as it lives.
class Capture {
public:
    Capture();
    ~Capture();
    Capture(const Capture &) = delete;
    Capture &operator=(const Capture &) = delete;

    [[nodiscard]] const QStringList &lines() const { return m_lines; }
    [[nodiscard]] bool contains(const QString &line) const { return m_lines.contains(line); }
    void clear() { m_lines.clear(); }

private:
    QStringList m_lines;
    Sink m_previous;
};

} // namespace Console
