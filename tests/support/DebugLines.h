#pragma once

#include <QByteArray>
#include <QStringList>
#include <QtGlobal>

// The debug lines of one logging category, collected while this lives; every other
// message goes on to the handler that was installed before.
class DebugLines {
public:
    explicit DebugLines(const char *category)
        : m_category(category)
    {
        s_current = this;
        m_previous = qInstallMessageHandler(&DebugLines::handle);
    }

    ~DebugLines()
    {
        qInstallMessageHandler(m_previous);
        s_current = nullptr;
    }

    DebugLines(const DebugLines &) = delete;
    DebugLines &operator=(const DebugLines &) = delete;

    [[nodiscard]] const QStringList &lines() const { return m_lines; }

private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        DebugLines *self = s_current;
        if (type == QtDebugMsg && self && self->m_category == context.category)
            self->m_lines << message;
        else if (self)
            self->m_previous(type, context, message);
    }

    inline static DebugLines *s_current = nullptr;
    QByteArray m_category;
    QtMessageHandler m_previous = nullptr;
    QStringList m_lines;
};
