/*
 * Records each prompt and replies only after ask() has returned.
 */
#include "support/ScriptedPermissionPrompter.h"

#include <QTimer>

ScriptedPermissionPrompter::ScriptedPermissionPrompter(Answer answer, QObject *parent)
    : QObject(parent)
    , m_answer(answer)
{
}

void ScriptedPermissionPrompter::ask(NotificationCenter::AuthorizationOptions options, Reply reply)
{
    ++m_prompts;
    m_lastOptions = options;
    // Captures the answer now; a later setAnswer() affects only later prompts.
    QTimer::singleShot(0, this, [reply = std::move(reply), answer = m_answer] { reply(answer); });
}
