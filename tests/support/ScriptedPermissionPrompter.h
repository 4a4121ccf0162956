#pragma once

#include "platform/notifications/PermissionPrompter.h"

#include <QObject>

// Answers every prompt with a preset answer, on the next turn of the event loop:
// for tests and for runs without a window (the screenshot tour).
class ScriptedPermissionPrompter final : public QObject, public PermissionPrompter {
    Q_OBJECT

public:
    explicit ScriptedPermissionPrompter(Answer answer, QObject *parent = nullptr);

    void setAnswer(Answer answer) { m_answer = answer; }
    [[nodiscard]] int prompts() const { return m_prompts; }
    [[nodiscard]] NotificationCenter::AuthorizationOptions lastOptions() const { return m_lastOptions; }

    void ask(NotificationCenter::AuthorizationOptions options, Reply reply) override;

private:
    Answer m_answer;
    int m_prompts = 0;
    NotificationCenter::AuthorizationOptions m_lastOptions;
};
